// The small systems of the step: one-time set-up, publishing events, and choosing targets.
#pragma once

#include <vector>

#include "simulation/world/simulation_parameters.h"
#include "simulation/world/simulator.h"

namespace Tav::Kel {

/// Gives each participant its starting perks, once.
class Simulator_InitialPerks : public ISimulator {
public:
    explicit Simulator_InitialPerks(std::vector<SimulationPlayerParameters> playerParameters)
        : playerParameters_(std::move(playerParameters)) {}

    void Simulate(World& world, float dt) override;

private:
    std::vector<SimulationPlayerParameters> playerParameters_;
};

/// Carries out the set-up commands and clears them.
class Simulator_InitCommands : public ISimulator {
public:
    void Simulate(World& world, float dt) override;
};

/// Publishes the events sent since its last pass, each exactly once.
class Simulator_Events : public ISimulator {
public:
    void Simulate(World& world, float dt) override;
};

/// Lets spawned units into the match when they have finished appearing.
class Simulator_Spawn : public ISimulator {
public:
    void Simulate(World& world, float dt) override;
};

/// Picks each unit's automatic target, and aims at it unless the unit's driver is aiming.
class Simulator_SelectTarget : public ISimulator {
public:
    void Simulate(World& world, float dt) override;
};

}  // namespace Tav::Kel
