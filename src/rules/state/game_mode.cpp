#include "rules/state/game_mode.h"

#include <algorithm>

namespace Tav::Kel {

void GameMode::StartPremium(DateTime now, int days) {
    *this = {.premiumPeriodStart = now, .premiumPeriodDays = days};
}

bool GameMode::IsPremiumActive(DateTime now) const {
    // Never while the clock reads before the start: a clock set back would bring back any period, however
    // long ago it ran out, and the uses spent then would never count.
    return now > premiumPeriodStart && (now - premiumPeriodStart).Days() < premiumPeriodDays;
}

bool GameMode::HasPremiumLeft(DateTime now) const {
    if (premiumPeriodDays <= 0) return false;
    return now <= premiumPeriodStart || (now - premiumPeriodStart).Days() < premiumPeriodDays;
}

DateTime GameMode::currentDayStart(DateTime now) const {
    return premiumPeriodStart + TimeSpan((now - premiumPeriodStart).Days() * TimeSpan::TicksPerDay);
}

int GameMode::UsesLeft(const OrderedSet<DateTime>& uses, DateTime now) const {
    if (!IsPremiumActive(now)) return 0;
    const DateTime dayStart = currentDayStart(now);
    const auto spent = std::ranges::count_if(uses, [dayStart](DateTime use) { return use > dayStart; });
    return std::max(0, FreeUsesPerDay - static_cast<int>(spent));
}

void GameMode::Spend(OrderedSet<DateTime>& uses, DateTime now) {
    if (UsesLeft(uses, now) > 0) uses.insert(now);
}

}  // namespace Tav::Kel
