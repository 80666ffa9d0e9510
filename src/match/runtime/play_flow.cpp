/*
 * Plays one match inside its scope. `Play` starts the world loop, checks the results, starts the
 * watchers, the bots, the HUD and the mission script, and then waits on `GameResultAwaiter`.
 * `Exit` feeds that same awaiter, either with the loop's failure or with the gathered results. The
 * pause menu and the revive offer share one path, which shows a dialog while a stop on the clock
 * is held. The loop, the HUD and the clock stops are held in locals, so leaving their coroutine by
 * return or by exception ends them.
 */
#include "match/runtime/play_flow.h"

#include <algorithm>

#include "content/combat/missions.h"
#include "engine/resources/resources.h"
#include "foundation/di/scope.h"
#include "match/runtime/gameplay_delegates.h"
#include "match/runtime/gameplay_results.h"
#include "match/runtime/gameplay_scene_loader.h"
#include "match/runtime/world_state_holder.h"
#include "match/runtime/world_update_loop.h"
#include "match/scripting/flow_manager.h"
#include "match/scripting/tutorial_hud_controller.h"
#include "match/scripting/tutorial_message_controller.h"
#include "match/scripting/tutorial_plan.h"
#include "rules/client/ai_bot_preset_holder.h"
#include "rules/rules/play_rules.h"
#include "services/analytics/game_analytics.h"
#include "services/localization/localization.h"
#include "shell/errors/fatal_error_view_model.h"
#include "shell/screens/root_view_model.h"
#include "simulation/ai/ai_manager.h"
#include "simulation/world/clock.h"
#include "simulation/world/full_simulation.h"

