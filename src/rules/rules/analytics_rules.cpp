/*
 * Adds the time played since the last count to the saved total, on demand for readers and for good
 * when UpdateTotalTimeInGame runs. A timer set up in the constructor sends the total as an event
 * in whole minutes.
 */
#include "rules/rules/analytics_rules.h"

#include "foundation/events/event_aggregator.h"
#include "rules/rules/play_rules.h"
#include "rules/rules/time_operations.h"
#include "runtime/base/saturating.h"
#include "runtime/reactive/observable.h"
#include "services/wrappers/analytics_events.h"

namespace Tav::Kel {

AnalyticsRules::AnalyticsRules(PlayRules& playRules, Ptr<EventAggregator> aggregator)
    : playRules_(playRules), currentSessionStartTime_(playRules.timeContext->utcTime()) {
    gameTimer_ = Observables::Timer(TimeSpan::FromMinutes(1)).Subscribe([this, aggregator](int64_t) {
        aggregator->Send(TimeInGameChangedEvent{.minutes = GetTotalTimeInGame() / 60});
    });
}

int64_t AnalyticsRules::GetTotalMoneySpent() const {
    return playRules_.gameState.totalMoneySpent;
}

int64_t AnalyticsRules::GetTotalTimeInGame() const {
    const GameState& state = playRules_.gameState;
    // The later of the two times keeps the hours between sessions out. With a start at 10:00, a
    // save at 10:05 and now 10:07, 120 seconds are running.
    const DateTime countedUntil = std::max(currentSessionStartTime_, state.lastRequestTime);
    const int64_t running =
        TimeOperations::SecondsDifference(playRules_.timeContext->utcTime(), countedUntil);
    return SaturatingAdd(state.totalTimeInGame, running);
}

void AnalyticsRules::UpdateTotalTimeInGame() {
    GameState& state = playRules_.gameState;
    // Must come before lastRequestTime moves, or the running seconds would be lost.
    state.totalTimeInGame = GetTotalTimeInGame();
    state.lastSessionStartTime = currentSessionStartTime_;
    state.lastRequestTime = playRules_.timeContext->utcTime();
}

void AnalyticsRules::Dispose() {
    gameTimer_->Dispose();
}

}  // namespace Tav::Kel
