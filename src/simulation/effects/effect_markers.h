// Abilities that a view may ask an effect for, and that none of today's effect states has.
#pragma once

#include "simulation/paths/branch_selectors.h"

namespace Tav::Kel {

struct IEffectPlacedOnRoad {
    virtual ~IEffectPlacedOnRoad() = default;
    virtual PathCoordinates pathCoordinates() const = 0;
};

struct IEffectOnRoad {
    virtual ~IEffectOnRoad() = default;
    virtual float midPoint() const = 0;
    virtual const IBranchSelector* branchSelector() const = 0;
};

struct IEffectLinkTwoPlayers {
    virtual ~IEffectLinkTwoPlayers() = default;
    virtual int fromPlayerIndex() const = 0;
    virtual int toPlayerIndex() const = 0;
};

struct IFollowTargetEffect {
    virtual ~IFollowTargetEffect() = default;
    virtual int currentTargetIndex() const = 0;
};

struct IPeriodicEffect {
    virtual ~IPeriodicEffect() = default;
    virtual float periodDuration() const = 0;
    virtual int GetLastTarget() const = 0;
};

struct EffectDescriptor {
    float radius = 0;
};

}  // namespace Tav::Kel
