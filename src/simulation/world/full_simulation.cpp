#include "simulation/world/full_simulation.h"

#include "simulation/ai/ai_manager.h"
#include "simulation/effects/effect_system.h"
#include "simulation/paths/path_manager.h"
#include "simulation/world/actions_system.h"
#include "simulation/world/bookkeeping_systems.h"
#include "simulation/world/pets_system.h"
#include "simulation/world/pickup_systems.h"
#include "simulation/world/respawn_system.h"
#include "simulation/world/stats_systems.h"
#include "simulation/world/world.h"

namespace Tav::Kel {

FullSimulation FullSimulationFactory::Create(const SimulationParameters& simParameters,
                                             const RoadGraph& roadGraph, Ptr<TanksData> tanksData,
                                             const SimulationSeams& seams) {
    const auto paths = Make<PathManager>(roadGraph);
    const Ptr<const LevelManager> level(paths, &paths->levelManager());
    const auto bots =
        Make<AIManager>([level](const AIBotPreset& preset) { return Make<AIPlayer>(preset, level); });
    const auto table = Make<WorldEffectSimulatorRegistration>(Make<EffectSimulationRules>());
    const WorldFactory worldFactory = [paths, seams, track = simParameters.trackRef](auto& state,
                                                                                     auto& standings) {
        return Make<World>(state, standings, paths, track, seams);
    };
    const StepSystems systems{
        Make<Simulator_InitialPerks>(simParameters.players),
        Make<Simulator_InitCommands>(),
        Make<Simulator_Events>(),
        Make<Simulator_Spawn>(),
        Make<Simulator_Respawn>(simParameters.spawnSupplyAfterPlayerDeath),
        Make<Simulator_Stats>(),
        Make<Simulator_SelectTarget>(),
        Make<Simulator_ActionsSync>(tanksData),
        Make<Simulator_Energy>(),
        Make<Simulator_Pets>(tanksData),
        Make<Simulator_Effects>(
            [table](const IEffectState& effect) -> auto& { return table->EffectSimulatorResolve(effect); },
            simParameters.simulationMode),
        Make<Simulator_AI>([bots]() -> auto& { return bots->GetLocalControlledAIPlayers(); }, true),
        Make<Simulator_SupplyDrop>(simParameters.spawnSupplyAfterPlayerDeath),
        Make<Simulator_Stars>()};
    return {Make<InitialWorldStateFactory>(simParameters, paths),
            Make<WorldSimulation>(worldFactory, systems), worldFactory, bots, level};
}

void FullSimulationFactory::Dispose() {
    if (const Disposable scope = std::exchange(innerDisposable_, nullptr)) scope->Dispose();
}

}  // namespace Tav::Kel
