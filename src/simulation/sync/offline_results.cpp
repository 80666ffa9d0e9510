/*
 * Supplies results and timestamps for a race without a server. Each published world is searched
 * for newly decided standings, and each of them becomes one result for the subscribers.
 * Separately, FillState stamps the world state with the local clock.
 */
#include "simulation/sync/offline_results.h"

#include "foundation/portable_core/time_context.h"
#include "simulation/world/clock.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

Ptr<GameResultForPlayer> MakeResult(const Player& player, int place, DateTime now) {
    return Make<GameResultForPlayer>(GameResultForPlayer{
        .raceId = "these are fake results!",
        .creationTime = now,
        .playerWorldIndex = player.index(),
        .place = place,
        .mmrDelta = place * 31 - 62,
        .stars = player.state().stars,
        .rewardsRecieved = Amounts(),
        .offersRecieved = Amounts(),
        .statistics = player.statistics(),
    });
}

}  // namespace

FakeGameResultForPlayerProvider::FakeGameResultForPlayerProvider(const Observable<Ptr<const World>>& world,
                                                                 Ptr<const ITimeContext> time)
    : time_(std::move(time)) {
    Add(gameplayResults_.AsDisposable());
    // The callback captures `this`, so the subscription is tied to the provider's lifetime.
    Add(world.Subscribe(
        [this](const Ptr<const World>& published) { EmulateWaitingServerGameResults(Require(published)); }));
}

void FakeGameResultForPlayerProvider::EmulateWaitingServerGameResults(const World& world) {
    const std::vector<int>& standings = world.standings();
    // Resizing keeps the flags already set and adds unset ones.
    isReported_.resize(standings.size());
    for (size_t index = 0; index < standings.size(); ++index) {
        if (standings[index] == RaceStandings::undecided || isReported_[index]) continue;
        // Marked first: a subscriber may publish the world again.
        isReported_[index] = true;
        gameplayResults_.OnNext(
            MakeResult(world.GetPlayer(static_cast<int>(index)), standings[index], time_->localTime()));
    }
}

void WorldStateSyncronizer_Offline::FillState(WorldState& worldState) const {
    worldState.raceStartTimeMS = worldState.timestampCreatedMS;
    // Stamped with the current time, so the state never looks old.
    worldState.timestampSyncMS = clock_->currentTimeMS();
}

}  // namespace Tav::Kel
