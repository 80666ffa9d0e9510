// Turns the description of a match into its first state. Equal arguments give equal states.
#pragma once

#include <cstdint>
#include <vector>

#include "content/fwd.h"
#include "simulation/world/simulation_parameters.h"
#include "simulation/world/world_state.h"

namespace Tav::Kel {

class IPathManager;

class InitialWorldStateFactory : public virtual Object {
public:
    struct SpawnPointData {
        UVector3 spawnPoint;
        UVector3 directionOnSpawn;
    };

    InitialWorldStateFactory(SimulationParameters simulationParameters, Ptr<const IPathManager> pathManager);

    /// `creationTimestamp` is also the base of the match's random seeds. `randomSeed` and the tutorial step
    /// leave the state as it is.
    Ptr<WorldState> Create(int32_t creationTimestamp, int selfIndex, int32_t randomSeed,
                           const TutorialGameplayStepRef* tutorialGameplayStepRef) const;

    /// A unit with one life and an empty deck; participants and spawned units both start as this.
    static Ptr<PlayerState> CreatePlayerState(int index, int teamIndex, const VehicleRef* vehicleRef,
                                              int level, UVector3 position, UVector3 lookDirection);

    /// The team's next spawn point; `spawnPointIndices` counts, per team, the points handed out so far.
    SpawnPointData GetSpawnPoint(int teamIndex, std::vector<int>& spawnPointIndices) const;

    static Ptr<SupplyPoint> GetSupplyPoint(const SimulationSupplyDropPoints& initialData);

private:
    Ptr<PlayerState> CreateParticipant(int index, int selfIndex, std::vector<int>& spawnPointIndices) const;

    SimulationParameters simulationParameters_;
    Ptr<const IPathManager> pathManager_;
};

}  // namespace Tav::Kel
