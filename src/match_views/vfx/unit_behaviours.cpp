/*
 * Shows effects that belong to a unit by hanging nodes on the view of the effect's owner, or by
 * placing them where that view stands. A run finds the view through `OwnerViewOf` and keeps what
 * it takes from the pool in `PooledNode` members until `Finish` returns it. The unit's view may go
 * away during the waits in `Finish`, so steps that need the view or the node check for it
 * afterwards. Overlapping status effects also share a counter through a component on the view.
 */
#include "match_views/vfx/unit_behaviours.h"

#include "engine/animation/particle_system.h"
#include "match_views/units/player_view.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {
namespace {

// Throws InvalidCastException for an effect that is not on a player, so the runs that call it need
// no check of their own.
PlayerView& OwnerViewOf(const EffectSource& source, const VFXServices& services) {
    return services.playerViews->Get(Cast<IEffectOnPlayer>(source.Value())->ownerPlayerIndex);
}

void PlaceRadiusMarker(SceneNode& marker, Vector3 position, float radius) {
    marker.transform().SetPosition(position);
    for (ParticleSystem* particles : marker.GetComponentsInChildren<ParticleSystem>()) {
        // Sets the scale instead of multiplying it, so a marker reused from the pool does not grow
        // from run to run. A radius of 3 gives the local scale (3, 3, 3).
        particles->transform().SetLocalScale(Vector3::one * radius);
    }
}

/// So that the pool does not lose the instance with the unit.
void DetachAndReturn(PooledNode& instance) {
    if (SceneNode* node = instance.get()) node->SetParent(nullptr);
    instance.Return();
}

}  // namespace

void VFXMB_BindToPlayerView::RunFor(const EffectSource& effectStateSource, const VFXServices& services) {
    // Kept because the marker may have to be taken as late as `Finish`, which is given no
    // services.
    pool_ = services.sceneNodePool;
    effectStateSource_ = effectStateSource;
    PlayerView& view = OwnerViewOf(effectStateSource, services);
    StartEmitting(sceneNode());
    view.AttachToRoot(sceneNode());
    if (!NeedShowExplosionRadiusOnFinish) ShowExplosionRadius(view.position());
    PlaySound(services, SoundFX);
}

Task<> VFXMB_BindToPlayerView::Finish(CancellationToken token) {
    // The run of this class follows nothing; the call serves `VFXMB_BindToSubRootPlayerView`,
    // which inherits this `Finish`.
    StopFollowing();
    StopEmitting(sceneNode());
    co_await WaitWholeSeconds(DestroyDelay, token);

    // The source keeps the effect's last state, so the finish flags can still be read after the
    // wait. Swapping in an empty source lets go of it before the instance is reused.
    const auto effect = As<IEffectOnPlayer>(std::exchange(effectStateSource_, {}).Value());
    const bool wasDispelled = effect && effect->finishFlags == EffectFinishFlags::Dispeled;
    // The marker needs the node's position, so `isDestroyed` is asked first. A cancelled token
    // rules the marker out too, since the wait that keeps it visible would end at once.
    if (NeedShowExplosionRadiusOnFinish && !wasDispelled && !token.IsCancellationRequested() &&
        !isDestroyed()) {
        ShowExplosionRadius(transform().position());
    }
    co_await WaitWholeSeconds(AdditionalDelayForAfterEffect, token);
    radiusMarker_.Return();
}

void VFXMB_BindToPlayerView::OnUpdate() {
    if (KeepVertical) transform().SetUp(Vector3::up);
}

// Without a prototype the node's own particles go on. With one, the marker replaces them at a
// fixed world position and is not attached to the view here.
void VFXMB_BindToPlayerView::ShowExplosionRadius(Vector3 position) {
    if (!VFXExplosionRadiusPrototype) return;
    StopEmitting(sceneNode());
    PlaceRadiusMarker(radiusMarker_.Take(pool_, VFXExplosionRadiusPrototype), position, VFXExplosionRadius);
}

void VFXMB_BindToSubRootPlayerView::RunFor(const EffectSource& effectStateSource,
                                           const VFXServices& services) {
    VFXMB_BindToPlayerView::RunFor(effectStateSource, services);
    // The base run has to come first: it attaches the node to the view, and `Follow` places the
    // node at once, with a local position that counts from that parent.
    Follow(effectStateSource, [this, view = Handle(&OwnerViewOf(effectStateSource, services))](auto&) {
        transform().SetLocalPosition(view->GetViewSubRootLocalPosition());
        if (KeepVertical) transform().SetUp(Vector3::up);
    });
}

