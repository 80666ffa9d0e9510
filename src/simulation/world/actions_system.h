// Launches the shots that casts have queued and moves the units, sliding them along obstacles.
#pragma once

#include "simulation/world/simulator.h"
#include "simulation/world/tanks_data.h"

namespace Tav::Kel {

struct LaunchProjectileCommand;

class Simulator_ActionsSync : public ISimulator {
public:
    explicit Simulator_ActionsSync(Ptr<const TanksData> tanksData) : tanksData_(std::move(tanksData)) {}

    void Simulate(World& world, float dt) override;

    static void ProcessMovableSimulation(const World& world, float dt, Player& player);
    /// Whether the cube of that half size around `nextPos` overlaps the bounding box of any obstacle.
    static bool TestIntersection(const World& world, UVector3 nextPos, float radius);

private:
    void Launch(World& world, Player& unit, const LaunchProjectileCommand& command) const;

    Ptr<const TanksData> tanksData_;
};

}  // namespace Tav::Kel
