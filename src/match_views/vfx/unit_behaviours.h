// Behaviours for effects that a unit carries. Their delays count whole seconds only. A node that was bound to
// a unit stays under it in the pool, until its next run binds it anew.
#pragma once

#include <map>

#include "match_views/vfx/vfx_behaviour.h"

namespace Tav::Kel {

class PlayerView;

/// Rides on the unit, and may mark a blast radius on the ground at its start or its end.
class VFXMB_BindToPlayerView : public VFXBehaviour {
public:
    float DestroyDelay = 0;
    float AdditionalDelayForAfterEffect = 0;  ///< How long the radius marker then stays.
    bool KeepVertical = false;
    bool NeedShowExplosionRadiusOnFinish = false;  ///< Unless the effect was dispelled.
    std::string SoundFX;
    Handle<SceneNode> VFXExplosionRadiusPrototype;  ///< Optional.
    float VFXExplosionRadius = 0;

    void RunFor(const EffectSource& effectStateSource, const VFXServices& services) override;
    Task<> Finish(CancellationToken token) override;

private:
    void OnUpdate() override;
    void ShowExplosionRadius(Vector3 position);

    EffectSource effectStateSource_;
    Ptr<SceneNodePool> pool_;
    PooledNode radiusMarker_;
};

/// The same, but placed and kept upright after each step instead of in each frame.
class VFXMB_BindToSubRootPlayerView final : public VFXMB_BindToPlayerView {
public:
    void RunFor(const EffectSource& effectStateSource, const VFXServices& services) override;

private:
    void OnUpdate() override {}
};

class VFXMB_SphericFX final : public VFXBehaviour {
public:
    Vector3 placeShift;  ///< Unused.
    float DestroyDelay = 0;
    std::string SoundFX;

    void RunFor(const EffectSource& effectStateSource, const VFXServices& services) override;
    Task<> Finish(CancellationToken token) override;
};

/// Puts a companion on the unit. All three templates are required; the two flourishes are not placed.
class VFXMB_BindPetToPlayerView final : public VFXBehaviour {
public:
    float DestroyDelay = 0;
    float AdditionalDelayForAfterEffect = 0;
    Handle<SceneNode> PetPrototype;
    Handle<SceneNode> PetAppearanceFXPrototype;
    Handle<SceneNode> PetDisappearFXPrototype;

    void RunFor(const EffectSource& effectStateSource, const VFXServices& services) override;
    Task<> Finish(CancellationToken token) override;

private:
    Ptr<SceneNodePool> pool_;
    PooledNode pet_;
    PooledNode appearance_;
    PooledNode disappearance_;
};

/// On a unit's view: how many effects of each status it shows.
class VFXMB_BindStatusToPlayerViewState final : public Component {
public:
    struct RefCounter {
        int refCount = 0;
    };

    Ptr<RefCounter> GetRefCounter(const std::string& name);

private:
    std::map<std::string, Ptr<RefCounter>> refCounters_;
};

/// Effects of one template that overlap on a unit show one mark, which leaves with the first of them.
class VFXMB_BindStatusToPlayerView final : public VFXBehaviour {
public:
    float DestroyDelay = 0;
    float AdditionalDelayForAfterEffect = 0;
    Handle<SceneNode> StatusPrototype;
    Handle<SceneNode> StatusAppearanceFXPrototype;  ///< Optional.
    Handle<SceneNode> StatusDisappearFXPrototype;   ///< Optional.

    void RunFor(const EffectSource& effectStateSource, const VFXServices& services) override;
    Task<> Finish(CancellationToken token) override;

private:
    Handle<PlayerView> playerView_;
    Ptr<SceneNodePool> pool_;
    Ptr<VFXMB_BindStatusToPlayerViewState::RefCounter> counter_;
    PooledNode status_;
    PooledNode appearance_;
    PooledNode disappearance_;
};

/// An explosion where the unit stands, or, with a radius and a marker for it, that marker instead.
class VFXMB_Explode : public VFXBehaviour {
public:
    float DestroyDelay = 0;
    Handle<SceneNode> templateExplode;
    Handle<SceneNode> VFXExplosionRadiusPrototype;
    float VFXExplosionRadius = 0;

    void RunFor(const EffectSource& effectStateSource, const VFXServices& services) override;
    Task<> Finish(CancellationToken token) override;

private:
    PooledNode explosion_;
    PooledNode radiusMarker_;
};

class VFXMB_MineExplode final : public VFXMB_Explode {
public:
    std::string SoundFX;

    void RunFor(const EffectSource& effectStateSource, const VFXServices& services) override;
};

/// Shows nothing; it only insists that the owner has a view.
class VFXMB_PlanarShift final : public VFXBehaviour {
public:
    float TransparencyValue = 1;  ///< Unused.

    void RunFor(const EffectSource& effectStateSource, const VFXServices& services) override;
    Task<> Finish(CancellationToken /*token*/) override { return Tasks::Completed(); }
};

void RegisterUnitBehaviours(TypeRegistry& types);

}  // namespace Tav::Kel
