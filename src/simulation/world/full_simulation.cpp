/*
 * Registers the recipes for the parts of a match simulation in a container scope, then resolves
 * from that scope the handful of objects a caller needs. Match parameters, road graph, vehicle
 * data and seams go in as plain values; the path manager, world factory, AI and step systems are
 * built on top of them. Recipes ask the scope for what they depend on, so parts such as the path
 * manager are shared between the worlds, the bots and the caller. The scope stays open after
 * creation and is closed by `Dispose`.
 */
#include "simulation/world/full_simulation.h"

#include "foundation/di/container.h"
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
namespace {

// Registration and opening have to use the same key, or the opened scope would not be the one that
// was configured.
constexpr const char* scopeKey = "Simulation";

/// One `T` per scope, made from its resolved dependencies and then the given arguments.
template <class T, class... Dependencies, class... Arguments>
void RegisterShared(IScopeConfiguration& configuration, Arguments... arguments) {
    // The arguments are captured by value because the recipe runs after this function has
    // returned. `Dependencies` are named by the caller and resolved from the scope, while
    // `Arguments` are deduced and passed on as they are.
    configuration.Register<T>([=](IScope& scope) { return scope.Create<T, Dependencies...>(arguments...); })
        .ReuseScope();
}

Ptr<const LevelManager> ResolveLevelManager(IScope& scope) {
    const Ptr<IPathManager> pathManager = scope.Resolve<IPathManager>();
    // Points at the level manager but shares ownership of the path manager it belongs to, so
    // whoever holds the result keeps both alive.
    return {pathManager, &pathManager->levelManager()};
}

Ptr<WorldSimulation> MakeWorldSimulation(IScope& scope) {
    // Designated initialisers must follow the order in which `StepSystems` declares its fields, so
    // a new system has to be inserted here at its declared place.
    return Make<WorldSimulation>(scope.Resolve<WorldFactory>(),
                                 StepSystems{.initialPerks = scope.Resolve<Simulator_InitialPerks>(),
                                             .initCommands = scope.Resolve<Simulator_InitCommands>(),
                                             .events = scope.Resolve<Simulator_Events>(),
                                             .spawn = scope.Resolve<Simulator_Spawn>(),
                                             .respawn = scope.Resolve<Simulator_Respawn>(),
                                             .stats = scope.Resolve<Simulator_Stats>(),
                                             .selectTarget = scope.Resolve<Simulator_SelectTarget>(),
                                             .actionsSync = scope.Resolve<Simulator_ActionsSync>(),
                                             .energy = scope.Resolve<Simulator_Energy>(),
                                             .pets = scope.Resolve<Simulator_Pets>(),
                                             .effects = scope.Resolve<Simulator_Effects>(),
                                             .ai = scope.Resolve<Simulator_AI>(),
                                             .supplyDrop = scope.Resolve<Simulator_SupplyDrop>(),
                                             .stars = scope.Resolve<Simulator_Stars>()});
}

WorldFactory MakeWorldFactory(IScope& scope) {
    // The captures are resolved once, when the factory is made. Each call then builds another
    // `World` around the state and standings it is given, with the same path manager, track and
    // seams.
    return [pathManager = scope.Resolve<IPathManager>(),
            trackRef = scope.Resolve<SimulationParameters>().trackRef,
            seams = scope.Resolve<SimulationSeams>()](const auto& worldState, const auto& raceStandings) {
        return Make<World>(worldState, raceStandings, pathManager, trackRef, seams);
    };
}

WorldEffectSimulatorResolver MakeEffectSimulatorResolver(IScope& scope) {
    // Without `-> auto&` the lambda would deduce a value and try to copy the simulator. Capturing
    // the table keeps it alive for as long as the resolver is held.
    return [table = scope.Resolve<WorldEffectSimulatorRegistration>()](const IEffectState& effect) -> auto& {
        return table->EffectSimulatorResolve(effect);
    };
}

Ptr<IAIManager> MakeAIManager(IScope& scope) {
    // The level manager is resolved once, with the manager; the inner lambda runs per preset and
    // gives every bot that same level.
    return Make<AIManager>([level = ResolveLevelManager(scope)](const AIBotPreset& preset) {
        return Make<AIPlayer>(preset, level);
    });
}

Ptr<Simulator_AI> MakeAISystem(IScope& scope) {
    constexpr bool thinksOncePerFrame = true;
    // The list of bots is fetched from the manager on each call, not captured here, so the system
    // works on the manager's current list.
    return Make<Simulator_AI>(
        [manager = scope.Resolve<IAIManager>()]() -> auto& { return manager->GetLocalControlledAIPlayers(); },
        thinksOncePerFrame);
}

void RegisterSystems(IScopeConfiguration& scope, const SimulationParameters& parameters) {
    RegisterShared<Simulator_InitialPerks>(scope, parameters.players);
    RegisterShared<Simulator_InitCommands>(scope);
    RegisterShared<Simulator_Events>(scope);
    RegisterShared<Simulator_Spawn>(scope);
    // The same flag goes to `Simulator_SupplyDrop` below; the two systems must agree on it, so
    // change both together.
    RegisterShared<Simulator_Respawn>(scope, parameters.spawnSupplyAfterPlayerDeath);
    RegisterShared<Simulator_Stats>(scope);
    RegisterShared<Simulator_SelectTarget>(scope);
    RegisterShared<Simulator_ActionsSync, TanksData>(scope);
    RegisterShared<Simulator_Energy>(scope);
    RegisterShared<Simulator_Pets, TanksData>(scope);
    RegisterShared<Simulator_Effects, WorldEffectSimulatorResolver>(scope, parameters.simulationMode);
    scope.Register<Simulator_AI>(&MakeAISystem).ReuseScope();
    RegisterShared<Simulator_SupplyDrop>(scope, parameters.spawnSupplyAfterPlayerDeath);
    RegisterShared<Simulator_Stars>(scope);
}

}  // namespace

