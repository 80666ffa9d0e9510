// Runs what participants collect by driving over it. Spawned units neither pick up nor drop anything.
#pragma once

#include <optional>
#include <vector>

#include "simulation/world/simulator.h"
#include "simulation/world/supplies.h"

namespace Tav::Kel {

/// Drops supplies on a timer and for lost lives, and hands them out. A drop leaves only by being picked up,
/// and everybody who reaches it in the same step gets it.
class Simulator_SupplyDrop : public ISimulator {
public:
    explicit Simulator_SupplyDrop(bool playerLosesSupplyAfterDead)
        : playerLosesSupplyAfterDead_(playerLosesSupplyAfterDead) {}

    void Simulate(World& world, float dt) override;

    static void TryDropNextSupply(World& world);
    /// A supply and a free point of its group, each drawn by weight; nothing when no supply has such a point.
    static std::optional<SupplyDropInfo> GetNextDrop(const World& world, int seed);
    /// Leaves one random supply where the player lost a life.
    static void SpawnDropOnRespawn(World& world, const Player& player);
    /// Scatters the supplies evenly around the player, short of any obstacle.
    static void SpawnDropOnDeath(World& world, const Player& player,
                                 const std::vector<const SupplyRef*>& supplyList);

private:
    bool playerLosesSupplyAfterDead_;
};

/// Lets mission stars appear, be collected and expire, all only while the user's unit is running.
class Simulator_Stars : public ISimulator {
public:
    void Simulate(World& world, float dt) override;
};

}  // namespace Tav::Kel
