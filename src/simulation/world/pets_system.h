// Pets follow their owner, grant it a passive perk, and cast at a fixed interval. A pet is frozen while its
// owner is not running.
#pragma once

#include "simulation/world/simulator.h"
#include "simulation/world/tanks_data.h"

namespace Tav::Kel {

class Simulator_Pets : public ISimulator {
public:
    explicit Simulator_Pets(Ptr<const TanksData> tanksData) : tanksData_(std::move(tanksData)) {}

    void Simulate(World& world, float dt) override;

    /// The perk's effects carry the pet's id as their ability id, by which `OnPetRemoved` ends them.
    static void OnPetAdded(World& world, int petId);
    static void OnPetRemoved(World& world, int petId);
    static void SimulatePetMovement(const World& world, PetState& pet, float dt);
    void SimulatePetActions(World& world, PetState& pet) const;

private:
    Ptr<const TanksData> tanksData_;
};

}  // namespace Tav::Kel
