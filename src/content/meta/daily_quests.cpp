/*
 * Registers the daily quests and the tasks they point to, as two class trees. Quests derive from
 * DailyQuestRef and differ in how they hold their work: one menu task, one match task, or several
 * match tasks with a count for each. Tasks derive from either the gameplay or the meta base, and a
 * quest's pointer is typed to one of these bases, so the two kinds cannot be mixed. Within each
 * tree the base is registered before the classes derived from it.
 */
#include "content/meta/daily_quests.h"

#include "content/combat/cards.h"
#include "content/combat/vehicles.h"
#include "content/meta/chests.h"
#include "content/registration/record_class.h"

namespace Tav::Kel {

void RegisterDailyQuestRecords(TypeRegistry& types) {
    // These members are shared by the three quest types below, which name this class as their base
    // and add only their own task member.
    RecordClass<DailyQuestRef>(types, "DailyQuestRef")
        .Member<&DailyQuestRef::lidName>("lidName")
        .Member<&DailyQuestRef::lidDescription>("lidDescription")
        .Member<&DailyQuestRef::iconPath>("iconPath")
        .Member<&DailyQuestRef::tipsIcons>("tipsIcons")
        .Member<&DailyQuestRef::tag>("tag")
        .Member<&DailyQuestRef::arenaMin>("arenaMin")
        .Member<&DailyQuestRef::arenaMax>("arenaMax")
        .Member<&DailyQuestRef::weight>("weight")
        .Member<&DailyQuestRef::count>("count")
        .Member<&DailyQuestRef::rewards>("rewards");
    RecordClass<DailyQuestMetaRef, DailyQuestRef>(types, "DailyQuestMetaRef")
        .Member<&DailyQuestMetaRef::metaTask>("metaTask");
    // The member's type is only the task base, so the type name of the record it points to decides
    // which task it is.
    RecordClass<DailyQuestGameplaySimpleRef, DailyQuestRef>(types, "DailyQuestGameplaySimpleRef")
        .Member<&DailyQuestGameplaySimpleRef::gameplayTask>("gameplayTask");
    RecordClass<DailyQuestGameplayCompositeRef, DailyQuestRef>(types, "DailyQuestGameplayCompositeRef")
        .Member<&DailyQuestGameplayCompositeRef::gameplayTasks>("gameplayTasks");
    // The base has no members of its own but is still registered, because the match tasks below
    // name it as their base.
    RecordClass<DailyQuestTaskGameplayRef>(types, "DailyQuestTaskGameplayRef");
    // This task and the next have no members, so nothing but the registered type name tells them
    // apart. Swapping the two strings would swap their meaning without any compile error.
    RecordClass<GameplayTaskBlockDamageRef, DailyQuestTaskGameplayRef>(types, "GameplayTaskBlockDamageRef");
    RecordClass<GameplayTaskDealDamageRef, DailyQuestTaskGameplayRef>(types, "GameplayTaskDealDamageRef");
    RecordClass<GameplayTaskPlayCardManaCostRef, DailyQuestTaskGameplayRef>(types,
                                                                            "GameplayTaskPlayCardManaCostRef")
        .Member<&GameplayTaskPlayCardManaCostRef::manaValues>("manaValues");
    // Rarities are given here as integer indexes, whereas the card donation tasks point to
    // CardRarityRef records.
    RecordClass<GameplayTaskPlayCardRarityRef, DailyQuestTaskGameplayRef>(types,
                                                                          "GameplayTaskPlayCardRarityRef")
        .Member<&GameplayTaskPlayCardRarityRef::rarityIndexes>("rarityIndexes");
    RecordClass<GameplayTaskPlayCardRef, DailyQuestTaskGameplayRef>(types, "GameplayTaskPlayCardRef")
        .Member<&GameplayTaskPlayCardRef::cards>("cards");
    RecordClass<GameplayTaskPlayCardTypeRef, DailyQuestTaskGameplayRef>(types, "GameplayTaskPlayCardTypeRef")
        .Member<&GameplayTaskPlayCardTypeRef::typeRef>("typeRef");
    // The three flags are independent, so one task can name several ways at once. With all of them
    // left at false it names none.
    RecordClass<GameplayTaskSelectWayRef, DailyQuestTaskGameplayRef>(types, "GameplayTaskSelectWayRef")
        .Member<&GameplayTaskSelectWayRef::trackTopWaysSelection>("trackTopWaysSelection")
        .Member<&GameplayTaskSelectWayRef::trackMiddleWaysSelection>("trackMiddleWaysSelection")
        .Member<&GameplayTaskSelectWayRef::trackBottomWaysSelection>("trackBottomWaysSelection");
    RecordClass<GameplayTaskTakePlaceRef, DailyQuestTaskGameplayRef>(types, "GameplayTaskTakePlaceRef")
        .Member<&GameplayTaskTakePlaceRef::requiredPlaces>("requiredPlaces");
    RecordClass<GameplayTaskUseScooterRef, DailyQuestTaskGameplayRef>(types, "GameplayTaskUseScooterRef")
        .Member<&GameplayTaskUseScooterRef::requiredVehicleType>("requiredVehicleType");
    // Base of the tasks done in the menus, registered for the same reason as its gameplay
    // counterpart.
    RecordClass<DailyQuestTaskMetaRef>(types, "DailyQuestTaskMetaRef");
    RecordClass<MetaTaskBuyDailyDealRef, DailyQuestTaskMetaRef>(types, "MetaTaskBuyDailyDealRef");
    RecordClass<MetaTaskDonateCardRef, DailyQuestTaskMetaRef>(types, "MetaTaskDonateCardRef")
        .Member<&MetaTaskDonateCardRef::cardRarityRefs>("cardRarityRefs");
    // Has the same member as the task above but is a separate class, so a change to one has to be
    // repeated in the other if they are to stay alike.
    RecordClass<MetaTaskDonateCardValueRef, DailyQuestTaskMetaRef>(types, "MetaTaskDonateCardValueRef")
        .Member<&MetaTaskDonateCardValueRef::cardRarityRefs>("cardRarityRefs");
    RecordClass<MetaTaskGetCardRarityRef, DailyQuestTaskMetaRef>(types, "MetaTaskGetCardRarityRef")
        .Member<&MetaTaskGetCardRarityRef::cardRarityIndexes>("cardRarityIndexes");
    // Points to one slot set, whereas the chest rarity task below takes a list.
    RecordClass<MetaTaskOpenChestInSlotSetRef, DailyQuestTaskMetaRef>(types, "MetaTaskOpenChestInSlotSetRef")
        .Member<&MetaTaskOpenChestInSlotSetRef::slotSet>("slotSet");
    RecordClass<MetaTaskOpenChestRarityRef, DailyQuestTaskMetaRef>(types, "MetaTaskOpenChestRarityRef")
        .Member<&MetaTaskOpenChestRarityRef::chestRarities>("chestRarities");
    // The last four tasks carry no settings, so a new one of this kind needs just an empty struct
    // and a line here with its own type name.
    RecordClass<MetaTaskReplaceCardRef, DailyQuestTaskMetaRef>(types, "MetaTaskReplaceCardRef");
    RecordClass<MetaTaskRequestCardRef, DailyQuestTaskMetaRef>(types, "MetaTaskRequestCardRef");
    RecordClass<MetaTaskUpgradeCardRef, DailyQuestTaskMetaRef>(types, "MetaTaskUpgradeCardRef");
    RecordClass<MetaTaskUseScooterRef, DailyQuestTaskMetaRef>(types, "MetaTaskUseScooterRef");
}

}  // namespace Tav::Kel
