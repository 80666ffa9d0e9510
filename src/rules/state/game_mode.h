// Premium time: a period of whole days, each with a few free uses that would otherwise cost a video.
#pragma once

#include "runtime/base/date_time.h"
#include "runtime/base/ordered_map.h"

namespace Tav::Kel {

/// Premium days run from the time of purchase, not from midnight. All times are UTC.
struct GameMode {
    static constexpr int FreeUsesPerDay = 5;

    DateTime premiumPeriodStart;
    int premiumPeriodDays = 0;

    // When each free use of this period was spent.
    OrderedSet<DateTime> dailyRevives;
    OrderedSet<DateTime> dailyDamageBoosts;
    OrderedSet<DateTime> dailyDoubleRewards;

    /// Replaces a running period: its remaining days are dropped.
    void StartPremium(DateTime now, int days);
    /// From just after the start to the end of its last day; never while the clock reads before the start.
    bool IsPremiumActive(DateTime now) const;
    /// Bought and not yet begun: the clock reads before the start, as when it ran ahead at the purchase or
    /// has since been set back. The period begins when the clock reaches its start again.
    bool IsPremiumAhead(DateTime now) const { return premiumPeriodDays > 0 && now < premiumPeriodStart; }
    /// Active, about to be, or still ahead: a period that a new one must not replace, since its days are
    /// paid.
    bool HasPremiumLeft(DateTime now) const;
    DateTime currentDayStart(DateTime now) const;

    // Free uses left in the current premium day: none outside a period.
    int RevivesAvailable(DateTime now) const { return UsesLeft(dailyRevives, now); }
    int BoostsAvailable(DateTime now) const { return UsesLeft(dailyDamageBoosts, now); }
    int DoubleRewardsAvailable(DateTime now) const { return UsesLeft(dailyDoubleRewards, now); }

    // These do nothing when no use is left.
    void ConsumeRevive(DateTime now) { Spend(dailyRevives, now); }
    void ConsumeDamageBoost(DateTime now) { Spend(dailyDamageBoosts, now); }
    void ConsumeDoubleReward(DateTime now) { Spend(dailyDoubleRewards, now); }

    bool operator==(const GameMode&) const = default;

private:
    int UsesLeft(const OrderedSet<DateTime>& uses, DateTime now) const;
    void Spend(OrderedSet<DateTime>& uses, DateTime now);
};

}  // namespace Tav::Kel
