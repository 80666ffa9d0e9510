/*
 * Drives the playing sources once a frame and lends the limited voices to those that matter most.
 * Play registers a source through Track; in the Audio phase Advance moves its clock and computes
 * its settings, then the playbacks are ranked and Sound creates or updates a voice for the best of
 * them. Clocks run on without a voice or a device, so a source that gets a voice later joins in at
 * the right place. Voices that are still sounding when their source ends finish in tails_.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/resources/resources.h"
#include "engine/system/application.h"
#include "engine/system/time.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

/// OpenAL's filters know no cutoff, so a filtered source plays a filtered copy of its clip.
struct FilterSetting {
    bool passesHighs;
    // Hertz.
    float cutoff;
    float resonanceQ;

    /// The copy is made again only for a change that can be heard.
    bool SoundsLike(const FilterSetting& other) const {
        // The tolerance is a tenth of the new cutoff: going from 5000 to 5500 keeps the copy, as
        // 500 <= 550, while 5600 makes a new one, as 600 > 560. The other side is the setting that
        // the buffer was made with, so slow drift adds up until it is noticed.
        return passesHighs == other.passesHighs && resonanceQ == other.resonanceQ &&
               std::abs(cutoff - other.cutoff) <= 0.1f * cutoff;
    }

    /// A second-order section.
    void Apply(std::vector<float>& samples, int channels, int frequency) const {
        // The cutoff becomes a fraction of the sample rate and is held below one half, the highest
        // frequency that samples can carry. 5000 Hz at 44100 gives about 0.113.
        const double angle =
            2 * Mathf::PI * Mathf::Clamp(cutoff / static_cast<float>(frequency), 1e-4f, 0.49f);
        // The lower limit on resonance keeps this from dividing by zero.
        const double alpha = std::sin(angle) / (2 * std::max(resonanceQ, 0.1f));
        const double a1 = -2 * std::cos(angle) / (1 + alpha);
        const double a2 = (1 - alpha) / (1 + alpha);
        // Low pass and high pass differ only in the signs here and in b1. The third input factor
        // equals b0, which is why b0 appears again in the loop.
        const double b0 = (1 + (passesHighs ? 1 : -1) * std::cos(angle)) / 2 / (1 + alpha);
        const double b1 = (passesHighs ? -2 : 2) * b0;
        for (int channel = 0; channel < channels; ++channel) {
            // Each channel starts with an empty memory of its own; shared memory would leak one
            // channel into the other.
            double next = 0;
            double afterNext = 0;
            for (size_t i = channel; i < samples.size(); i += channels) {
                const double in = samples[i];
                const double out = b0 * in + next;
                // The order is fixed: this needs the afterNext of the sample before, which the
                // next line replaces.
                next = b1 * in - a1 * out + afterNext;
                afterNext = b0 * in - a2 * out;
                samples[i] = static_cast<float>(out);
            }
        }
    }
};

std::vector<FilterSetting> FiltersOf(const AudioSource& source) {
    std::vector<FilterSetting> settings;
    // An empty list also lets the source use the clip's shared buffer instead of a copy of its
    // own.
    if (source.bypassEffects) return settings;
    for (const AudioFilter* filter : source.GetComponents<AudioFilter>()) {
        if (filter->enabled())
            settings.push_back({filter->passesHighs(), filter->cutoffFrequency, filter->resonanceQ});
    }
    return settings;
}

}  // namespace

struct AudioSystem::Playback {
    // Set to null to mark the playback for removal later in the same phase.
    Handle<AudioSource> source;
    // Kept from the last frame until Advance replaces them, as its pitch tells how fast the clip
    // has run since.
    AudioVoice::Settings settings;
    std::vector<FilterSetting> filters;  ///< Those that the voice's buffer went through.
    // Null while the source is silent, ranked too low or not yet sounded.
    std::unique_ptr<AudioVoice> voice;
};

AudioSystem::AudioSystem(Engine& engine) : device_(AudioDevice::Open(engine.options().audio)) {
    Resources::RegisterFileLoader<AudioClip>({".ogg", ".wav"},
                                             [](const AssetFile& file) { return Make<AudioClip>(file); });
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::Track(AudioSource& source) {
    // Play may be called again on a source that is still tracked. A second entry would move its
    // clock twice a frame.
    const bool isTracked =
        std::ranges::any_of(playbacks_, [&](const Playback& playback) { return playback.source == &source; });
    if (!isTracked) playbacks_.push_back({&source});
}

void AudioSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Audio) return;
    std::erase_if(tails_, [](const auto& voice) { return !voice->isSounding(); });
    for (Playback& playback : playbacks_) {
        // Entries are only marked here and erased after the loop, so the vector does not change
        // while it is walked.
        if (!Advance(playback, Time::unscaledDeltaTime())) playback.source = nullptr;
    }
    std::erase_if(playbacks_, [](const Playback& playback) { return !playback.source; });
    // Comes after the clocks have moved, so that sources also reach their end without a device.
    if (!device_) return;

    // Audible sources come first, then lower priority numbers, then higher gain. The sort is
    // stable, so equal sources keep their order and do not take voices from each other from frame
    // to frame.
    std::ranges::stable_sort(playbacks_, {}, [](const Playback& playback) {
        return std::tuple(playback.settings.gain <= 0, playback.source->priority, -playback.settings.gain);
    });
    for (size_t rank = 0; rank < playbacks_.size(); ++rank) {
        if (rank < kVoiceCount && playbacks_[rank].settings.gain > 0) {
            Sound(playbacks_[rank]);
        } else {
            // Frees the voice but leaves the source playing. When it ranks high enough again,
            // Sound starts a new voice at the source's current time.
            playbacks_[rank].voice = nullptr;
        }
    }
}

bool AudioSystem::Advance(Playback& playback, float seconds) {
    if (!playback.source) return false;
    AudioSource& source = *playback.source;
    // Covers a clip that was replaced or removed since Play.
    if (source.playingClip_ != source.clip) source.Stop();
    if (!source.isPlaying()) return false;
    // Frames go on while the game is minimised, but its sound waits.
    if (Application::isPaused() || (isListenerPaused_ && !source.ignoreListenerPause)) {
        // Leaves the clock alone. The gain of 0 makes the ranking drop the voice, and a new one
        // goes on from the same time afterwards.
        playback.settings.gain = 0;
        return true;
    }

    // In its first frame a source does not advance, so the clip is heard from its start or from
    // where it was paused. Dropping the voice makes a restarted source begin anew instead of
    // carrying on.
    if (std::exchange(source.isStarting_, false)) {
        playback.voice = nullptr;
    } else {
        source.time_ += seconds * playback.settings.pitch;
    }
    if (const double length = source.clip->length(); source.time_ >= length) {
        // A clip of no length ends even when looping, since the remainder below would have no
        // meaning for it.
        if (!source.loop || length == 0) {
            source.Stop();
            // The frame clock can reach the end a little before the device does, so the voice is
            // left to finish. One that was set to loop would never stop by itself and is dropped
            // instead.
            if (playback.voice && !playback.settings.loop) tails_.push_back(std::move(playback.voice));
            return false;
        }
        // Keeps what ran over the end: 2.03 seconds into a clip of 2 becomes 0.03.
        source.time_ = std::fmod(source.time_, length);
    }

    // Runs for muted sources too, so the distance stays up to date and unmuting causes no false
    // change of pitch.
    const AudioSource::Placement placement =
        source.Place(listeners_.empty() ? nullptr : listeners_.front(), seconds);
    float gain = source.mute ? 0 : Mathf::Clamp01(source.volume) * placement.gain;
    if (source.outputAudioMixerGroup) gain *= source.outputAudioMixerGroup->gain();
    if (!source.ignoreListenerVolume) gain *= listenerVolume_;
    // The comparison turns a negative gain into 0. The lowest pitch of 0.01 keeps the clock moving
    // forwards and gives OpenAL the positive pitch it requires.
    playback.settings = {gain > 0 ? gain : 0, std::max(0.01f, source.pitch * placement.pitch), placement.pan,
                         source.loop};
    return true;
}

void AudioSystem::Sound(Playback& playback) {
    AudioSource& source = *playback.source;
    std::vector<FilterSetting> filters = FiltersOf(source);
    // Volume, pan, pitch and looping can change on a running voice. Other filters need another
    // buffer, and so a new voice.
    if (playback.voice && std::ranges::equal(filters, playback.filters, &FilterSetting::SoundsLike)) {
        return playback.voice->Apply(playback.settings);
    }
    // Has to be stored before BufferOf is called, which reads the filters from the playback.
    playback.filters = std::move(filters);
    playback.voice =
        std::make_unique<AudioVoice>(BufferOf(*source.clip, playback), source.time(), playback.settings);
}

Ptr<AudioBuffer> AudioSystem::BufferOf(AudioClip& clip, const Playback& playback) {
    if (!playback.filters.empty()) {
        // A copy, because the filters work in place and the clip's own samples serve other sources
        // too.
        std::vector<float> samples = clip.samples();
        for (const FilterSetting& filter : playback.filters)
            filter.Apply(samples, clip.channels(), clip.frequency());
        // Not kept in the clip: this buffer belongs to the one voice and goes with it. Each
        // rebuild filters the whole clip, so its cost grows with the clip's length.
        return Make<AudioBuffer>(device_, samples, clip.channels(), clip.frequency());
    }
    // The unfiltered buffer is made once and shared by all sources of the clip, and is made again
    // if it belongs to another device.
    if (!clip.buffer_ || !clip.buffer_->isOn(device_)) {
        clip.buffer_ = Make<AudioBuffer>(device_, clip.samples(), clip.channels(), clip.frequency());
    }
    return clip.buffer_;
}

std::vector<float> AudioSystem::RenderSamples(float seconds) {
    std::vector<float> samples(
        2 * static_cast<size_t>(Mathf::RoundToInt(seconds * AudioDevice::kLoopbackFrequency)));
    Require(device_).Render(samples);
    return samples;
}

// The registered names are plain strings, apart from the C++ names, so renaming a member in code
// does not change the name it is registered under.
void RegisterAudioTypes(TypeRegistry& types) {
    using Rolloff = AudioRolloffMode;
    types.Enum<Rolloff>(
        "AudioRolloffMode",
        {{"Logarithmic", Rolloff::Logarithmic}, {"Linear", Rolloff::Linear}, {"Custom", Rolloff::Custom}});
    types.Class<AudioClip, Asset>("AudioClip");
    types.Class<AudioMixer, Asset>("AudioMixer").Member<&AudioMixer::parameters>("parameters");
    types.Class<AudioMixerGroup, Asset>("AudioMixerGroup")
        .Member<&AudioMixerGroup::mixer>("mixer")
        .Member<&AudioMixerGroup::volumeParameter>("volumeParameter")
        .Member<&AudioMixerGroup::parent>("parent");
    types.Class<AudioMixerSnapshot, Asset>("AudioMixerSnapshot")
        .Member<&AudioMixerSnapshot::mixer>("mixer")
        .Member<&AudioMixerSnapshot::parameters>("parameters");
    types.Class<AudioListener, Component>("AudioListener");
    types.Class<AudioFilter, Component>("AudioFilter")
        .Member<&AudioFilter::cutoffFrequency>("cutoffFrequency")
        .Member<&AudioFilter::resonanceQ>("resonanceQ");
    types.Class<AudioLowPassFilter, AudioFilter>("AudioLowPassFilter");
    types.Class<AudioHighPassFilter, AudioFilter>("AudioHighPassFilter");
    types.Class<AudioSource, Component>("AudioSource")
        .Member<&AudioSource::clip>("clip")
        .Member<&AudioSource::outputAudioMixerGroup>("outputAudioMixerGroup")
        .Member<&AudioSource::volume>("volume")
        .Member<&AudioSource::pitch>("pitch")
        .Member<&AudioSource::panStereo>("panStereo")
        .Member<&AudioSource::loop>("loop")
        .Member<&AudioSource::mute>("mute")
        .Member<&AudioSource::playOnAwake>("playOnAwake")
        .Member<&AudioSource::priority>("priority")
        .Member<&AudioSource::spatialBlend>("spatialBlend")
        .Member<&AudioSource::rolloffMode>("rolloffMode")
        .Member<&AudioSource::minDistance>("minDistance")
        .Member<&AudioSource::maxDistance>("maxDistance")
        .Member<&AudioSource::spread>("spread")
        .Member<&AudioSource::dopplerLevel>("dopplerLevel");
}

}  // namespace Tav
