/*
 * Gives each slot set sorted lists of the slots and chests that point to it, and registers the
 * chest records. The links in the data run from slot or chest to set;
 * ChestSlotSetRef::CacheReference turns them round by filtering the records of the reference
 * through MembersOf. Those links are compared as pointers, so they must be resolved before it
 * runs, and the lists are empty until then.
 */
#include "content/meta/chests.h"

#include <algorithm>

#include "content/meta/currencies.h"
#include "content/meta/progression.h"
#include "content/meta/store.h"
#include "content/registration/record_class.h"
#include "reference/reference.h"

namespace Tav::Kel {

namespace {

// Works for any record type with a slotSetRef pointer, which is how slots and chests share it. The
// result keeps the order of GetAll, so sorting is left to the caller.
template <class Member>
std::vector<const Member*> MembersOf(const ChestSlotSetRef* slotSet, const IReference& reference) {
    std::vector<const Member*> members = reference.GetAll<Member>();
    // The vector is a local one, so erasing from it leaves the reference's own records alone. A
    // record with a null slotSetRef matches no set and is dropped from each.
    std::erase_if(members, [slotSet](const Member* member) { return member->slotSetRef != slotSet; });
    return members;
}

}  // namespace

// Both lists are assigned afresh, so running this again replaces the earlier contents instead of
// adding to them.
void ChestSlotSetRef::CacheReference(const IReference& reference) {
    slotRefs_ = MembersOf<ChestSlotRef>(this, reference);
    // Slots with an equal order value stay in the sequence that GetAll gave them.
    std::ranges::stable_sort(slotRefs_, {}, &ChestSlotRef::order);
    chestRefs_ = MembersOf<ChestRef>(this, reference);
    // Ids are compared as text, not by any number in them: an id ending in "10" comes before the
    // same id ending in "9".
    std::ranges::stable_sort(chestRefs_, {}, &ChestRef::id);
}

void RegisterChestRecords(TypeRegistry& types) {
    RecordClass<ChestRef>(types, "ChestRef")
        .Member<&ChestRef::dropRef>("dropRef")
        .Member<&ChestRef::lidName>("lidName")
        .Member<&ChestRef::iconPath>("iconPath")
        .Member<&ChestRef::uiModel>("uiModel")
        .Member<&ChestRef::rarityRef>("rarityRef")
        .Member<&ChestRef::slotSetRef>("slotSetRef")
        .Member<&ChestRef::arenaRef>("arenaRef")
        .Member<&ChestRef::lidTooltipHint>("lidTooltipHint")
        .Member<&ChestRef::openPrice>("openPrice")
        .Member<&ChestRef::productionTag>("productionTag")
        .Member<&ChestRef::unlockTime>("unlockTime");
    // GetRarityCardAmounts is not registered. It builds its array on each call from the four
    // dropRarity fields listed here.
    RecordClass<ChestDropRef>(types, "ChestDropRef")
        .Member<&ChestDropRef::currency1>("currency1")
        .Member<&ChestDropRef::currencyChance1>("currencyChance1")
        .Member<&ChestDropRef::currencyMin1>("currencyMin1")
        .Member<&ChestDropRef::currencyMax1>("currencyMax1")
        .Member<&ChestDropRef::currency2>("currency2")
        .Member<&ChestDropRef::currencyChance2>("currencyChance2")
        .Member<&ChestDropRef::currencyMin2>("currencyMin2")
        .Member<&ChestDropRef::currencyMax2>("currencyMax2")
        .Member<&ChestDropRef::dropCount>("dropCount")
        .Member<&ChestDropRef::dropRarity1>("dropRarity1")
        .Member<&ChestDropRef::dropRarity2>("dropRarity2")
        .Member<&ChestDropRef::dropRarity3>("dropRarity3")
        .Member<&ChestDropRef::dropRarity4>("dropRarity4")
        .Member<&ChestDropRef::fixedReward>("fixedReward");
    RecordClass<ChestRarityRef>(types, "ChestRarityRef")
        .Member<&ChestRarityRef::color>("color")
        .Member<&ChestRarityRef::icon>("icon")
        .Member<&ChestRarityRef::sortIndex>("sortIndex");
    // Unlike the other records here, a slot has PersistentRef as its base, and the second template
    // argument has to agree with the struct.
    RecordClass<ChestSlotRef, PersistentRef>(types, "ChestSlotRef")
        .Member<&ChestSlotRef::slotSetRef>("slotSetRef")
        .Member<&ChestSlotRef::order>("order");
    // The two lists are registered through their getters with Property, as the vectors behind them
    // are private and filled by CacheReference.
    RecordClass<ChestSlotSetRef>(types, "ChestSlotSetRef")
        .Member<&ChestSlotSetRef::maxProcessCount>("maxProcessCount")
        .Property<&ChestSlotSetRef::slotRefs>("slotRefs")
        .Property<&ChestSlotSetRef::chestRefs>("chestRefs");
    // allSlotSets is computed from the three set pointers on each call, in the order free, crown,
    // inventory. A set that is not configured stays in the array as null.
    RecordClass<ChestConfigRef>(types, "ChestConfigRef")
        .Member<&ChestConfigRef::freeSlotSetRef>("freeSlotSetRef")
        .Member<&ChestConfigRef::crownSlotSetRef>("crownSlotSetRef")
        .Member<&ChestConfigRef::inventorySlotSetRef>("inventorySlotSetRef")
        .Member<&ChestConfigRef::FreeChestsSpawnInterval>("FreeChestsSpawnInterval")
        .Member<&ChestConfigRef::MaxFreeChestsPerDay>("MaxFreeChestsPerDay")
        .Member<&ChestConfigRef::speedUpCurrency>("speedUpCurrency")
        .Member<&ChestConfigRef::speedUpCurrencyPerInterval>("speedUpCurrencyPerInterval")
        .Member<&ChestConfigRef::speedUpInterval>("speedUpInterval")
        .Member<&ChestConfigRef::displayCurrencyPriorityIds>("displayCurrencyPriorityIds")
        .Member<&ChestConfigRef::displayRarityIds>("displayRarityIds")
        .Member<&ChestConfigRef::hideOnArenas>("hideOnArenas")
        .Property<&ChestConfigRef::allSlotSets>("allSlotSets");
    RecordClass<ConversionChestRef>(types, "ConversionChestRef")
        .Member<&ConversionChestRef::chestRef>("chestRef")
        .Member<&ConversionChestRef::weight>("weight");
}

}  // namespace Tav::Kel
