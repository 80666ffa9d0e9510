/*
 * Tells the match scope how to build its objects, in three groups: the running of the play, the
 * world with its simulation, and what interrupts a match. Nothing is built here; a factory runs
 * when its type is resolved and pulls in what it needs. FullSimulation is made from the startup
 * parameters, the road graph and the tank data, and it supplies the initial state, the simulation
 * step and the AI manager. The world reaches the others through WorldStateHolder. Startup
 * parameters, scene handler and lent services must be in the scope before these factories run.
 */
#include "match/runtime/match_registrations.h"

#include <limits>

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/camera.h"
#include "engine/resources/resources.h"
#include "engine/system/debug_lines.h"
#include "engine/system/time.h"
#include "foundation/di/shared_registration.h"
#include "foundation/math/conversions.h"
#include "match/runtime/gameplay_controller.h"
#include "match/runtime/gameplay_delegates.h"
#include "match/runtime/gameplay_factory.h"
#include "match/runtime/gameplay_results.h"
#include "match/runtime/gameplay_scene_loader.h"
#include "match/runtime/play_flow.h"
#include "match/runtime/world_state_holder.h"
#include "match/runtime/world_update_loop.h"
#include "match/scripting/flow_controller.h"
#include "match/scripting/hud_contracts.h"
#include "match/scripting/tutorial_hud_controller.h"
#include "match/scripting/tutorial_message_controller.h"
#include "match/scripting/tutorial_plan.h"
#include "rules/rules/play_rules.h"
#include "rules/rules/time_contexts.h"
#include "services/analytics/game_analytics.h"
#include "services/platform/haptics.h"
#include "shell/errors/exception_processor.h"
#include "shell/persistent_settings.h"
#include "simulation/paths/path_manager.h"
#include "simulation/sync/offline_results.h"
#include "simulation/world/clock.h"
#include "simulation/world/full_simulation.h"
#include "simulation/world/randomize.h"

namespace Tav::Kel::MatchRegistrations {
namespace {

using Startup = GameplayStartupParameters;

struct SpawnSummonedUnit : Delegate<void(const SpawnUnitRequest&)> {
    using Delegate::Delegate;
};

// Lets the match clock run on the engine's time. The scale set here is the engine's own, so it
// also touches whatever else follows engine time.
class EngineTimeSource final : public IGameTimeSource {
public:
    double time() const override { return Time::timeAsDouble(); }
    float timeScale() const override { return Time::timeScale(); }
    void SetTimeScale(float timeScale) override { Time::SetTimeScale(timeScale); }
};

bool IsOffline(IScope& scope) {
    return scope.Resolve<Startup>().simulationType == SimuationType::Offline;
}

// Every pulse other than Selection becomes a heavy impact, which would include a kind added later.
// A device that cannot vibrate is passed over silently.
void Vibrate(HapticPulse pulse) {
    if (Haptics::CanVibrate()) {
        Haptics::Generate(pulse == HapticPulse::Selection ? Haptics::Kind::Selection
                                                          : Haptics::Kind::HeavyImpact);
    }
}

/// Not through the script's controller: a starting perk can summon before the script has one.
void Summon(IScope& scope, const SpawnUnitRequest& request) {
    const SimulationParameters parameters = scope.Resolve<Startup>().simulationParameters;
    // Built for this one request and dropped after it. It takes the current world and the
    // simulation's own AI manager, so both must exist before the first summon.
    FlowController controller(scope.Resolve<WorldProperty>().Value(), scope.Resolve<IReference>(),
                              scope.Resolve<FullSimulation>().aiManager,
                              PlayFlow::LoadDefaultBotPreset(parameters), parameters);
    controller.SpawnUnit(request.delay, Cast<UnitDataHolder>(request.unitData)->data, request.desiredLevel,
                         request.teamIndex, request.tag, ToEngine(request.position),
                         ToEngine(request.direction), request.statsCoeff);
}

FullSimulation CreateSimulation(IScope& scope) {
    // The calls that the simulation makes out to the engine and the match. The spawnUnit seam ends
    // in Summon, which resolves the very FullSimulation that is being made here. As a delegate it
    // puts that lookup off until a unit is summoned, so nothing may be summoned before Create has
    // returned.
    const SimulationSeams seams{
        .vibrate = &Vibrate,
        .loadUnitData = [](const std::string& path) { return Resources::Load<UnitDataHolder>(path); },
        .spawnUnit = scope.Resolve<SpawnSummonedUnit>(),
    };
    return scope.Resolve<FullSimulationFactory>()->Create(scope.Resolve<Startup>().simulationParameters,
                                                          scope.Resolve<RoadGraph>(),
                                                          scope.Resolve<TanksData>(), seams);
}

Ptr<WorldStateHolder> CreateInitialWorld(IScope& scope) {
    const int32_t now = scope.Resolve<IClock>()->currentTimeMS();
    // Both limits are constant, so the clock's reading is the only argument that varies between
    // matches. The state factory below gets the same reading.
    const int32_t randomSeed =
        HelperRandomize::Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), now);
    const Startup& startup = scope.Resolve<Startup>();
    const Ptr<WorldState> state = scope.Resolve<InitialWorldStateFactory>()->Create(
        now, startup.selfIndex, randomSeed, startup.tutorialGameplayRef);
    // The standings need one place per player, so the state has to be made before them.
    return Make<WorldStateHolder>(state, Make<RaceStandings>(state->players.size()),
                                  scope.Resolve<FullSimulation>().worldFactory);
}

