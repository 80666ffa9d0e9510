/*
 * Collects what the results provider publishes into one list with a slot per player, fills in each
 * outcome from the player's state, and notifies those who watch. It also passes the end of a
 * match, result or failure, to a coroutine that polls for it, and measures how long the
 * application was in the background.
 */
#include "match/runtime/gameplay_results.h"

#include "engine/system/application.h"
#include "engine/system/device_clock.h"
#include "simulation/sync/offline_results.h"
#include "simulation/world/world.h"

namespace Tav::Kel {

GameplayResultsHolder::GameplayResultsHolder(ReadOnlyWorldProperty world,
                                             Ptr<IGameResultForPlayerProvider> provider)
    : world_(std::move(world)),
      provider_(std::move(provider)),
      gameResults_(GameResults(world_.Value()->players().size())) {
    provider_->gameplayResults().Subscribe(
        *this, [this](const Ptr<GameResultForPlayer>& result) { PushGameResultsForPlayer(result); });
}

GameplayResult GameplayResultsHolder::GetGameplayResult() {
    // Comes before the read, because what the provider publishes reaches gameResults_ through the
    // subscription made in the constructor.
    provider_->ForceKnownResults();
    return {"via GameplayResultsHolder.GetGameplayResult", gameResults_.Value()};
}

void GameplayResultsHolder::PushGameResultsForPlayer(const Ptr<GameResultForPlayer>& newResult) {
    GameResults results = gameResults_.Value();
    SetOutcome(*newResult);
    At(results, newResult->playerWorldIndex) = newResult;
    // A result that was changed in place leaves the list equal to the old one, so the notification
    // has to be forced.
    gameResults_.SetValueAndForceNotify(std::move(results));
}

void GameplayResultsHolder::SetOutcome(GameResultForPlayer& results) const {
    const Player& player = world_.Value()->GetPlayer(results.playerWorldIndex);
    // Tested first: giving up also stamps those still running as finished, so the player who gave
    // up could otherwise count as a finisher.
    if (player.state().hasAbandoned) {
        results.outcome = RaceOutcome::Abandoned;
    } else if (player.syncedActivity() == PlayerActivity::HasFinished) {
        results.outcome = RaceOutcome::Finished;
    } else {
        // First place without finishing gives Destroyer; place 3, for instance, gives Eliminated.
        results.outcome = results.place == 1 ? RaceOutcome::Destroyer : RaceOutcome::Eliminated;
    }
}

Task<GameplayResult> GameResultAwaiter::WaitForGameResult() {
    do {
        co_await Tasks::NextFrame();
        if (exception_) {
            throw GameplayException(exception_->Message(), exception_->StackTrace());
        }
    } while (!gamePlayResult_);
    co_return *gamePlayResult_;
}

GameSuspendResumeHandler::GameSuspendResumeHandler() : suspendTime_(DateTime::MaxValue()) {
    Application::pauseChanges().Subscribe(*this, [this](bool paused) { OnApplicationPause(paused); });
}

void GameSuspendResumeHandler::OnApplicationPause(bool paused) {
    if (paused) {
        suspendTime_ = DeviceClock::UtcNow();
        return;
    }
    // The cast drops the fraction: 90.7 seconds are reported as 90.
    resume_.OnNext(static_cast<int64_t>((DeviceClock::UtcNow() - suspendTime_).TotalSeconds()));
    suspendTime_ = DateTime::MaxValue();
}

}  // namespace Tav::Kel