void VFXMB_SphericFX::RunFor(const EffectSource& effectStateSource, const VFXServices& services) {
    const Handle<PlayerView> view = &OwnerViewOf(effectStateSource, services);
    StartEmitting(sceneNode());
    view->AttachToRoot(sceneNode());
    PlaySound(services, SoundFX);
    Follow(effectStateSource,
           [this, view](auto&) { transform().SetLocalPosition(view->GetViewSubRootLocalPosition()); });
}

Task<> VFXMB_SphericFX::Finish(CancellationToken token) {
    StopFollowing();
    StopEmitting(sceneNode());
    return WaitWholeSeconds(DestroyDelay, token);
}

void VFXMB_BindPetToPlayerView::RunFor(const EffectSource& effectStateSource, const VFXServices& services) {
    pool_ = services.sceneNodePool;
    PlayerView& view = OwnerViewOf(effectStateSource, services);
    StartEmitting(sceneNode());
    // The pet hangs on the view and not on this effect's node, so `Finish` has to detach it before
    // returning it.
    view.AttachToRoot(pet_.Take(pool_, PetPrototype));
    appearance_.Take(pool_, PetAppearanceFXPrototype);
}

Task<> VFXMB_BindPetToPlayerView::Finish(CancellationToken token) {
    StopEmitting(sceneNode());
    appearance_.Return();
    co_await WaitWholeSeconds(DestroyDelay, token);

    // A cancellation skips the farewell effect, but the returns below still run, so the pet goes
    // back to the pool.
    if (!token.IsCancellationRequested()) disappearance_.Take(pool_, PetDisappearFXPrototype);
    DetachAndReturn(pet_);
    co_await WaitWholeSeconds(AdditionalDelayForAfterEffect, token);
    disappearance_.Return();
}

Ptr<VFXMB_BindStatusToPlayerViewState::RefCounter> VFXMB_BindStatusToPlayerViewState::GetRefCounter(
    const std::string& name) {
    // A new name gets a null entry from `operator[]`, and the reference lets the next line fill
    // that entry in place.
    Ptr<RefCounter>& counter = refCounters_[name];
    if (!counter) counter = Make<RefCounter>();
    return counter;
}

// Takes the mark at a count of zero and raises the count afterwards; raised first, the test would
// never see zero. With two overlapping effects, the first finds 0, takes the mark and leaves 1;
// the second finds 1, takes none and leaves 2.
void VFXMB_BindStatusToPlayerView::RunFor(const EffectSource& effectStateSource,
                                          const VFXServices& services) {
    pool_ = services.sceneNodePool;
    playerView_ = &OwnerViewOf(effectStateSource, services);
    auto& statuses = playerView_->sceneNode().GetOrAddComponent<VFXMB_BindStatusToPlayerViewState>();
    counter_ = statuses.GetRefCounter(name());
    StartEmitting(sceneNode());
    if (counter_->refCount == 0) playerView_->AttachToRoot(status_.Take(pool_, StatusPrototype));
    if (StatusAppearanceFXPrototype) {
        appearance_.Take(pool_, StatusAppearanceFXPrototype).transform().SetPosition(playerView_->position());
    }
    ++counter_->refCount;
}

Task<> VFXMB_BindStatusToPlayerView::Finish(CancellationToken token) {
    // Lowered before the wait, so an effect that starts during the delay can find zero and take a
    // mark of its own.
    --counter_->refCount;
    StopEmitting(sceneNode());
    appearance_.Return();
    co_await WaitWholeSeconds(DestroyDelay, token);

    if (StatusDisappearFXPrototype && !token.IsCancellationRequested() && playerView_) {
        disappearance_.Take(pool_, StatusDisappearFXPrototype)
            .transform()
            .SetPosition(playerView_->position());
    }
    DetachAndReturn(status_);
    co_await WaitWholeSeconds(AdditionalDelayForAfterEffect, token);
    disappearance_.Return();
}

void VFXMB_Explode::RunFor(const EffectSource& effectStateSource, const VFXServices& services) {
    const Vector3 position = OwnerViewOf(effectStateSource, services).position();
    transform().SetPosition(position);
    SceneNode& explosion = explosion_.Take(services.sceneNodePool, templateExplode);
    PlaceUnder(sceneNode(), explosion);
    StartEmitting(explosion);
    // Both conditions count: a radius of 4 with a prototype silences the explosion and shows a
    // marker scaled to 4, while a radius of 0 leaves the explosion emitting.
    if (VFXExplosionRadius > 0 && VFXExplosionRadiusPrototype) {
        StopEmitting(explosion);
        SceneNode& marker = radiusMarker_.Take(services.sceneNodePool, VFXExplosionRadiusPrototype);
        PlaceRadiusMarker(marker, position, VFXExplosionRadius);
    }
}

