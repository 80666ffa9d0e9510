/*
 * Solves an arc for its launch velocity and flight time from the height it must reach, then
 * evaluates the position at a given time.
 */
#include "simulation/paths/ballistics.h"

#include <limits>

namespace Tav::Kel::Ballistics {

LaunchData CalculatePath(UVector3 from, UVector3 to, float minArcHeight, float gravity) {
    const float climb = to.y - from.y;
    const float apex = from.y < to.y ? climb + minArcHeight : minArcHeight;
    // Zero gravity makes both times 0 here instead of dividing by zero.
    const float inverseGravity =
        UMathf::Abs(gravity) > std::numeric_limits<float>::denorm_min() ? 1 / gravity : 0;
    // On level ground with an arc height of 5 and a gravity of -10, rise and fall take 1 each and
    // the upward speed is 10.
    const float riseTime = UMathf::Sqrt(apex * -2 * inverseGravity);
    const float fallTime = UMathf::Sqrt((climb - apex) * 2 * inverseGravity);
    const float flightTime = riseTime + fallTime;

    const UVector3 horizontal =
        flightTime > 0 ? UVector3(to.x - from.x, 0, to.z - from.z) / flightTime : UVector3::zero;
    const UVector3 vertical = UVector3::up * UMathf::Sqrt(gravity * -2 * apex) * -UMathf::Sign(gravity);
    return {from, horizontal + vertical, flightTime, gravity};
}

UVector3 GetPositionAlongPath(const LaunchData& launchData, float time) {
    return launchData.launchPos + launchData.launchVelocity * time +
           UVector3::up * launchData.gravity * time * time * 0.5f;
}

}  // namespace Tav::Kel::Ballistics
