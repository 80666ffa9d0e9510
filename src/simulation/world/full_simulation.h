// Composes everything that simulates one match, in a container of its own.
#pragma once

#include "runtime/base/disposable.h"
#include "simulation/world/initial_world_state_factory.h"
#include "simulation/world/simulation_seams.h"
#include "simulation/world/tanks_data.h"
#include "simulation/world/world_simulation.h"

namespace Tav {
class IScopeConfiguration;
}

namespace Tav::Kel {

class IAIManager;
class LevelManager;
struct RoadGraph;

struct FullSimulation {
    Ptr<InitialWorldStateFactory> initialWorldStateFactory;
    Ptr<WorldSimulation> worldSimulation;
    WorldFactory worldFactory;  ///< Makes a new facade on every call.
    Ptr<IAIManager> aiManager;
    Ptr<const LevelManager> levelManager;
};

namespace SimulationRegistrator {

void RegisterSimulation(IScopeConfiguration& simulationScope, const SimulationParameters& simParameters,
                        const RoadGraph& roadGraph, Ptr<TanksData> tanksData, const SimulationSeams& seams);

}  // namespace SimulationRegistrator

/// Owns the scope of the simulation it created.
class FullSimulationFactory : public IDisposable {
public:
    FullSimulation Create(const SimulationParameters& simParameters, const RoadGraph& roadGraph,
                          Ptr<TanksData> tanksData, const SimulationSeams& seams = {});

    void Dispose() override;

private:
    Disposable innerDisposable_;
};

}  // namespace Tav::Kel