Task<> VFXMB_Explode::Finish(CancellationToken token) {
    co_await WaitWholeSeconds(DestroyDelay, token);
    explosion_.Return();
    radiusMarker_.Return();
}

void VFXMB_MineExplode::RunFor(const EffectSource& effectStateSource, const VFXServices& services) {
    VFXMB_Explode::RunFor(effectStateSource, services);
    PlaySound(services, SoundFX);
}

void VFXMB_PlanarShift::RunFor(const EffectSource& effectStateSource, const VFXServices& services) {
    OwnerViewOf(effectStateSource, services);
}

// A derived class names its registered base and lists just the members it adds, which is why
// `VFXMB_BindToSubRootPlayerView` lists none.
void RegisterUnitBehaviours(TypeRegistry& types) {
    using Bind = VFXMB_BindToPlayerView;
    types.Class<Bind, Component>("VFXMB_BindToPlayerView")
        .Member<&Bind::DestroyDelay>("DestroyDelay")
        .Member<&Bind::AdditionalDelayForAfterEffect>("AdditionalDelayForAfterEffect")
        .Member<&Bind::KeepVertical>("KeepVertical")
        .Member<&Bind::NeedShowExplosionRadiusOnFinish>("NeedShowExplosionRadiusOnFinish")
        .Member<&Bind::SoundFX>("SoundFX")
        .Member<&Bind::VFXExplosionRadiusPrototype>("VFXExplosionRadiusPrototype")
        .Member<&Bind::VFXExplosionRadius>("VFXExplosionRadius");
    types.Class<VFXMB_BindToSubRootPlayerView, Bind>("VFXMB_BindToSubRootPlayerView");

    types.Class<VFXMB_SphericFX, Component>("VFXMB_SphericFX")
        .Member<&VFXMB_SphericFX::placeShift>("placeShift")
        .Member<&VFXMB_SphericFX::DestroyDelay>("DestroyDelay")
        .Member<&VFXMB_SphericFX::SoundFX>("SoundFX");

    using Pet = VFXMB_BindPetToPlayerView;
    types.Class<Pet, Component>("VFXMB_BindPetToPlayerView")
        .Member<&Pet::DestroyDelay>("DestroyDelay")
        .Member<&Pet::AdditionalDelayForAfterEffect>("AdditionalDelayForAfterEffect")
        .Member<&Pet::PetPrototype>("PetPrototype")
        .Member<&Pet::PetAppearanceFXPrototype>("PetAppearanceFXPrototype")
        .Member<&Pet::PetDisappearFXPrototype>("PetDisappearFXPrototype");

    using Status = VFXMB_BindStatusToPlayerView;
    types.Class<Status, Component>("VFXMB_BindStatusToPlayerView")
        .Member<&Status::DestroyDelay>("DestroyDelay")
        .Member<&Status::AdditionalDelayForAfterEffect>("AdditionalDelayForAfterEffect")
        .Member<&Status::StatusPrototype>("StatusPrototype")
        .Member<&Status::StatusAppearanceFXPrototype>("StatusAppearanceFXPrototype")
        .Member<&Status::StatusDisappearFXPrototype>("StatusDisappearFXPrototype");

    types.Class<VFXMB_Explode, Component>("VFXMB_Explode")
        .Member<&VFXMB_Explode::DestroyDelay>("DestroyDelay")
        .Member<&VFXMB_Explode::templateExplode>("templateExplode")
        .Member<&VFXMB_Explode::VFXExplosionRadiusPrototype>("VFXExplosionRadiusPrototype")
        .Member<&VFXMB_Explode::VFXExplosionRadius>("VFXExplosionRadius");
    types.Class<VFXMB_MineExplode, VFXMB_Explode>("VFXMB_MineExplode")
        .Member<&VFXMB_MineExplode::SoundFX>("SoundFX");
    types.Class<VFXMB_PlanarShift, Component>("VFXMB_PlanarShift")
        .Member<&VFXMB_PlanarShift::TransparencyValue>("TransparencyValue");
}

}  // namespace Tav::Kel