/// The match's own road service shows its midline among the engine's debug lines.
Ptr<IPathManager> CreatePathManager(IScope& scope) {
    auto pathManager = Make<PathManager>(scope.Resolve<RoadGraph>());
    pathManager->DebugDraw(std::numeric_limits<float>::max(),
                           [](UVector3 from, UVector3 to, const Color& color, float lifetime) {
                               DebugLines::Draw(ToEngine(from), ToEngine(to), color, lifetime);
                           });
    return pathManager;
}

Ptr<IGameplayController> CreateController(IScope& scope) {
    if (!IsOffline(scope)) {
        throw NotImplementedException("Only an offline match takes commands");
    }
    // The types listed are resolved and come first in the constructor call, followed by the
    // argument given here. Together they must match the constructor's order: world, clock, AI
    // manager.
    return scope.Create<GameplayController_Offline, WorldProperty, IClock>(
        scope.Resolve<FullSimulation>().aiManager);
}

Ptr<TutorialPlanExecutor> CreatePlanExecutor(IScope& scope) {
    const TutorialGameplayStepRef* step = scope.Resolve<Startup>().tutorialGameplayRef;
    // Outside the tutorial there is no plan, so whoever resolves the executor must be ready for
    // null.
    if (!step) {
        return nullptr;
    }
    // A side effect of resolving the executor: it changes the player's settings, and nothing in
    // this function turns auto play on again.
    scope.Resolve<PersistentSettings>()->isAutoPlay.SetValue(false);
    return Make<TutorialPlanExecutor>(scope.Resolve<ITutorialPlanLoader>()->LoadGameplayPlan(step));
}

Ptr<TutorialMessageController> StartGreeting(IScope& scope) {
    const auto controller = Make<TutorialMessageController>(
        scope.Resolve<Startup>().simulationParameters, scope.Resolve<GamePlayPauseFactory>(),
        scope.Resolve<ShowGenericDialogViewModel>(), scope.Resolve<GameAnalytics>(),
        scope.Resolve<IHUDControls>(), scope.Resolve<PlayRules>());
    // Tied to the controller, so that disposing the controller cancels the run started on the next
    // line, which is not awaited here.
    const auto cancellation = AddTo(Make<CancellationDisposable>(), *controller);
    controller->RunAsync(scope.Resolve<ReadOnlyWorldProperty>(), cancellation->token());
    return controller;
}

Vector3 ToCanvasPoint(IScope& scope, Vector3 position) {
    const Vector3 viewport =
        scope.Resolve<GameplaySceneHandler>()->cameraView->cameraMain()->WorldToViewportPoint(position);
    const Rect& canvas =
        Require(scope.Resolve<Handle<Canvas>>("UICanvas")->GetComponent<RectTransform>()).rect();
    // Viewport coordinates run from 0 to 1, starting at the lower left corner. On a canvas of 1920
    // by 1080 the point (0.75, 0.5) gives 1440 - 960 = 480 and 540 - 540 = 0, which is right of
    // the centre. A point off the screen gives a value beyond the edge: an x of 1.25 leads to
    // 1440, where the edge is at 960. The depth is dropped.
    return {viewport.x * canvas.width - canvas.width * 0.5f,
            viewport.y * canvas.height - canvas.height * 0.5f, 0};
}

}  // namespace

void RegisterPlay(IScopeConfiguration& match) {
    match.Register<EngineObjectsGraveyard>([] { return Make<EngineObjectsGraveyard>(); });
    match.RegisterDelegate<GameplayFactory>([](IScope& scope, Disposable disposalList) {
        return Make<Gameplay>([disposalList] { disposalList->Dispose(); },
                              scope.Resolve<PlayImplementation>());
    });
    RegisterSharedDelegate<ExitFromGame>(match, &PlayFlow::Exit);
    RegisterShared<GameResultAwaiter, GameResultAwaiter>(match);
    RegisterShared<ITutorialPlanLoader, TutorialPlanLoader>(match);
    RegisterShared<TutorialPlanExecutor>(match, &CreatePlanExecutor);
    RegisterSharedDelegate<PlayImplementation>(match, &PlayFlow::Play);

    RegisterShared<IClockControl>(match, [] { return Make<Clock_Offline>(Make<EngineTimeSource>()); });
    // The same object as IClockControl, under its reading face. A separate clock would miss the
    // stops made through the other.
    RegisterShared<IClock>(match, [](IScope& scope) { return scope.Resolve<IClockControl>(); });
    RegisterShared<WorldStateSyncronizer_Offline, WorldStateSyncronizer_Offline, IClock>(match);
    RegisterShared<IGameplayController>(match, &CreateController);
}

