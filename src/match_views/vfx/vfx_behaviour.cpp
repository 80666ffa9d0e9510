/*
 * Gives effect behaviours their shared steps: following an effect's state, switching particles on
 * and off, playing a sound, and waiting. The following lasts until it is stopped or replaced,
 * while the waits end by themselves or through the token.
 */
#include "match_views/vfx/vfx_behaviour.h"

#include "engine/animation/particle_system.h"
#include "foundation/utilities/task_extensions.h"
#include "services/sound/sound_manager.h"

namespace Tav::Kel {

// The subscription goes into a serial slot, so a second call ends the first following.
void VFXBehaviour::Follow(const EffectSource& source, std::function<void(const IEffectState&)> place) {
    following_.Set(
        source.Subscribe([place = std::move(place)](const Ptr<IEffectState>& effect) { place(*effect); }));
}

void VFXBehaviour::StartEmitting(const SceneNode& node) {
    for (ParticleSystem* particles : node.GetComponentsInChildren<ParticleSystem>()) particles->Play(false);
}

void VFXBehaviour::StopEmitting(const SceneNode& node) {
    for (ParticleSystem* particles : node.GetComponentsInChildren<ParticleSystem>()) particles->Stop(false);
}

void VFXBehaviour::PlaySound(const VFXServices& services, const std::string& soundId) {
    if (soundId.empty()) return;
    if (const Ptr<ISoundEffect> sound = services.soundManager->GetEffect(soundId)) sound->Play();
}

void VFXBehaviour::PlaceUnder(SceneNode& parent, SceneNode& child) {
    child.SetParent(&parent);
    child.transform().SetLocalPosition(Vector3::zero);
}

Task<> VFXBehaviour::Wait(float seconds, const CancellationToken& token) {
    // Rounds to the nearest millisecond; zero or a negative time completes without a delay.
    const int milliseconds = Mathf::RoundToInt(seconds * 1000);
    if (milliseconds <= 0) return Tasks::Completed();
    return SuppressTaskCanceledException(Tasks::Delay(TimeSpan::FromMilliseconds(milliseconds), token));
}

// 1.9 seconds become 1000 ms, and 0.9 becomes none.
Task<> VFXBehaviour::WaitWholeSeconds(float seconds, const CancellationToken& token) {
    return Wait(std::trunc(seconds), token);
}

}  // namespace Tav::Kel
