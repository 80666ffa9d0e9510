/*
 * Places effects relative to the road. RoadsideOf turns an effect's path coordinates and a
 * sideways depth into a point and a road direction, which the air drop and the simple placement
 * read once in RunFor. The drop then runs as a frame-by-frame routine on a pooled node, passing
 * its progress to the animators on it, until Finish stops it and returns the node after the delay.
 */
#include "match_views/vfx/road_behaviours.h"

#include "engine/system/time.h"
#include "foundation/math/conversions.h"
#include "runtime/reflection/type_registry.h"
#include "runtime/tasks/routine.h"
#include "simulation/effects/effect_markers.h"
#include "simulation/paths/path_manager.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

constexpr float ROAD_WIDTH = 3;

struct Roadside {
    Vector3 point;
    Vector3 roadDirection;
};

Roadside RoadsideOf(const EffectSource& source, const VFXServices& services, float depth) {
    const PathCoordinates coordinates = Cast<IEffectPlacedOnRoad>(source.Value())->pathCoordinates();
    const RoadPoint road = services.worldSource.Value()->pathManager().GetPosition(coordinates);
    const Vector3 direction = ToEngine(road.direction);
    // For a road along +z the cross product points to +x, and half the width makes it 1.5 long.
    // Depth -1 thus lands 1.5 to the left, 0 on the centre line and 1 on the right edge.
    // Normalising matters on slopes, where the product is shorter than 1.
    const Vector3 toRightEdge = Vector3::Cross(Vector3::up, direction).normalized() * (ROAD_WIDTH / 2);
    return {ToEngine(road.position) + toRightEdge * depth, direction};
}

}  // namespace

void AirDropAnimator::SetDropProgress(float value) {
    animator->SetFloat(dropProgressParamName, value);
    // Depends on the progress value and not on elapsed time, so a motion curve that stays below 1
    // never sets the flag.
    animator->SetBool(hasDroppedParamName, value >= 1);
}

void VFXMB_AirDrop::RunFor(const EffectSource& effectStateSource, const VFXServices& services) {
    const Roadside base = RoadsideOf(effectStateSource, services, depth);
    SceneNode& drop = drop_.Take(services.sceneNodePool, dropPrototype);
    // Stands the object at a right angle to the road: a road along +z gives straight up, and one
    // climbing along z tilts it back.
    drop.transform().SetUp(Vector3::Cross(Vector3::left, base.roadDirection));
    StartRoutine(Drop(&drop, base.point + startPointOffset, base.point + endPointOffset));
}

Routine VFXMB_AirDrop::Drop(Handle<SceneNode> drop, Vector3 startPoint, Vector3 endPoint) {
    // Starts one frame below zero because the loop adds the frame time first, so the first pass
    // shows the start point at time 0.
    float elapsed = -Time::deltaTime();
    // Tested before the time is added, so the last pass reaches or passes the end: a drop time of
    // 1 with frames of 0.4 gives 0, 0.4, 0.8 and 1.2.
    while (elapsed <= dropTime) {
        elapsed += Time::deltaTime();
        // A drop time of 0 goes straight to the curve's end instead of dividing by zero. The clamp
        // acts on the curve's result, so overshoot is cut off.
        const float progress = Mathf::Clamp01(motionCurve.Evaluate(dropTime > 0 ? elapsed / dropTime : 1));
        drop->transform().SetPosition(Vector3::Lerp(startPoint, endPoint, progress));
        for (AirDropAnimator* animator : drop->GetComponents<AirDropAnimator>()) {
            animator->SetDropProgress(progress);
        }
        co_yield WaitFrame{};
    }
}

Task<> VFXMB_AirDrop::Finish(CancellationToken token) {
    // The routine holds the node, so it must stop before the node is returned. A drop cut short
    // hangs where it is during the delay.
    StopAllRoutines();
    co_await WaitWholeSeconds(destroyDelay, token);
    drop_.Return();
}

void VFXMB_SimplePlaceOnRoad::RunFor(const EffectSource& effectStateSource, const VFXServices& services) {
    const Roadside base = RoadsideOf(effectStateSource, services, depth);
    transform().SetForward(AnimationForwardOrientation);
    transform().SetPosition(base.point + PlacePointOffset);
}

void VFXMB_RunChick::RunFor(const EffectSource& effectStateSource, const VFXServices& /*services*/) {
    StartEmitting(sceneNode());
    Follow(effectStateSource, [](const IEffectState& effect) { StateAs<IEffectOnRoad>(effect); });
}

Task<> VFXMB_RunChick::Finish(CancellationToken token) {
    StopFollowing();
    return WaitWholeSeconds(DestroyDelay, token);
}

void RegisterRoadBehaviours(TypeRegistry& types) {
    // The strings keep each class's own spelling: destroyDelay for the air drop, DestroyDelay for
    // the other two.
    types.Class<AirDropAnimator, Component>("AirDropAnimator")
        .Member<&AirDropAnimator::animator>("animator")
        .Member<&AirDropAnimator::dropProgressParamName>("dropProgressParamName")
        .Member<&AirDropAnimator::hasDroppedParamName>("hasDroppedParamName");
    types.Class<VFXMB_AirDrop, Component>("VFXMB_AirDrop")
        .Member<&VFXMB_AirDrop::dropTime>("dropTime")
        .Member<&VFXMB_AirDrop::dropPrototype>("dropPrototype")
        .Member<&VFXMB_AirDrop::startPointOffset>("startPointOffset")
        .Member<&VFXMB_AirDrop::endPointOffset>("endPointOffset")
        .Member<&VFXMB_AirDrop::motionCurve>("motionCurve")
        .Member<&VFXMB_AirDrop::destroyDelay>("destroyDelay")
        .Member<&VFXMB_AirDrop::depth>("depth");

    using Place = VFXMB_SimplePlaceOnRoad;
    types.Class<Place, Component>("VFXMB_SimplePlaceOnRoad")
        .Member<&Place::AnimationForwardOrientation>("AnimationForwardOrientation")
        .Member<&Place::PlacePointOffset>("PlacePointOffset")
        .Member<&Place::depth>("depth")
        .Member<&Place::animator>("animator")
        .Member<&Place::DestroyDelay>("DestroyDelay");
    types.Class<VFXMB_RunChick, Component>("VFXMB_RunChick")
        .Member<&VFXMB_RunChick::DestroyDelay>("DestroyDelay")
        .Member<&VFXMB_RunChick::animator>("animator");
}

}  // namespace Tav::Kel
