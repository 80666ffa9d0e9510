// The daily deals. They are loaded and stored, and the game reads none of them.
#pragma once

#include "content/record.h"
#include "runtime/base/date_time.h"

namespace Tav::Kel {

struct DailyDealRef : EntityRef {
    // An id rather than a typed pointer, so the declaration does not tell which type of record it
    // names.
    EntityRefId item;
    int arena = 0;
    int weight = 0;
    NullableMap<int, int> amountChance;
    Nullable<Amounts> priceChance;
};

struct DailyDealDayRef : EntityRef {
    int dayOverride = 0;
    EntityRefId item;
    int amount = 0;
    Nullable<Amounts> price;
};

struct DailyDealGiftRef : EntityRef {
    // Sunday is also the initial value, so a day that was never set looks the same as a real
    // Sunday.
    DayOfWeek day = DayOfWeek::Sunday;
    int dayOrder = 0;
    int chance = 0;
    Nullable<Amounts> items;
};

struct DailyDealRewardRef : EntityRef {
    EntityRefId rewardId;
    int arena = 0;
    int from = 0;
    int to = 0;
};

struct DailyDealRewardPackRef : EntityRef {
    // Raw pointers to const: the pack refers to the rewards and neither owns nor changes them.
    NullableList<const DailyDealRewardRef*> items;
};

struct DailyDealCardWeightRef : EntityRef {
    EntityRefId cardId;
    int weight = 0;
};

struct DailyDealCardWeightPackRef : EntityRef {
    NullableList<const DailyDealCardWeightRef*> items;
};

}  // namespace Tav::Kel
