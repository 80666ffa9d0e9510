// Where the game rules and the analytics meet: what an event may read of the player, and what the rules
// report.
#pragma once

#include <cstdint>
#include <string>

#include "content/amounts.h"
#include "runtime/base/date_time.h"
#include "runtime/base/object.h"

namespace Tav {

/// The player as the rules know them at the moment of asking. A record that the reference data lacks throws.
class IAnalyticsPlayer {
public:
    virtual std::string Nickname() const = 0;
    virtual int64_t CurrencyQuantity(const EntityRefId& currencyId) const = 0;
    virtual int64_t LeaderboardScore() const = 0;
    /// Counted from 1.
    virtual int PlayerLevel() const = 0;
    /// In hundredths of the price unit.
    virtual int64_t TotalMoneySpent() const = 0;
    /// In seconds.
    virtual int64_t TotalTimeInGame() const = 0;
    /// Of the saved game.
    virtual DateTime CreationTime() const = 0;
    virtual int MatchNum() const = 0;
    virtual bool HasExtraDamage() const = 0;
    virtual EntityRefId SelectedVehicleId() const = 0;
    /// Null when there is none.
    virtual EntityRefId SelectedPetId() const = 0;

protected:
    ~IAnalyticsPlayer() = default;
};

/// The game events that the rules log themselves.
class IRulesAnalytics : public virtual Object {
public:
    virtual void LogSessionStart(const IAnalyticsPlayer& rules) = 0;
    virtual void LogSessionStop(const IAnalyticsPlayer& rules) = 0;
    virtual void LogEcoEvent(const IAnalyticsPlayer& rules, const std::string& reasonId,
                             const std::string& reasonType, const Kel::Amounts& itemsSpent,
                             const Kel::Amounts& itemsReceived) = 0;
};

}  // namespace Tav
