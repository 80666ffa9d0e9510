// Sounds that templates and animator controllers play by themselves. They borrow the sound manager of the
// open match, and stay silent until there is one. An unknown id is silent too.
#pragma once

#include "engine/animation/animator.h"
#include "engine/audio/audio_mixer.h"
#include "services/sound/sound_manager.h"

namespace Tav::Kel {

/// On a state of an animator controller.
class AnimatorStateAudioPlayer final : public StateMachineBehaviour {
public:
    enum class WhenToPlayEnum { onStateEnter, onStateExit, loopDuringState };

    std::string effectId;
    WhenToPlayEnum whenToPlay = WhenToPlayEnum::onStateEnter;
    bool forceStopOnStateExit = false;
    bool isVolumeControlled = false;
    std::string volumeParamName;  ///< A parameter of the animator, read at the start of each play.

    /// Stops and releases its sound.
    ~AnimatorStateAudioPlayer() override;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) override;

private:
    void Initialize();
    void Play(const Animator& animator);
    void Stop();

    Ptr<ISoundEffect> effect_;
    Ptr<ISoundEffectInstance> effectInstance_;
    bool isInitialized_ = false;
};

class PlaySoundOnObjectEnable final : public Component {
public:
    enum class WhenToPlayEnum { onEnable, onDisable, loopWhenActive };

    std::string effectId;
    WhenToPlayEnum whenToPlay = WhenToPlayEnum::onEnable;
    bool forceStopOnDisable = false;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Initialize();

    // A sound that may have to be stopped is an instance; any other is played as an effect.
    Ptr<ISoundEffect> effect_;
    Ptr<ISoundEffectInstance> effectInstance_;
    bool isInitialized_ = false;
};

/// Fades the mixers to silence and back. It starts and ends with the normal mix.
class SilenceAudioEffectController final : public Component {
public:
    Ptr<AudioMixerSnapshot> snapshotSilenceEnabled;
    Ptr<AudioMixerSnapshot> snapshotSilenceDisaled;
    float transitionTime = 0.2f;

    void SetSilenceEffectState(bool isSilence);

private:
    void OnAwake() override { SetSilenceEffectState(false); }
    void OnDestroy() override { SetSilenceEffectState(false); }

    bool isSilence_ = false;  ///< The mix it last asked for.
};

void RegisterMatchAudioTypes(TypeRegistry& types);

}  // namespace Tav::Kel
