/*
 * Waits until the match is over for the player, offers a revive when one is possible, and repeats
 * this for as long as the offer is accepted. Once it is declined or cannot be made, the revive is
 * dropped and the exit follows after a delay. The whole sequence is one coroutine, which checks
 * for disposal after each wait before it goes on.
 */
#include "hud/end_game_controller.h"

#include <set>

#include "rules/rules/play_rules.h"
#include "services/analytics/game_analytics.h"
#include "simulation/sync/offline_results.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

constexpr double kSecondsAfterReviveOffer = 0.2;
constexpr int kFramesBeforeExit = 3;

// Counts teams, not players: living players of teams 1, 1 and 2 give 2.
size_t CountLivingTeams(IReadOnlyWorld& world) {
    std::set<int> teams;
    for (const Player& player : world.players()) {
        if (player.simulatedActivity() != PlayerActivity::IsDead) teams.insert(player.state().teamIndex);
    }
    return teams.size();
}

// Abandoning ends the match for the player even while others go on. A completed flow is not enough
// by itself: it also takes fewer than two living teams.
bool IsOver(const Ptr<IReadOnlyWorld>& world) {
    return world->self().state().hasAbandoned || world->isAllFinished() || world->isAllDead() ||
           (world->state().flowCompleted && CountLivingTeams(*world) < 2);
}

}  // namespace

EndGameController::EndGameController(const MissionRef* missionRef, ReadOnlyWorldProperty world,
                                     Ptr<IGamePlayAds> gameGamePlayAds, ExitFromGame exitFromGame,
                                     ShowGamePlayReviveDialog showReviveDialog,
                                     Ptr<IGameplayController> gameplayController,
                                     Ptr<GameAnalytics> analytics, Ptr<PlayRules> rules)
    : missionRef_(missionRef),
      world_(std::move(world)),
      gameGamePlayAds_(std::move(gameGamePlayAds)),
      exitFromGame_(std::move(exitFromGame)),
      showReviveDialog_(std::move(showReviveDialog)),
      gameplayController_(std::move(gameplayController)),
      analytics_(std::move(analytics)),
      rules_(std::move(rules)) {}

// An available video is a condition for the whole offer, even if the player could pay in another
// way.
bool EndGameController::CanRevive() const {
    const Player& self = world_.Value()->self();
    return self.simulatedActivity() == PlayerActivity::IsDead && self.state().hasRevive &&
           !self.state().hasAbandoned && gameGamePlayAds_->IsAvailable();
}

Task<> EndGameController::Await() {
    for (bool goesOn = true; goesOn;) {
        co_await world_.Where(IsOver).WaitAsync();
        if (IsDisposed()) co_return;
        if (!CanRevive()) break;

        goesOn = co_await showReviveDialog_({});
        if (IsDisposed()) co_return;
        if (goesOn) {
            gameplayController_->Revive();
            analytics_->LogRevive(*rules_, missionRef_);
        }
        // Gives the world time to take in the revive. Without the pause, the loop could find the
        // player still dead and offer again at once.
        co_await Tasks::Delay(TimeSpan::FromSeconds(kSecondsAfterReviveOffer));
        if (IsDisposed()) co_return;
    }
    // Reached both when no revive was possible and when the offer was declined.
    gameplayController_->DropRevive();

    // Long enough for every participant's result to have arrived.
    Observables::Timer(TimeSpan::FromSeconds(FakeGameResultForPlayerProvider::RESULTS_EMULATION_TIME * 1.5))
        .DelayFrame(kFramesBeforeExit)
        .Subscribe(*this, [this] { exitFromGame_(); });
}

}  // namespace Tav::Kel
