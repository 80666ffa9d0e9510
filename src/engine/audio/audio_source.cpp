/*
 * Keeps the playing state of sources and computes what distance, direction and movement do to
 * their sound. Play, Pause and Stop only change fields here; the AudioSystem, with which Play
 * registers the source, moves time_ on and makes the voices. Place supplies gain, pan and pitch
 * for one frame and remembers the distance for the next. The output and spectrum readings are
 * computed from the clip and time_, not from the device.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <complex>

#include "engine/audio/audio_system.h"
#include "engine/scene/transform.h"
#include "runtime/base/arithmetic.h"

namespace Tav {
namespace {

constexpr float kSpeedOfSound = 343;  // World units a second.

/// `t` runs from 0 to 1 over the window.
float WindowAt(FFTWindow window, float t) {
    // Is 1 at both ends and -1 in the middle, so the Hanning window runs from 0 up to 1 and back,
    // while Hamming starts at 0.08.
    const float wave = std::cos(2 * Mathf::PI * t);
    switch (window) {
        case FFTWindow::Rectangular: return 1;
        case FFTWindow::Triangle: return 1 - std::abs(2 * t - 1);
        case FFTWindow::Hamming: return 0.54f - 0.46f * wave;
        case FFTWindow::Hanning: return 0.5f - 0.5f * wave;
        case FFTWindow::Blackman: return 0.42f - 0.5f * wave + 0.08f * std::cos(4 * Mathf::PI * t);
    }
    return 1;
}

}  // namespace

void AudioListener::SetVolume(float volume) {
    GetModule<AudioSystem>().listenerVolume_ = volume;
}

void AudioListener::SetPaused(bool paused) {
    GetModule<AudioSystem>().isListenerPaused_ = paused;
}

void AudioListener::OnEnable() {
    // Order counts: the system hears through the front of this list, so a listener enabled later
    // takes over only when those before it are disabled.
    GetModule<AudioSystem>().listeners_.push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(GetModule<AudioSystem>().listeners_, this);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    // Only a paused source with the same clip goes on from its place. Calling Play on one that is
    // sounding starts it over.
    if (!isPaused_ || playingClip_ != clip) time_ = 0;
    playingClip_ = clip;
    isPaused_ = false;
    isStarting_ = true;
    // Forgets the old distance, so that movement since the last playing is not taken for speed.
    lastDistance_.reset();
    GetModule<AudioSystem>().Track(*this);
}

void AudioSource::Pause() {
    // Without a playing clip there is nothing to pause, and a later Play starts from 0.
    isPaused_ = playingClip_ != nullptr;
}

void AudioSource::Stop() {
    playingClip_ = nullptr;
    isPaused_ = false;
    time_ = 0;
}

int AudioSource::timeSamples() const {
    return playingClip_ ? ToInt(time_ * playingClip_->frequency()) : 0;
}

void AudioSource::SetCustomCurve(AudioSourceCurveType kind, AnimationCurve curve) {
    At(curves_, static_cast<int>(kind)) = std::move(curve);
}

void AudioSource::GetOutputData(std::span<float> samples, int channel) {
    std::ranges::fill(samples, 0.0f);
    if (!isPlaying() || mute || channel < 0 || clip->sampleCount() == 0) return;
    const std::vector<float>& all = clip->samples();
    const int count = clip->sampleCount();
    // The window ends at the current time. At sample 100, a request for 256 starts at -156:
    // without looping the first 156 stay zero, and in a looping clip of 1000 samples reading
    // starts at 844.
    int64_t position = timeSamples() - std::ssize(samples);
    for (float& sample : samples) {
        // The remainder of a negative number is negative or zero in C++, so the count is added and
        // the remainder taken again.
        const int64_t index = loop ? (position % count + count) % count : position;
        // A channel beyond the clip's own wraps round, so channel 1 of a one-channel clip reads
        // channel 0.
        if (index >= 0 && index < count)
            sample = volume * all[index * clip->channels() + channel % clip->channels()];
        ++position;
    }
}

void AudioSource::GetSpectrumData(std::span<float> amplitudes, int channel, FFTWindow window) {
    // A spectrum up to half the rate needs two samples for each amplitude. 512 amplitudes take
    // 1024 samples, and at 44100 Hz the bins lie about 43 Hz apart.
    std::vector<float> samples(2 * amplitudes.size());
    GetOutputData(samples, channel);
    const auto count = static_cast<float>(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) samples[i] *= WindowAt(window, static_cast<float>(i) / count);

    for (size_t bin = 0; bin < amplitudes.size(); ++bin) {
        const std::complex<double> step = std::polar(1.0, 2.0 * Mathf::PI * static_cast<double>(bin) / count);
        std::complex<double> sum;
        // Sums the Fourier series by Horner's scheme, with one complex multiplication for each
        // sample. The result differs from the usual transform only in phase, which the absolute
        // value below discards. The work grows with bins times samples, so large requests are
        // costly.
        for (const float sample : samples) sum = sum * step + static_cast<double>(sample);
        // The factor 2 / count makes a sine of amplitude 1 that falls on a bin read as 1 with the
        // rectangular window.
        amplitudes[bin] = static_cast<float>(2 * std::abs(sum) / count);
    }
}

float AudioSource::CurveOr(AudioSourceCurveType kind, float distance, float fallback) const {
    const AnimationCurve& curve = curves_[static_cast<size_t>(kind)];
    return curve.keys.empty() ? fallback : curve.Evaluate(Mathf::InverseLerp(0, maxDistance, distance));
}

float AudioSource::Rolloff(float distance) const {
    if (rolloffMode == AudioRolloffMode::Linear)
        return 1 - Mathf::InverseLerp(minDistance, maxDistance, distance);
    // With a minDistance of 1, a distance of 4 gives 0.25. Beyond maxDistance the value stops
    // falling but does not become 0. The custom mode falls back on it when its curve has no keys.
    const float logarithmic = distance <= minDistance ? 1 : minDistance / std::min(distance, maxDistance);
    if (rolloffMode == AudioRolloffMode::Logarithmic) return logarithmic;
    return CurveOr(AudioSourceCurveType::CustomRolloff, distance, logarithmic);
}

AudioSource::Placement AudioSource::Place(const AudioListener* listener, float seconds) {
    // Without a listener only panStereo applies, and gain and pitch stay at 1.
    if (!listener) return {.pan = panStereo};
    const Vector3 toSource = transform().position() - listener->transform().position();
    const float distance = toSource.magnitude();
    // The first frame after Play has no earlier distance and counts as standing still, and a frame
    // of no length must not be divided by.
    const float receding = seconds > 0 ? (distance - lastDistance_.value_or(distance)) / seconds : 0;
    lastDistance_ = distance;

    const float blend = CurveOr(AudioSourceCurveType::SpatialBlend, distance, spatialBlend);
    // The setting is in degrees, but a curve gives a fraction of the full circle. The cosine below
    // leaves a spread of 0 fully to its side, centres 180 and swaps the sides at 360.
    const float width = CurveOr(AudioSourceCurveType::Spread, distance, spread / 360);
    const float side = Vector3::Dot(toSource.normalized(), listener->transform().right());
    // A source that was put somewhere else has not flown there.
    const float shift = std::abs(receding) < kSpeedOfSound / 4 ? receding * dopplerLevel / kSpeedOfSound : 0;
    // Receding at 34.3 units a second with a dopplerLevel of 1 gives a shift of 0.1 and a pitch of
    // about 0.91. The floor of 0.5 limits the rise in pitch to double. A blend of 0 cancels all
    // three effects.
    return {.gain = Mathf::Lerp(1, Rolloff(distance), blend),
            .pan = Mathf::Lerp(panStereo, side * std::cos(width * Mathf::PI), blend),
            .pitch = Mathf::Lerp(1, 1 / std::max(1 + shift, 0.5f), blend)};
}

}  // namespace Tav
