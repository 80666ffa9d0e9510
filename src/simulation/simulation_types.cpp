/*
 * Gathers the registration functions of the simulation's parts into one call, which runs them one
 * after another on the same registry.
 */
#include "simulation/simulation_types.h"

#include "simulation/ai/ai_settings.h"
#include "simulation/paths/road_graph.h"
#include "simulation/sync/sync_commands.h"
#include "simulation/world/state_types.h"

namespace Tav::Kel {

void RegisterSimulationTypes(TypeRegistry& types) {
    RegisterPathTypes(types);
    RegisterWorldTypes(types);
    RegisterEffectTypes(types);
    RegisterAITypes(types);
    RegisterNetworkStates(types);
    RegisterSyncCommands(types);
}

}  // namespace Tav::Kel
