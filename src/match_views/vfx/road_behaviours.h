// Behaviours for effects that are placed on the road or move along it. No effect of an arena is, so no
// shipped template may carry them. Their delays count whole seconds only.
#pragma once

#include "engine/animation/animator.h"
#include "match_views/vfx/vfx_behaviour.h"

namespace Tav::Kel {

/// On the root of a dropped object: tells its animator how far the drop has come.
class AirDropAnimator final : public Component {
public:
    Handle<Animator> animator;
    std::string dropProgressParamName = "progress";
    std::string hasDroppedParamName = "hasDropped";

    void SetDropProgress(float value);
};

/// Drops an object onto a point beside the road.
class VFXMB_AirDrop final : public VFXBehaviour {
public:
    float dropTime = 0;
    Handle<SceneNode> dropPrototype;
    Vector3 startPointOffset;
    Vector3 endPointOffset;
    AnimationCurve motionCurve = AnimationCurve::Constant(0);
    float destroyDelay = 0;
    float depth = -1;  ///< Across the road: -1 is its left edge and 1 its right.

    void RunFor(const EffectSource& effectStateSource, const VFXServices& services) override;
    Task<> Finish(CancellationToken token) override;

private:
    Routine Drop(Handle<SceneNode> drop, Vector3 startPoint, Vector3 endPoint);

    PooledNode drop_;
};

class VFXMB_SimplePlaceOnRoad final : public VFXBehaviour {
public:
    Vector3 AnimationForwardOrientation{-1, 0, 0};
    Vector3 PlacePointOffset;
    float depth = -1;           ///< As in `VFXMB_AirDrop`.
    Handle<Animator> animator;  ///< Unused.
    float DestroyDelay = 0;

    void RunFor(const EffectSource& effectStateSource, const VFXServices& services) override;
    Task<> Finish(CancellationToken token) override { return WaitWholeSeconds(DestroyDelay, token); }
};

/// Emits for as long as an effect moves along the road.
class VFXMB_RunChick final : public VFXBehaviour {
public:
    float DestroyDelay = 0;
    Handle<Animator> animator;  ///< Unused.

    void RunFor(const EffectSource& effectStateSource, const VFXServices& services) override;
    Task<> Finish(CancellationToken token) override;
};

void RegisterRoadBehaviours(TypeRegistry& types);

}  // namespace Tav::Kel
