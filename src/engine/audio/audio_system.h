// Moves every playing source on once a frame, and gives the device's voices to those that matter most.
#pragma once

#include <span>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/handle.h"

namespace Tav {

class AudioBuffer;
class AudioClip;
class AudioDevice;
class AudioListener;
class AudioSource;
class AudioVoice;
class TypeRegistry;

class AudioSystem : public EngineModule {
public:
    static constexpr size_t kVoiceCount = 32;

    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    void OnPhase(FramePhase phase) override;

    /// With `AudioOutput::Loopback`: what the next `seconds` sound like, at 44100 Hz, left and right
    /// interleaved.
    std::vector<float> RenderSamples(float seconds);

private:
    friend class AudioListener;
    friend class AudioSource;
    struct Playback;

    void Track(AudioSource& source);
    /// False once the playback is over.
    bool Advance(Playback& playback, float seconds);
    void Sound(Playback& playback);
    Ptr<AudioBuffer> BufferOf(AudioClip& clip, const Playback& playback);

    Ptr<AudioDevice> device_;  ///< Null when the game is silent.
    std::vector<Playback> playbacks_;
    std::vector<std::unique_ptr<AudioVoice>> tails_;  ///< Of sources that ended a moment ahead of the device.
    std::vector<AudioListener*> listeners_;
    float listenerVolume_ = 1;
    bool isListenerPaused_ = false;
};

void RegisterAudioTypes(TypeRegistry& types);

}  // namespace Tav
