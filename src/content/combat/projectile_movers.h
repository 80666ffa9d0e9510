// The trajectories of projectiles.
#pragma once

#include "content/record.h"

namespace Tav::Kel {

/// A record of this very class is no trajectory, and the match refuses it.
struct ProjectileMoverRef : EntityRef {
    float aiShootingRange = 0;  ///< The distance from which bots like to shoot.
};

struct StraightProjectileMoverRef : ProjectileMoverRef {
    float speed = 0;  ///< Units per second of the projectile's own clock.
    float maxDistance = 0;
};

/// A parabola from the launch point to the target.
struct ArcProjectileMoverRef : ProjectileMoverRef {
    float gravity = 0;      ///< Negative is downwards.
    float maxDistance = 0;  ///< A farther target is pulled in to this distance.

    // The apex above the higher end, for a target at the launch point and at `maxDistance`.
    float minArc = 0;
    float maxArc = 0;
};

}  // namespace Tav::Kel
