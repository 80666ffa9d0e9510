// The flight plan of an arcing projectile, shared with whoever wants to foresee one.
#pragma once

#include "content/fwd.h"
#include "simulation/paths/ballistics.h"

namespace Tav::Kel {

/// A target beyond the mover's reach is pulled in along the line; the farther it is, the higher the arc.
LaunchData PlanArc(const ArcProjectileMoverRef& mover, UVector3 from, UVector3 to, float distanceCoef);

}  // namespace Tav::Kel
