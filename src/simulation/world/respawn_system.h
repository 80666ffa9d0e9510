// Counts lost lives, destroys a unit that has none left, and brings units back when their respawn or revive
// is due. It goes by the frame's clock time, not the step's, and by whole seconds of the track's times.
#pragma once

#include "foundation/math/uvector3.h"
#include "simulation/world/simulator.h"

namespace Tav::Kel {

class Simulator_Respawn : public ISimulator {
public:
    explicit Simulator_Respawn(bool playerLosesSupplyAfterDead)
        : playerLosesSupplyAfterDead_(playerLosesSupplyAfterDead) {}

    void Simulate(World& world, float dt) override;

    /// Of all teams' spawn points, the first with the largest sum of distances to the running opponents.
    static UVector3 FindRespawnPosForPlayer(const Player& player);

private:
    void LoseLife(Player& unit) const;

    bool playerLosesSupplyAfterDead_;
};

}  // namespace Tav::Kel
