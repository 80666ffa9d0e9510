// The daily quests and their kinds of task. They are loaded and stored, and the game reads none of them.
#pragma once

#include "content/record.h"

namespace Tav::Kel {

// What every quest has, whatever its task. The task itself is left to the derived types, so a
// plain DailyQuestRef has none.
struct DailyQuestRef : EntityRef {
    std::string lidName;
    std::string lidDescription;
    std::string iconPath;
    NullableList<std::string> tipsIcons;
    std::string tag;
    int arenaMin = 0;
    int arenaMax = 0;
    int weight = 0;
    // 64 bits wide, like the counts in the composite quest's map.
    int64_t count = 0;
    Amounts rewards;
};

struct DailyQuestMetaRef : DailyQuestRef {
    // Null until it is set, so a reader has to check it before use.
    const DailyQuestTaskMetaRef* metaTask = nullptr;
};

struct DailyQuestGameplaySimpleRef : DailyQuestRef {
    const DailyQuestTaskGameplayRef* gameplayTask = nullptr;
};

struct DailyQuestGameplayCompositeRef : DailyQuestRef {
    // The keys are pointers to the task base, so one quest can combine different types of match
    // task. A count belongs to the pair and not to the task, which lets two quests use the same
    // task with different counts.
    NullableMap<const DailyQuestTaskGameplayRef*, int64_t> gameplayTasks;  ///< Task to count.
};

/// A task done in a match.
struct DailyQuestTaskGameplayRef : EntityRef {};

// Empty on purpose of its type: the type alone says which task this is.
struct GameplayTaskBlockDamageRef : DailyQuestTaskGameplayRef {};

struct GameplayTaskDealDamageRef : DailyQuestTaskGameplayRef {};

struct GameplayTaskPlayCardManaCostRef : DailyQuestTaskGameplayRef {
    NullableList<int> manaValues;
};

struct GameplayTaskPlayCardRarityRef : DailyQuestTaskGameplayRef {
    // Plain numbers with no link to a rarity record, so a wrong index cannot show up as a missing
    // reference.
    NullableList<int> rarityIndexes;
};

struct GameplayTaskPlayCardRef : DailyQuestTaskGameplayRef {
    // Names particular cards, while the next task names a whole card type through a single
    // pointer.
    NullableList<const CardRef*> cards;
};

struct GameplayTaskPlayCardTypeRef : DailyQuestTaskGameplayRef {
    const CardTypeRef* typeRef = nullptr;
};

struct GameplayTaskSelectWayRef : DailyQuestTaskGameplayRef {
    bool trackTopWaysSelection = false;
    bool trackMiddleWaysSelection = false;
    bool trackBottomWaysSelection = false;
};

struct GameplayTaskTakePlaceRef : DailyQuestTaskGameplayRef {
    // A list, so more than one place can be given, for example 1 and 2.
    NullableList<int> requiredPlaces;
};

struct GameplayTaskUseScooterRef : DailyQuestTaskGameplayRef {
    // Points to a vehicle type and not to a single vehicle.
    const VehicleTypeRef* requiredVehicleType = nullptr;
};

/// A task done in the menus.
struct DailyQuestTaskMetaRef : EntityRef {};

struct MetaTaskBuyDailyDealRef : DailyQuestTaskMetaRef {};

struct MetaTaskDonateCardRef : DailyQuestTaskMetaRef {
    NullableList<const CardRarityRef*> cardRarityRefs;
};

struct MetaTaskDonateCardValueRef : DailyQuestTaskMetaRef {
    NullableList<const CardRarityRef*> cardRarityRefs;
};

struct MetaTaskGetCardRarityRef : DailyQuestTaskMetaRef {
    // Integer indexes again, unlike the pointers in the two donation tasks above.
    NullableList<int> cardRarityIndexes;
};

struct MetaTaskOpenChestInSlotSetRef : DailyQuestTaskMetaRef {
    const ChestSlotSetRef* slotSet = nullptr;
};

struct MetaTaskOpenChestRarityRef : DailyQuestTaskMetaRef {
    // The list may be null as well as empty, so check it before going through its entries.
    NullableList<const ChestRarityRef*> chestRarities;
};

struct MetaTaskReplaceCardRef : DailyQuestTaskMetaRef {};

struct MetaTaskRequestCardRef : DailyQuestTaskMetaRef {};

struct MetaTaskUpgradeCardRef : DailyQuestTaskMetaRef {};

struct MetaTaskUseScooterRef : DailyQuestTaskMetaRef {};

}  // namespace Tav::Kel
