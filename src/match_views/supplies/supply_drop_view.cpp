/*
 * Places supply drops, either directly at the landing point or along a curve that is timed from
 * Appear.
 */
#include "match_views/supplies/supply_drop_view.h"

#include "engine/scene/transform.h"
#include "engine/system/time.h"

namespace Tav::Kel {

void AnimatorSupplyDropView::SetPositions(Vector3 /*fromPos*/, Vector3 toPos) {
    transform().SetPosition(toPos);
}

void OnDeathSupplyDropView::SetPositions(Vector3 fromPos, Vector3 toPos) {
    fromPos_ = fromPos;
    toPos_ = toPos;
}

void OnDeathSupplyDropView::Appear() {
    appearTime_ = Time::time();
    animator->SetTrigger("appear");
    Place();  // This frame's update is past.
}

void OnDeathSupplyDropView::PickedUp() {
    throw NotSupportedException("OnDeathSupplyDropView cannot show a star");
}

void OnDeathSupplyDropView::OnUpdate() {
    Place();
}

void OnDeathSupplyDropView::Place() {
    // With an animDuration of 2 and 0.5 seconds since Appear, t is 0.25, and after 2 seconds it
    // stays 1. A duration of zero skips the division and gives 1.
    const float t = animDuration > 0 ? Mathf::Clamp01((Time::time() - appearTime_) / animDuration) : 1;
    transform().SetPosition(Vector3::Lerp(fromPos_, toPos_, animCurve.Evaluate(t)));
}

}  // namespace Tav::Kel
