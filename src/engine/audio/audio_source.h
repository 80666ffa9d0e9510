// Sources of sound, and the listener that hears them. A source keeps its own time on the real-time frame
// clock, so it behaves the same with no device, and when more sources play than there are voices to sound
// them.
#pragma once

#include <array>
#include <span>

#include "engine/animation/curve.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace Tav {

enum class AudioRolloffMode {
    Logarithmic,  ///< Halves with each doubling of the distance beyond `minDistance`.
    Linear,       ///< From full at `minDistance` to nothing at `maxDistance`.
    Custom,
};

/// A curve runs over the distance to the listener as a fraction of `maxDistance`.
enum class AudioSourceCurveType { CustomRolloff, SpatialBlend, ReverbZoneMix, Spread };

/// There is no fixed step, so velocities are measured each frame in every mode.
enum class AudioVelocityUpdateMode { Auto, Fixed, Dynamic };

enum class FFTWindow { Rectangular, Triangle, Hamming, Hanning, Blackman };

/// The first enabled one is where spatial sounds are heard from. With none, every sound is heard as flat.
class AudioListener : public Component {
public:
    // These two belong to the engine, and hold with or without a listener.
    static void SetVolume(float volume);
    static void SetPaused(bool paused);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Filters the source beside it while enabled.
class AudioFilter : public Component {
public:
    float cutoffFrequency = 5000;  ///< Hertz.
    float resonanceQ = 1;

    virtual bool passesHighs() const = 0;
};

class AudioLowPassFilter : public AudioFilter {
public:
    bool passesHighs() const override { return false; }
};

class AudioHighPassFilter : public AudioFilter {
public:
    bool passesHighs() const override { return true; }
};

/// Changes to the settings are heard from the end of the frame.
class AudioSource : public Component {
public:
    Ptr<AudioClip> clip;  ///< Replacing it stops the source.
    Ptr<AudioMixerGroup> outputAudioMixerGroup;
    float volume = 1;
    float pitch = 1;
    float panStereo = 0;  ///< -1 left to 1 right; for clips of one channel.
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    int priority = 128;  ///< When voices run short, the lower number sounds.
    bool bypassEffects = false;
    bool ignoreListenerVolume = false;
    bool ignoreListenerPause = false;

    float spatialBlend = 0;  ///< 0 flat, 1 wholly placed in the world.
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1;
    float maxDistance = 500;
    float spread = 0;  ///< Degrees: 0 is a point, 180 comes from all sides alike.
    float dopplerLevel = 1;
    AudioVelocityUpdateMode velocityUpdateMode = AudioVelocityUpdateMode::Auto;

    // The engine has neither reverb zones nor listener effects, so these change nothing that is heard.
    float reverbZoneMix = 1;
    bool bypassReverbZones = false;
    bool bypassListenerEffects = false;

    /// From the start, or from where it was paused. Does nothing without a clip or while disabled.
    void Play();
    void Pause();
    void Stop();
    /// False while paused.
    bool isPlaying() const { return playingClip_ && playingClip_ == clip && !isPaused_; }
    /// Seconds into the clip.
    float time() const { return static_cast<float>(time_); }
    int timeSamples() const;

    /// A curve with keys takes the place of the setting of its kind. The spread's 1 is 360 degrees.
    void SetCustomCurve(AudioSourceCurveType kind, AnimationCurve curve);

    /// The samples of one channel that were played last, at the source's volume; zeros when silent.
    void GetOutputData(std::span<float> samples, int channel);
    /// Their amplitudes by frequency, spread evenly from 0 to half the clip's rate.
    void GetSpectrumData(std::span<float> amplitudes, int channel, FFTWindow window);

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    friend class AudioSystem;

    /// What distance and direction make of the sound.
    struct Placement {
        float gain = 1;
        float pan = 0;
        float pitch = 1;
    };

    Placement Place(const AudioListener* listener, float seconds);
    float CurveOr(AudioSourceCurveType kind, float distance, float fallback) const;
    float Rolloff(float distance) const;

    std::array<AnimationCurve, 4> curves_;
    Ptr<AudioClip> playingClip_;
    bool isPaused_ = false;
    bool isStarting_ = false;  ///< `Play` was called, and the system has not seen it yet.
    double time_ = 0;
    std::optional<float> lastDistance_;
};

}  // namespace Tav
