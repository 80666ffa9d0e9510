/*
 * Runs a mission as a coroutine: prepare, play, show the result, and repeat while the player asks
 * for a retry. The final request then either starts the following mission as a new run or leads
 * back to a menu. Dialogs raised beside the result screen can close it through a shared
 * cancellation source, which ends the run without opening a menu from here.
 */
#include "meta_screens/starters/mission_gameplay_starter.h"

#include "content/combat/missions.h"
#include "foundation/bridges/platform_bridges.h"
#include "foundation/events/event_aggregator.h"
#include "meta_screens/starters/match_staging.h"
#include "meta_screens/starters/offline_gameplay_starter.h"
#include "reference/reference.h"
#include "services/wrappers/analytics_events.h"

namespace Tav::Kel {

namespace {

// A missing player record counts as not won.
bool IsWon(const Result& result) {
    return result.gameResultForPlayer && result.gameResultForPlayer->place == 1;
}

}  // namespace

MissionGameplayStarter::MissionGameplayStarter(
    Ptr<IMatchRunner> gamePlayStarter, Ptr<MatchStaging> staging, Ptr<IReference> reference,
    ShowGameResultPve showGameplayResults, Ptr<IRootExceptionProcessor> rootExceptionProcessor,
    Ptr<IMissionStuckDialogController> missionStuckDialogController,
    UnlockNewTrialModeControllerFactory showNewUnlockMode, Ptr<EventAggregator> eventAggregator)
    : gamePlayStarter_(std::move(gamePlayStarter)),
      staging_(std::move(staging)),
      reference_(std::move(reference)),
      showGameplayResults_(std::move(showGameplayResults)),
      rootExceptionProcessor_(std::move(rootExceptionProcessor)),
      missionStuckDialogController_(std::move(missionStuckDialogController)),
      showNewUnlockMode_(std::move(showNewUnlockMode)),
      eventAggregator_(std::move(eventAggregator)) {}

// The task is not awaited by anyone, so its failures are handed to the exception processor.
void MissionGameplayStarter::Internal_Start(const MissionRef* mission, bool isTutorial) {
    Supervise(Run(mission, isTutorial), rootExceptionProcessor_).Forget();
}

Task<> MissionGameplayStarter::Run(const MissionRef* mission, bool isTutorial) {
    // Starts as the screen for a loss; a single win switches it for the rest of the run.
    ReturnScreenAfterMission returnScreen = Require(mission).returnScreenLose;
    staging_->EnterMatches();
    if (isTutorial) {
        eventAggregator_->Send(TutorialFlowEvent::Start);
    }
    DebugThreadCreator::StartThread(isTutorial ? "kel_tutorial" : "kel_gameplay");

    const bool reviveAllowed = mission->missionType == MissionType::Campaign && !isTutorial;
    // Preset to a retry so that the loop plays the first match too.
    GamePlayResultRequest request = GamePlayResultRequest::RetryMission;
    while (request == GamePlayResultRequest::RetryMission) {
        staging_->ShowLoading();
        // The booster goes with the result of each match, in its one save.
        const Result result = co_await gamePlayStarter_->RunAsync(
            MatchRequest::ForMission(*mission, reviveAllowed), std::nullopt,
            [staging = staging_](const GameResultForPlayer& own) { staging->ConsumeBooster(own); });
        if (IsWon(result)) {
            returnScreen = mission->returnScreenWin;  // Also after a replay that is lost.
        }
        request = co_await ShowResult(mission, result, isTutorial);
    }

    if (request == GamePlayResultRequest::Stuck) {
        co_return;  // The dialog that took the result away has moved the player on.
    }
    // Without a later mission, a request for the next one falls through to the way back to the
    // menus. The new run skips LeaveMatches, and its own EnterMatches empties the pool.
    if (const MissionRef* next = FindNext(*mission); next && request == GamePlayResultRequest::NextMission) {
        Internal_Start(next, false);
        co_return;
    }
    staging_->LeaveMatches();
    DebugThreadCreator::StartThread("kel_meta");
    if (isTutorial) {
        eventAggregator_->Send(TutorialFlowEvent::Finish);
    }
    staging_->ShowReturnScreen(returnScreen);
}

Task<GamePlayResultRequest> MissionGameplayStarter::ShowResult(const MissionRef* mission, Result result,
                                                               bool isTutorial) {
    // Copies of the source share one state, so a dialog that cancels through the captured copy is
    // seen by the check at the end.
    const CancellationTokenSource resultScreen;
    const auto closeResultScreen = [resultScreen] { resultScreen.Cancel(); };
    // An abandoned match, or one without a record, is not reported as finished.
    if (result.gameResultForPlayer && result.gameResultForPlayer->outcome != RaceOutcome::Abandoned) {
        missionStuckDialogController_->MissionFinished(mission, IsWon(result), closeResultScreen);
    }
    // Asked for only after a win, and may still be null. The local pointer holds the controller
    // until the result screen returns.
    const Ptr<IUnlockNewModeDialogController> unlockController =
        IsWon(result) ? showNewUnlockMode_() : nullptr;
    if (unlockController) {
        unlockController->Show(closeResultScreen);
    }

    const GamePlayResultRequest request =
        co_await showGameplayResults_(nullptr, mission, result, isTutorial, resultScreen.token());
    // Cancellation overrides the screen's own answer: even if it returned RetryMission, the caller
    // gets Stuck and leaves its loop.
    co_return resultScreen.IsCancellationRequested() ? GamePlayResultRequest::Stuck : request;
}

// Finds the lowest higher index of the same type, whatever order the reference returns. From index
// 3 with 7 and then 5 on offer, 7 is taken first and replaced by 5. Gaps are fine, equal indexes
// keep the first found, and null means there is no later mission.
const MissionRef* MissionGameplayStarter::FindNext(const MissionRef& mission) const {
    const MissionRef* next = nullptr;
    for (const MissionRef* other : reference_->GetAll<MissionRef>()) {
        const bool comesLater = other->missionType == mission.missionType && other->index > mission.index;
        if (comesLater && (next == nullptr || other->index < next->index)) {
            next = other;
        }
    }
    return next;
}

}  // namespace Tav::Kel