void RegisterWorld(IScopeConfiguration& match) {
    RegisterShared<WorldProperty>(match, [](IScope& scope) {
        return scope.Resolve<WorldStateHolder>()->world().ToSequentialReadOnlyReactiveProperty();
    });
    // Follows the same holder as WorldProperty, so both show the same world, this one through the
    // read-only interface.
    RegisterShared<ReadOnlyWorldProperty>(match, [](IScope& scope) {
        const auto readOnly = [](const Ptr<World>& world) { return Ptr<IReadOnlyWorld>(world); };
        return scope.Resolve<WorldStateHolder>()
            ->world()
            .Select(readOnly)
            .ToSequentialReadOnlyReactiveProperty();
    });
    RegisterShared<WorldStateHolder>(match, &CreateInitialWorld);

    // The holder counts the players in its constructor, so resolving it builds the world if there
    // is none yet.
    RegisterShared<IGameplayResultsHolder, GameplayResultsHolder, ReadOnlyWorldProperty,
                   IGameResultForPlayerProvider>(match);
    RegisterShared<IGameResultForPlayerProvider>(match, [](IScope& scope) {
        return scope.Create<FakeGameResultForPlayerProvider, ReadOnlyWorldProperty>(
            Make<TrustDeviceTimeContext>());
    });
    RegisterShared<WorldUpdateLoop>(match, [](IScope& scope) {
        return scope.Create<WorldUpdateLoop, WorldStateHolder, WorldSimulation, WorldStateSyncronizer_Offline,
                            IClockControl, IRootEngineUnhandledExceptionHook>(IsOffline(scope));
    });

    // This factory and the simulation step below are parts of the one shared FullSimulation, so
    // that both stem from the same Create call.
    RegisterShared<InitialWorldStateFactory>(
        match, [](IScope& scope) { return scope.Resolve<FullSimulation>().initialWorldStateFactory; });
    RegisterShared<WorldSimulation>(
        match, [](IScope& scope) { return scope.Resolve<FullSimulation>().worldSimulation; });
    RegisterShared<FullSimulation>(match, &CreateSimulation);
    match.Register<FullSimulationFactory>([] { return Make<FullSimulationFactory>(); });
    RegisterSharedDelegate<SpawnSummonedUnit>(match, &Summon);

    RegisterShared<RoadGraph>(match,
                              [](IScope& scope) { return scope.Resolve<GameplaySceneHandler>()->roadGraph; });
    RegisterShared<TanksData>(match,
                              [](IScope& scope) { return scope.Resolve<GameplaySceneHandler>()->tanksData; });
    RegisterShared<IPathManager>(match, &CreatePathManager);
}

void RegisterInterruptions(IScopeConfiguration& match) {
    match.RegisterDelegate<ShowFatalError>(&PlayFlow::DisplayFatalError);
    RegisterShared<Ptr<LockGamePlayPause>, LockGamePlayPause>(match);
    RegisterSharedDelegate<GamePlayPauseViewModelFactory>(match, &PlayFlow::ShowPauseMenu);
    RegisterSharedDelegate<ShowGamePlayReviveDialog>(match, &PlayFlow::OfferRevive);
    RegisterSharedDelegate<GamePlayPauseFactory>(match, &PlayFlow::StopClock);
    RegisterShared<MatchClockStops, MatchClockStops, IClockControl>(match);
    RegisterSharedDelegate<WorldToUIPoint>(match, &ToCanvasPoint);

    // One object behind two faces, so what is changed through the controller is what a reader of
    // the model sees.
    RegisterShared<ITutorialHudModel>(match,
                                      [](IScope& scope) { return scope.Resolve<ITutorialHudController>(); });
    RegisterShared<ITutorialHudController, TutorialHudController>(match);
    // Works on the simulation's own AI manager, the one that the player's commands and the summons
    // use too.
    RegisterShared<ITutorialGameplayController>(match, [](IScope& scope) {
        return Make<TutorialGameplayController>(scope.Resolve<FullSimulation>().aiManager);
    });
    RegisterShared<IGameSuspendResumeHandler, GameSuspendResumeHandler>(match);
    RegisterSharedDelegate<EnableCheatForGamePlay>(match, [](IScope&) {});
    // Registering starts nothing: the greeting begins when this type is first resolved.
    RegisterShared<TutorialMessageController>(match, &StartGreeting);
}

}  // namespace Tav::Kel::MatchRegistrations
