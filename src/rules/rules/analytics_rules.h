// The money spent and the time played. Time is counted in whole seconds, from save to save.
#pragma once

#include <cstdint>

#include "runtime/base/date_time.h"
#include "runtime/base/disposable.h"

namespace Tav {
class EventAggregator;
}

namespace Tav::Kel {

class PlayRules;

class AnalyticsRules {
public:
    /// The session starts now. One minute on, the total time is announced on `aggregator`, once.
    AnalyticsRules(PlayRules& playRules, Ptr<EventAggregator> aggregator);

    /// In hundredths of the price unit.
    int64_t GetTotalMoneySpent() const;
    /// Seconds, including those since the last save.
    int64_t GetTotalTimeInGame() const;
    /// Moves the running time into the saved game. Every save does this first.
    void UpdateTotalTimeInGame();

    /// Cancels the announcement.
    void Dispose();

private:
    PlayRules& playRules_;
    DateTime currentSessionStartTime_;
    Disposable gameTimer_;
};

}  // namespace Tav::Kel
