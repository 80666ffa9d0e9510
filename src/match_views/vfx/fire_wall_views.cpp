/*
 * Holds a fire animation still so that its owner can move it by setting the time, and switches the
 * ground plane between two looks.
 */
#include "match_views/vfx/fire_wall_views.h"

#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

void FireWallPart::Dispose() {
    if (!isDestroyed()) Destroy(&sceneNode());
}

void FireWallView::OnStart() {
    // Playing at speed 0 keeps the clip applied but unmoving, so that SetTime decides the pose.
    fireAnim->Play();
    wallState().time = 0;
    wallState().speed = 0;
}

// Searches by clip name on each call, so a renamed clip makes OnStart, time and SetTime throw.
AnimationState& FireWallView::wallState() const {
    for (AnimationState& state : fireAnim->states()) {
        if (state.clip()->name == "anim_fire_wall") return state;
    }
    throw KeyNotFoundException("A fire wall needs the clip 'anim_fire_wall'");
}

void FireWallPlaneView::SetHighlighted(bool value) {
    highlightedObject->SetActive(value);
    normalObject->SetActive(!value);
}

void RegisterFireWallViews(TypeRegistry& types) {
    types.Class<FireWallView, Component>("FireWallView").Member<&FireWallView::fireAnim>("fireAnim");
    types.Class<FireWallPlaneView, Component>("FireWallPlaneView")
        .Member<&FireWallPlaneView::normalObject>("normalObject")
        .Member<&FireWallPlaneView::highlightedObject>("highlightedObject")
        .Member<&FireWallPlaneView::AlphaAnimator>("AlphaAnimator");
}

}  // namespace Tav::Kel
