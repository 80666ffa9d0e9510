/*
 * Gathers the type registrations of the engine, the game's layers and its screens into a single
 * call, which passes one registry to each of them in turn. It starts with the engine and ends with
 * the root of the application.
 */
#include "app/game.h"
#include "app/root_main.h"
#include "binding/binding_types.h"
#include "content/registration/serialization_initializer.h"
#include "engine/engine_setup.h"
#include "foundation/math/math_types.h"
#include "hud/hud_types.h"
#include "match/match_types.h"
#include "match_views/match_views_types.h"
#include "meta_screens/missions_progression/mission_flows.h"
#include "meta_screens/results/result_flows.h"
#include "meta_screens/shell_store_vehicles/shell_store_vehicles_types.h"
#include "meta_screens/starters/match_outcome.h"
#include "rendering/rendering_types.h"
#include "rules/rules_types.h"
#include "services/services_types.h"
#include "shell/shell_types.h"
#include "simulation/scene/scene_types.h"
#include "simulation/simulation_types.h"
#include "widgets/widget_types.h"

namespace Tav::Kel {

// Game calls this before its engine is constructed, so the types are known by the time the start
// scene is loaded. Each Game in a process passes the same global registry, so every function
// called here must bear being run again. A new group of types needs its call here to become known
// to the game.
void RegisterGameTypes(TypeRegistry& types) {
    RegisterEngineTypes(types);
    RegisterEngineLessTypes(types);
    RegisterContentTypes(types);
    RegisterSimulationTypes(types);
    RegisterSimulationSceneTypes(types);
    RegisterServicesTypes(types);
    RegisterRulesTypes(types);
    RegisterBindingTypes(types);
    RegisterWidgetTypes(types);
    RegisterRenderingTypes(types);
    RegisterShellTypes(types);
    RegisterMatchTypes(types);
    RegisterMatchViewsTypes(types);
    RegisterHudTypes(types);
    RegisterShellStoreVehiclesTypes(types);
    RegisterMissionScreenTypes(types);
    RegisterResultTypes(types);
    RegisterLastGameProgressState(types);
    RegisterRootMain(types);
}

}  // namespace Tav::Kel