void SimulationRegistrator::RegisterSimulation(IScopeConfiguration& simulationScope,
                                               const SimulationParameters& simParameters,
                                               const RoadGraph& roadGraph, Ptr<TanksData> tanksData,
                                               const SimulationSeams& seams) {
    IScopeConfiguration& scope = simulationScope;
    // The parameters of this function are references, and `[=]` copies the objects behind them.
    // The recipes can therefore run after the caller's originals are gone.
    scope.Register<SimulationParameters>([=] { return simParameters; }).ReuseScope();
    scope.Register<RoadGraph>([=] { return roadGraph; }).ReuseScope();
    scope.Register<TanksData>([=] { return tanksData; }).ReuseScope();
    scope.Register<SimulationSeams>([=] { return seams; }).ReuseScope();

    scope.Register<IPathManager>([](IScope& from) { return from.Create<PathManager, RoadGraph>(); })
        .ReuseScope();
    // Registered without `ReuseScope`, unlike its neighbours. `Create` resolves it a single time
    // and hands it to the caller.
    scope.Register<InitialWorldStateFactory>([](IScope& from) {
        return from.Create<InitialWorldStateFactory, SimulationParameters, IPathManager>();
    });
    scope.Register<WorldFactory>(&MakeWorldFactory).ReuseScope();
    scope.Register<WorldSimulation>(&MakeWorldSimulation).ReuseScope();
    scope.Register<IAIManager>(&MakeAIManager).ReuseScope();
    RegisterSystems(scope, simParameters);

    RegisterShared<EffectSimulationRules>(scope);
    RegisterShared<WorldEffectSimulatorRegistration, EffectSimulationRules>(scope);
    scope.Register<WorldEffectSimulatorResolver>(&MakeEffectSimulatorResolver).ReuseScope();
    // The recipe returns the address of the function, not the result of a call, so what is
    // resolved is itself the callable.
    scope
        .Register<AbilityApplicatorResolve>(
            [] { return &AbilityApplicatorRegistration::AbilityApplicatorResolve; })
        .ReuseScope();
}

FullSimulation FullSimulationFactory::Create(const SimulationParameters& simParameters,
                                             const RoadGraph& roadGraph, Ptr<TanksData> tanksData,
                                             const SimulationSeams& seams) {
    Container container;
    SimulationRegistrator::RegisterSimulation(container.Scope(scopeKey), simParameters, roadGraph,
                                              std::move(tanksData), seams);
    const Ptr<IScope> scope = container.OpenScope(scopeKey);
    // Stored before the first `Resolve`: if a recipe throws, `Dispose` can still close the scope.
    innerDisposable_ = scope;
    return {scope->Resolve<InitialWorldStateFactory>(), scope->Resolve<WorldSimulation>(),
            scope->Resolve<WorldFactory>(), scope->Resolve<IAIManager>(), ResolveLevelManager(*scope)};
}

void FullSimulationFactory::Dispose() {
    // The member is emptied before the scope is disposed, so a second call, even one made during
    // disposal, finds null and does nothing.
    if (const Disposable scope = std::exchange(innerDisposable_, nullptr)) scope->Dispose();
}

}  // namespace Tav::Kel
