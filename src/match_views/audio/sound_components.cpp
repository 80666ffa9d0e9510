/*
 * Starts and stops sounds on the events of animator states and scene objects, and moves the mixers
 * between two snapshots. Both players fetch their sound late: entering, leaving, enabling and
 * disabling first call Initialize, which does nothing until the match is ready and runs to its end
 * only once. After that the handlers test the pointers it filled, so a sound that was not found is
 * skipped. The registration at the end makes the settings of these types, and of the mixer
 * configuration, known by name.
 */
#include "match_views/audio/sound_components.h"

#include "match/scripting/flow_script_access.h"
#include "match_views/audio/audio_mixers_controller.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

namespace OpenMatch = GamePlayContainerForFlowScriptAccess;

void AnimatorStateAudioPlayer::OnStateEnter(Animator& animator, const AnimatorStateInfo& /*state*/,
                                            int /*layer*/) {
    Initialize();
    if (whenToPlay != WhenToPlayEnum::onStateExit) Play(animator);
}

void AnimatorStateAudioPlayer::OnStateExit(Animator& animator, const AnimatorStateInfo& /*state*/,
                                           int /*layer*/) {
    // A match that became ready during the state is still picked up here, so the exit sound can
    // play.
    Initialize();
    // loopDuringState is stopped at every exit, onStateEnter only with forceStopOnStateExit;
    // otherwise its sound is left to run on past the state.
    if (whenToPlay == WhenToPlayEnum::onStateExit) {
        Play(animator);
    } else if (whenToPlay == WhenToPlayEnum::loopDuringState || forceStopOnStateExit) {
        Stop();
    }
}

AnimatorStateAudioPlayer::~AnimatorStateAudioPlayer() {
    if (effectInstance_) {
        effectInstance_->Stop();
        effectInstance_->Dispose();
    }
    if (effect_) effect_->Dispose();
}

// The instance spawned here is the one that the first play replaces.
void AnimatorStateAudioPlayer::Initialize() {
    // While no match is ready the flag stays false, so the next event tries again. An empty or
    // unknown id does set it and is not looked up a second time.
    if (isInitialized_ || !OpenMatch::IsReady()) return;
    if (!effectId.empty()) {
        effect_ = OpenMatch::SoundManager()->GetEffect(effectId);
        if (effect_) effectInstance_ = effect_->SpawnInstance();
    }
    isInitialized_ = true;
}

void AnimatorStateAudioPlayer::Play(const Animator& animator) {
    if (!effect_) return;
    // Each play gets a new instance, and the previous one is released first, so at most one is
    // held.
    if (effectInstance_) effectInstance_->Dispose();
    effectInstance_ = effect_->SpawnInstance();
    // Set before the start and not updated afterwards: later changes of the parameter reach only
    // the next play.
    if (isVolumeControlled && !volumeParamName.empty()) {
        effectInstance_->SetVolume(animator.GetFloat(volumeParamName));
    }
    effectInstance_->Play();
}

void AnimatorStateAudioPlayer::Stop() {
    if (effectInstance_) effectInstance_->Stop();
}

void PlaySoundOnObjectEnable::Initialize() {
    if (isInitialized_ || !OpenMatch::IsReady()) return;
    // Only these modes need an instance that can be stopped. onDisable starts its sound when the
    // object is disabled, so forceStopOnDisable has no effect on it.
    const bool mayBeStopped = whenToPlay == WhenToPlayEnum::loopWhenActive ||
                              (whenToPlay == WhenToPlayEnum::onEnable && forceStopOnDisable);
    if (mayBeStopped) {
        effectInstance_ = OpenMatch::SoundManager()->GetEffectInstance(effectId);
    } else {
        effect_ = OpenMatch::SoundManager()->GetEffect(effectId);
    }
    isInitialized_ = true;
}

