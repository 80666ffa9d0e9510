/*
 * Shows effects tied to a place in the world, along with sounds and a camera shake. A run reads
 * the position from the effect's state, once or after every step, and takes templates from the
 * pool or starts a sound. Sounds that keep playing are held as instances, whose volume depends on
 * how far away the player's unit or the camera's focus is. Callbacks use these instances without a
 * check, so `Finish` ends the callbacks before it lets go of the sound.
 */
#include "match_views/vfx/world_behaviours.h"

#include "foundation/math/conversions.h"
#include "match_views/camera/gameplay_camera_view_controller.h"
#include "runtime/reflection/type_registry.h"
#include "services/sound/sound_manager.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

/// Null for an empty or unknown id.
Ptr<ISoundEffectInstance> SoundInstance(const VFXServices& services, const std::string& soundId) {
    return soundId.empty() ? nullptr : services.soundManager->GetEffectInstance(soundId);
}

// Leaves the volume at 1 and the pointer empty, so a second call does nothing.
void EndSound(Ptr<ISoundEffectInstance>& sound) {
    if (!sound) return;
    sound->SetVolume(1);
    std::exchange(sound, nullptr)->Stop();
}

/// Above 1 for a negative distance.
float VolumeAt(float distance, float hearingDistance) {
    return std::max(0.0f, 1 - distance / hearingDistance);
}

}  // namespace

void VFXMB_Terrain::RunFor(const EffectSource& effectStateSource, const VFXServices& services) {
    const auto& aura = StateAs<IAuraEffect>(*effectStateSource.Value());
    // Multiplies axis by axis: a `posClampAxis` of (1, 0, 1) keeps x and z and puts the fire at
    // height 0.
    fire->transform().SetPosition(Vector3::Scale(ToEngine(aura.centerPos()), posClampAxis));
    if (needApplyScale) fire->transform().SetLocalScale({aura.radius, 0, aura.radius});

    sound_ = SoundInstance(services, SoundFX);
    // The area is placed once above; just the volume needs following, so a silent effect
    // subscribes to nothing.
    if (!sound_) return;
    sound_->Play();
    Follow(effectStateSource, [this, world = services.worldSource](const IEffectState& effect) {
        const auto& area = StateAs<IAuraEffect>(effect);
        const float distance = UVector3::Distance(world.Value()->self().state().position, area.centerPos());
        // Measured from the edge of the area: at distance 15 with radius 5 and a hearing distance
        // of 20, the volume is 1 - 10 / 20 = 0.5.
        sound_->SetVolume(VolumeAt(distance - area.radius, soundHearingDistance));
    });
}

Task<> VFXMB_Terrain::Finish(CancellationToken token) {
    // Has to precede `EndSound`, which empties the `sound_` that the followed callback uses.
    StopFollowing();
    EndSound(sound_);
    StopEmitting(*fire);
    return Wait(destroyDelay, token);
}

void VFXMB_OnRoad::RunFor(const EffectSource& effectStateSource, const VFXServices& services) {
    PlaySound(services, SoundFX);
    periodicalSound_ = SoundInstance(services, PeriodicalSoundFX);
    // Places the node at once, so the first `RestartSound` below already measures from the right
    // position.
    Follow(effectStateSource, [this](const IEffectState& effect) {
        transform().SetPosition(ToEngine(StateAs<IEffectInWorld>(effect).pos));
    });
    if (!periodicalSound_) return;
    // The interval first fires after a whole period; `StartWith` adds a sound right away.
    timer_.Set(Observables::Interval(TimeSpan::FromSeconds(PeriodicalSoundPeriod))
                   .StartWith(0)
                   .Subscribe([this, camera = services.cameraSetting] { RestartSound(camera->lookAt.z); }));
}

Task<> VFXMB_OnRoad::Finish(CancellationToken /*token*/) {
    // Stopped first, because `RestartSound` would otherwise use the sound that `EndSound` has
    // emptied.
    timer_.Set(nullptr);
    StopFollowing();
    EndSound(periodicalSound_);
    return Tasks::Completed();
}

// The timer's callback holds a bare `this`, so it must not outlive the component. The base call
// ends just the following.
void VFXMB_OnRoad::OnDestroy() {
    VFXBehaviour::OnDestroy();
    timer_.Set(nullptr);
}

