// Parabolic flights that arrive exactly at their target. Gravity is signed: a negative one pulls down.
#pragma once

#include "foundation/math/uvector3.h"

namespace Tav::Kel {

struct LaunchData {
    UVector3 launchPos;
    UVector3 launchVelocity;
    float arrivalTime = 0;
    float gravity = 0;
};

namespace Ballistics {

/// The apex lies `minArcHeight` above the higher of the two points. A positive gravity or a negative height
/// gives no valid arc; zero gravity gives a flight that stays at its start.
LaunchData CalculatePath(UVector3 from, UVector3 to, float minArcHeight, float gravity);

/// The parabola goes on beyond the arrival time.
UVector3 GetPositionAlongPath(const LaunchData& launchData, float time);

}  // namespace Ballistics
}  // namespace Tav::Kel
