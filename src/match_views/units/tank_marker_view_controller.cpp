/*
 * Switches the optional parts of a unit's ground mark on and off, so that templates lacking them
 * still work.
 */
#include "match_views/units/tank_marker_view_controller.h"

#include "engine/scene/transform.h"

namespace Tav::Kel {

void TankMarkerViewController::SetForward(Vector3 forward) {
    transform().SetForward(forward);
}

void TankMarkerViewController::SetSimple(bool simple) {
    // Leaves before either node changes, so a lone one keeps its current state.
    if (!sceneNodeCommon || !sceneNodeSimple) return;
    sceneNodeCommon->SetActive(!simple);
    sceneNodeSimple->SetActive(simple);
}

void TankMarkerViewController::SetPowered(bool powered) {
    if (sceneNodeVfxPowered) sceneNodeVfxPowered->SetActive(powered);
}

}  // namespace Tav::Kel
