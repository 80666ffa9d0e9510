// The tuning of the touch controls.
#pragma once

#include "content/record.h"

namespace Tav::Kel {

struct HUDConfigRef : EntityRef {
    float clickTimeThreshold = 0;   ///< A touch no longer than this is a tap.
    float sensitivityTouchPad = 0;  ///< A pad's output for a finger movement of 1000 local units.
    float moveMarkerRadius = 0;     ///< Distance of the heading marker, beyond the vehicle's radius.

    // How long after the finger leaves a pad its hint comes back.
    float moveHintDelay = 0;
    float shootTapHintDelay = 0;
    float shootDragHintDelay = 0;
    float shootDragOverTapHintDelay = 0;

    // Unused.
    float horizontalAimScrollPercent = 0;
    float horizontalAimScrollSpeed = 0;
    float verticalAimScrollPercent = 0;
    float verticalAimScrollSpeed = 0;
    float tutorialDistanceToMove = 0;
};

}  // namespace Tav::Kel