void VFXMB_OnRoad::RestartSound(float focusZ) {
    constexpr float smallestAudibleChange = 0.01f;
    periodicalSound_->Stop();
    const float volume =
        VolumeAt(std::abs(focusZ - transform().position().z), PeriodicalSoundHearingDistance);
    if (std::abs(periodicalSound_->volume() - volume) > smallestAudibleChange)
        periodicalSound_->SetVolume(volume);
    periodicalSound_->Play();
}

void VFXMB_Dummy::RunFor(const EffectSource& effectStateSource, const VFXServices& services) {
    const IEffectState& effect = *effectStateSource.Value();
    // Tests the cast itself instead of using `StateAs`, so that the message can name the actual
    // type of the effect.
    const auto* inWorld = As<IEffectInWorld>(&effect);
    if (!inWorld) {
        throw InvalidCastException("Failed to cast " + ShortTypeName(typeid(effect)) + " to IEffectInWorld");
    }
    transform().SetPosition(ToEngine(inWorld->pos));
    PlaceUnder(sceneNode(), effect_.Take(services.sceneNodePool, effectTemplate));
}

Task<> VFXMB_Dummy::Finish(CancellationToken token) {
    co_await Wait(destroyDelay, token);
    // Runs after a cancelled wait as well, since cancellation ends the wait without throwing.
    effect_.Return();
}

void VFXMB_Explosion::RunFor(const EffectSource& effectStateSource, const VFXServices& services) {
    // Read once, so the explosion stays where the effect was when it began to show.
    transform().SetPosition(ToEngine(StateAs<IEffectInWorld>(*effectStateSource.Value()).pos));
    PlaceUnder(sceneNode(), explosion_.Take(services.sceneNodePool, explosionTemplate));
}

Task<> VFXMB_Explosion::Finish(CancellationToken token) {
    co_await Wait(DestroyDelay, token);
    explosion_.Return();
}

void VFXMB_PlaySoundFX::RunFor(const EffectSource& /*effectStateSource*/, const VFXServices& services) {
    PlaySound(services, soundFX);
}

// Reads nothing from the effect, so it fits any kind of effect state.
void VFXMB_ShakeCamera::RunFor(const EffectSource& /*effectStateSource*/, const VFXServices& services) {
    services.cameraViewController->ShakeCamera();
}

void RegisterWorldBehaviours(TypeRegistry& types) {
    types.Class<VFXMB_Terrain, Component>("VFXMB_Terrain")
        .Member<&VFXMB_Terrain::destroyDelay>("destroyDelay")
        .Member<&VFXMB_Terrain::SoundFX>("SoundFX")
        .Member<&VFXMB_Terrain::soundHearingDistance>("soundHearingDistance")
        .Member<&VFXMB_Terrain::fire>("fire")
        .Member<&VFXMB_Terrain::needApplyScale>("needApplyScale")
        .Member<&VFXMB_Terrain::posClampAxis>("posClampAxis");
    types.Class<VFXMB_OnRoad, Component>("VFXMB_OnRoad")
        .Member<&VFXMB_OnRoad::SoundFX>("SoundFX")
        .Member<&VFXMB_OnRoad::PeriodicalSoundFX>("PeriodicalSoundFX")
        .Member<&VFXMB_OnRoad::PeriodicalSoundHearingDistance>("PeriodicalSoundHearingDistance")
        .Member<&VFXMB_OnRoad::PeriodicalSoundPeriod>("PeriodicalSoundPeriod");
    types.Class<VFXMB_Dummy, Component>("VFXMB_Dummy")
        .Member<&VFXMB_Dummy::destroyDelay>("destroyDelay")
        .Member<&VFXMB_Dummy::effectTemplate>("effectTemplate");
    types.Class<VFXMB_Explosion, Component>("VFXMB_Explosion")
        .Member<&VFXMB_Explosion::DestroyDelay>("DestroyDelay")
        .Member<&VFXMB_Explosion::explosionTemplate>("explosionTemplate");
    types.Class<VFXMB_PlaySoundFX, Component>("VFXMB_PlaySoundFX")
        .Member<&VFXMB_PlaySoundFX::soundFX>("soundFX");
    types.Class<VFXMB_ShakeCamera, Component>("VFXMB_ShakeCamera");
}

}  // namespace Tav::Kel