namespace Tav::Kel {

// The returned handle owns the timer and, once that has fired, the stop as well. Disposing it
// before the delay is over cancels the timer, and the clock is not touched. The callback holds the
// handle by plain pointer because the handle owns the subscription: a `Ptr` there would make a
// cycle.
Disposable MatchClockStops::StopAfter(float delay) {
    const auto handle = Make<CompositeDisposable>();
    Observables::Timer(TimeSpan::FromSeconds(delay))
        .Subscribe(*handle, [self = Share(this), owner = handle.get()] { owner->Add(self->StopNow()); });
    return handle;
}

// Overlapping stops are counted. At a speed of 1, the first stop saves 1 and sets 0, and a second
// only raises the count to 2. Releasing either one leaves the clock at 0; releasing the other sets
// it back to 1.
Disposable MatchClockStops::StopNow() {
    if (stopCount_++ == 0) {
        // Read on the first stop only. During a later one the clock already stands at 0, and
        // saving that would keep it stopped after the last release.
        runningTimeScale_ = clock_->timeScale();
        clock_->SetTimeScale(0);
    }
    return MakeDisposable([self = Share(this)] {
        if (--self->stopCount_ == 0) {
            self->clock_->SetTimeScale(self->runningTimeScale_);
        }
    });
}

namespace PlayFlow {
namespace {

// Seconds for which the match runs on behind a dialog.
constexpr float pauseMenuStopDelay = 0.4f;
constexpr float reviveOfferStopDelay = 1.0f;

// Null means no failure and is filtered out first, so that it does not use up the single turn that
// `Take(1)` allows. Later failures do not call `showFatalError` again.
Disposable WatchForFailure(const WorldUpdateLoop& loop, const ShowFatalError& showFatalError) {
    return loop.exception.Where([](const Ptr<const Exception>& error) { return error != nullptr; })
        .Take(1)
        .Subscribe([showFatalError](const Ptr<const Exception>& error) { showFatalError(error); });
}

// A null entry is a result that is still open, and one of them is enough to go on. A list without
// nulls throws, and so does an empty one.
void RequireOpenResults(IScope& scope) {
    const GameResults results = scope.Resolve<IGameplayResultsHolder>()->gameResults().Value();
    if (std::ranges::find(results, nullptr) == results.end()) {
        throw Exception("Entering to match with results already known");
    }
}

void StartWatchers(IScope& scope) {
    // The start delegates are resolved and then called at once. The suspend handler and the
    // message controller are resolved for the effect of that alone, and what comes back is
    // dropped.
    scope.Resolve<StartUnitViews>()();
    scope.Resolve<IGameSuspendResumeHandler>();
    scope.Resolve<StartPickupViews>()();
    scope.Resolve<StartEndGameController>()();
    scope.Resolve<TutorialMessageController>();
    if (!scope.Resolve<GameplayOptimizationParameters>().disablePostProcessing) {
        scope.Resolve<StartPostProcessing>()();
    }
}

void StartMissionScript(IScope& scope, const SimulationParameters& parameters, Ptr<IHUDPresenter> hud) {
    // `Reset` must hand over everything before `Start`. The world given here is the facade that is
    // kept for the whole match, so the script needs no new one after a step.
    FlowManager::Reset(scope.Resolve<WorldStateHolder>()->Hack_GetWorldInstance(),
                       scope.Resolve<FullSimulation>().aiManager, LoadDefaultBotPreset(parameters),
                       scope.Resolve<IReference>(), scope.Resolve<GameplaySceneHandler>()->graphOwner,
                       std::move(hud), scope.Resolve<GameAnalytics>(), parameters,
                       scope.Resolve<PlayRules>());
    FlowManager::Start();
}

/// Shows the dialog over a stopping clock until it has closed and `answer` is in, and then disposes it.
Task<> ShowOverStoppedClock(IScope& scope, Ptr<IRootDialogViewModel> dialog, float stopDelay, Task<> answer,
                            CancellationToken token) {
    // The locals end in reverse: the dialog is disposed first and the clock stop released after
    // it, also when the wait is cancelled or throws.
    const Disposable clockStop = scope.Resolve<GamePlayPauseFactory>()(stopDelay);
    const Disposable cleanup = MakeDisposable([dialog] { Cast<IDisposable>(dialog)->Dispose(); });
    co_await scope.Resolve<IRootViewModel>()->ShowDialog(dialog, token);
    // Covers an answer that comes in only after the dialog has closed. The pause menu passes a
    // completed task and so goes straight on.
    co_await answer;
}

}  // namespace

Task<GameplayResult> Play(IScope& scope) {
    const auto startup = scope.Resolve<GameplayStartupParameters>();

    // On every way out these end in reverse: the HUD, the watch, the loop.
    const Ptr<WorldUpdateLoop> loop = scope.Resolve<WorldUpdateLoop>();
    const Disposable running = loop->Run();
    const Disposable failureWatch = WatchForFailure(*loop, scope.Resolve<ShowFatalError>());
    scope.Resolve<TutorialPlanExecutor>();
    scope.Resolve<StartMatchCamera>()();

    // The views subscribe a frame after the loop, so that each frame shows the world after its steps.
    co_await Tasks::NextFrame();
    RequireOpenResults(scope);
    StartWatchers(scope);

    const Ptr<IAIManager> aiManager = scope.Resolve<FullSimulation>().aiManager;
    for (const auto& [playerIndex, preset] : startup.botPresets) {
        aiManager->AttachAItoPlayer(preset, playerIndex);
    }

    Ptr<IHUDPresenter> hud;
    // Has to come before the script, which is handed `hud`. A replay shows the HUD too, but starts
    // no script.
    const Disposable hudDisplay = scope.Resolve<ShowGamePlayMenu>()(hud);
    if (startup.simulationType != SimuationType::Replay) {
        StartMissionScript(scope, startup.simulationParameters, hud);
    }

    GameplayResult result = co_await scope.Resolve<GameResultAwaiter>()->WaitForGameResult();
    FlowManager::Stop();
    co_return result;
}

void Exit(IScope& scope) {
    const Ptr<GameResultAwaiter> awaiter = scope.Resolve<GameResultAwaiter>();
    // A failure takes precedence: the results holder is not even asked when the loop has recorded
    // an exception.
    if (const Ptr<const Exception> error = scope.Resolve<WorldUpdateLoop>()->exception.Value()) {
        awaiter->SetException(error);
    } else {
        awaiter->SetGamePlayResult(scope.Resolve<IGameplayResultsHolder>()->GetGameplayResult());
    }
}

void DisplayFatalError(IScope& scope, Ptr<const Exception> error) {
    scope.Resolve<ITutorialHudController>()->prohibitAllForegroundHighlight();
    // The restart action that the dialog expects is bound to `ExitFromGame` here.
    const DoSoftRestart endMatch([exitFromGame = scope.Resolve<ExitFromGame>()] { exitFromGame(); });
    // A save made during the match, for a revive say, may fail on the data folder: the dialog then names it.
    const std::exception_ptr& failure = Require(error).InnerException();
    const Ptr<ILocalization> localization = scope.Resolve<ILocalization>();
    scope.Resolve<IRootViewModel>()->SetExceptions(
        failure ? Make<FatalErrorViewModel>(endMatch, localization, failure)
                : Make<FatalErrorViewModel>(endMatch, localization, error->Message()));
}

Disposable StopClock(IScope& scope, float delay) {
    const auto startup = scope.Resolve<GameplayStartupParameters>();
    // Only an offline match with a mission may stand still. Any other gets an empty handle, so
    // callers can hold and dispose the result without a test of their own.
    const bool canStop =
        startup.simulationType == SimuationType::Offline && startup.simulationParameters.missionRef;
    return canStop ? scope.Resolve<MatchClockStops>()->StopAfter(delay) : EmptyDisposable();
}

Task<> ShowPauseMenu(IScope& scope, bool isReplay, CancellationToken token) {
    const auto lock = scope.Resolve<Ptr<LockGamePlayPause>>();
    // Sets the flag and reads its old value in one step. A second request while the menu is open
    // returns here, before `CloseAllDialogs` could close that menu.
    if (std::exchange(lock->isPaused, true)) {
        co_return;
    }
    // Made before the dialog is built, so that the flag is also cleared when the factory or the
    // display throws.
    const Disposable unlock = MakeDisposable([lock] { lock->isPaused = false; });
    const Ptr<IRootDialogViewModel> menu = scope.Resolve<PauseDialogFactory>()(isReplay);
    scope.Resolve<IRootViewModel>()->CloseAllDialogs();
    co_await ShowOverStoppedClock(scope, menu, pauseMenuStopDelay, Tasks::Completed(), token);
}

Task<bool> OfferRevive(IScope& scope, CancellationToken token) {
    const TaskCompletionSource<bool> revived;
    const Ptr<IRootDialogViewModel> offer = scope.Resolve<ReviveDialogFactory>()(revived);
    // The answer is awaited twice: in the call, to hold the dialog and the clock stop until it is
    // in, and below, to read its value.
    co_await ShowOverStoppedClock(scope, offer, reviveOfferStopDelay, revived.task(), token);
    co_return co_await revived.task();
}

const AIBotPresetHolder* LoadDefaultBotPreset(const SimulationParameters& parameters) {
    const MissionRef* mission = parameters.missionRef;
    // Both a missing mission and an empty name lead to null, so nothing is loaded for an empty
    // path.
    const bool namesOne = mission && !mission->aiPresetTemplate.empty();
    return namesOne ? Resources::Load<AIBotPresetHolder>(mission->aiPresetTemplate) : nullptr;
}

}  // namespace PlayFlow

}  // namespace Tav::Kel