void PlaySoundOnObjectEnable::OnEnable() {
    Initialize();
    // The mode needs no check: an instance is fetched only for modes that start on enabling.
    if (effectInstance_) effectInstance_->Play();
    // In the onDisable mode effect_ is set as well, and must stay quiet here.
    if (effect_ && whenToPlay == WhenToPlayEnum::onEnable) effect_->Play();
}

void PlaySoundOnObjectEnable::OnDisable() {
    Initialize();
    if (effectInstance_) effectInstance_->Stop();
    if (effect_ && whenToPlay == WhenToPlayEnum::onDisable) effect_->Play();
}

void PlaySoundOnObjectEnable::OnDestroy() {
    if (effect_) effect_->Dispose();
    if (effectInstance_) {
        effectInstance_->Stop();
        effectInstance_->Dispose();
    }
}

void SilenceAudioEffectController::SetSilenceEffectState(bool isSilence) {
    // Requested even when the state is unchanged. isSilence_ starts as false, so skipping equal
    // values would drop the request made by OnAwake.
    Require(isSilence ? snapshotSilenceEnabled : snapshotSilenceDisaled).TransitionTo(transitionTime);
    isSilence_ = isSilence;
}

void RegisterMatchAudioTypes(TypeRegistry& types) {
    types.Class<MixerParamNamePair>("MixerParamNamePair")
        .Member<&MixerParamNamePair::mixer>("mixer")
        .Member<&MixerParamNamePair::paramName>("paramName");
    types.Class<AudioMixersConfiguration, Asset>("AudioMixersConfiguration")
        .Member<&AudioMixersConfiguration::SoundVolumeMixerParams>("SoundVolumeMixerParams")
        .Member<&AudioMixersConfiguration::MusicVolumeMixerParams>("MusicVolumeMixerParams");

    using OnState = AnimatorStateAudioPlayer;
    // The prefix keeps this enum apart from the other player's, which is also called
    // WhenToPlayEnum.
    types.Enum<OnState::WhenToPlayEnum>("AnimatorStateAudioPlayer.WhenToPlayEnum",
                                        {{"onStateEnter", OnState::WhenToPlayEnum::onStateEnter},
                                         {"onStateExit", OnState::WhenToPlayEnum::onStateExit},
                                         {"loopDuringState", OnState::WhenToPlayEnum::loopDuringState}});
    types.Class<OnState, StateMachineBehaviour>("AnimatorStateAudioPlayer")
        .Member<&OnState::effectId>("effectId")
        .Member<&OnState::whenToPlay>("whenToPlay")
        .Member<&OnState::forceStopOnStateExit>("forceStopOnStateExit")
        .Member<&OnState::isVolumeControlled>("isVolumeControlled")
        .Member<&OnState::volumeParamName>("volumeParamName");

    using OnNode = PlaySoundOnObjectEnable;
    types.Enum<OnNode::WhenToPlayEnum>("PlaySoundOnObjectEnable.WhenToPlayEnum",
                                       {{"onEnable", OnNode::WhenToPlayEnum::onEnable},
                                        {"onDisable", OnNode::WhenToPlayEnum::onDisable},
                                        {"loopWhenActive", OnNode::WhenToPlayEnum::loopWhenActive}});
    types.Class<OnNode, Component>("PlaySoundOnObjectEnable")
        .Member<&OnNode::effectId>("effectId")
        .Member<&OnNode::whenToPlay>("whenToPlay")
        .Member<&OnNode::forceStopOnDisable>("forceStopOnDisable");

    using Silence = SilenceAudioEffectController;
    types.Class<Silence, Component>("SilenceAudioEffectController")
        .Member<&Silence::snapshotSilenceEnabled>("snapshotSilenceEnabled")
        .Member<&Silence::snapshotSilenceDisaled>("snapshotSilenceDisaled")
        .Member<&Silence::transitionTime>("transitionTime")
        .Method<&Silence::SetSilenceEffectState>("SetSilenceEffectState");
}

}  // namespace Tav::Kel
