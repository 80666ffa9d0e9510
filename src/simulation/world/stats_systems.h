// Keeps each unit's numbers current. Effects change a unit only through these recomputations, so the base
// values return by themselves in the step after an effect ends.
#pragma once

#include "simulation/world/simulator.h"

namespace Tav::Kel {

/// Units that are not running keep the values they last had.
class Simulator_Stats : public ISimulator {
public:
    void Simulate(World& world, float dt) override;
};

/// Regenerates energy, whatever the unit's activity.
class Simulator_Energy : public ISimulator {
public:
    void Simulate(World& world, float dt) override;
};

}  // namespace Tav::Kel
