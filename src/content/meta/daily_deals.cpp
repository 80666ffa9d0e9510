/*
 * Registers the daily deal records, all of which derive directly from EntityRef. They fall into
 * single deals, deals and gifts tied to a day, and two pairs in which a pack lists smaller
 * records. In both pairs the entry is registered ahead of its pack.
 */
#include "content/meta/daily_deals.h"

#include "content/registration/record_class.h"

namespace Tav::Kel {

void RegisterDailyDealRecords(TypeRegistry& types) {
    // Each string repeats its member's name. The string is what ties the member to the data, so
    // change it only together with the data.
    RecordClass<DailyDealRef>(types, "DailyDealRef")
        .Member<&DailyDealRef::item>("item")
        .Member<&DailyDealRef::arena>("arena")
        .Member<&DailyDealRef::weight>("weight")
        .Member<&DailyDealRef::amountChance>("amountChance")
        .Member<&DailyDealRef::priceChance>("priceChance");
    // This record has a single amount and price, where DailyDealRef has a map and a nullable set
    // of amounts with "Chance" in their names.
    RecordClass<DailyDealDayRef>(types, "DailyDealDayRef")
        .Member<&DailyDealDayRef::dayOverride>("dayOverride")
        .Member<&DailyDealDayRef::item>("item")
        .Member<&DailyDealDayRef::amount>("amount")
        .Member<&DailyDealDayRef::price>("price");
    RecordClass<DailyDealGiftRef>(types, "DailyDealGiftRef")
        .Member<&DailyDealGiftRef::day>("day")
        .Member<&DailyDealGiftRef::dayOrder>("dayOrder")
        .Member<&DailyDealGiftRef::chance>("chance")
        .Member<&DailyDealGiftRef::items>("items");
    RecordClass<DailyDealRewardRef>(types, "DailyDealRewardRef")
        .Member<&DailyDealRewardRef::rewardId>("rewardId")
        .Member<&DailyDealRewardRef::arena>("arena")
        .Member<&DailyDealRewardRef::from>("from")
        .Member<&DailyDealRewardRef::to>("to");
    // The pack holds pointers to reward records, so one reward can appear in several packs without
    // being copied.
    RecordClass<DailyDealRewardPackRef>(types, "DailyDealRewardPackRef")
        .Member<&DailyDealRewardPackRef::items>("items");
    RecordClass<DailyDealCardWeightRef>(types, "DailyDealCardWeightRef")
        .Member<&DailyDealCardWeightRef::cardId>("cardId")
        .Member<&DailyDealCardWeightRef::weight>("weight");
    RecordClass<DailyDealCardWeightPackRef>(types, "DailyDealCardWeightPackRef")
        .Member<&DailyDealCardWeightPackRef::items>("items");
}

}  // namespace Tav::Kel
