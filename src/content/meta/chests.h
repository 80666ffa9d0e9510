// Chests and what they yield. A chest that a purchase gives is opened at once, so the slots that would hold
// chests are unused.
#pragma once

#include <array>

#include "content/meta/currencies.h"

namespace Tav::Kel {

struct ChestRef : EntityRef {
    const ChestDropRef* dropRef = nullptr;
    std::string lidName;
    std::string iconPath;
    std::string uiModel;
    const ChestRarityRef* rarityRef = nullptr;
    const ChestSlotSetRef* slotSetRef = nullptr;

    // Unused.
    const ArenaRef* arenaRef = nullptr;
    std::string lidTooltipHint;
    Amounts openPrice;
    std::string productionTag;
    int64_t unlockTime = 0;
};

/// One opening of a chest: two currency rolls, cards by rarity, and a fixed part.
struct ChestDropRef : EntityRef {
    const CurrencyRef* currency1 = nullptr;  ///< Null: no such roll.
    float currencyChance1 = 0;               ///< From 0 to 1.
    int currencyMin1 = 0;
    int currencyMax1 = 0;

    const CurrencyRef* currency2 = nullptr;
    float currencyChance2 = 0;
    int currencyMin2 = 0;
    int currencyMax2 = 0;

    int dropCount = 0;  ///< How many different cards.

    // Cards of each rarity: the whole part is certain, the fraction is the chance of one more.
    float dropRarity1 = 0;
    float dropRarity2 = 0;
    float dropRarity3 = 0;
    float dropRarity4 = 0;

    Amounts fixedReward;

    /// Indexed by the `sortIndex` of a CardRarityRef.
    std::array<float, 4> GetRarityCardAmounts() const {
        return {dropRarity1, dropRarity2, dropRarity3, dropRarity4};
    }
};

struct ChestRarityRef : EntityRef {
    std::string color;
    std::string icon;
    int sortIndex = 0;
};

struct ChestSlotRef : PersistentRef {
    const ChestSlotSetRef* slotSetRef = nullptr;
    int order = 0;
};

struct ChestSlotSetRef : EntityRef {
    int maxProcessCount = 0;

    void CacheReference(const IReference& reference) override;

    /// The slots that name this set, in ascending `order`.
    const std::vector<const ChestSlotRef*>& slotRefs() const { return slotRefs_; }
    /// The chests that name this set, in the ordinal order of their ids.
    const std::vector<const ChestRef*>& chestRefs() const { return chestRefs_; }

private:
    std::vector<const ChestSlotRef*> slotRefs_;
    std::vector<const ChestRef*> chestRefs_;
};

/// Unused.
struct ChestConfigRef : EntityRef {
    const ChestSlotSetRef* freeSlotSetRef = nullptr;
    const ChestSlotSetRef* crownSlotSetRef = nullptr;
    const ChestSlotSetRef* inventorySlotSetRef = nullptr;
    int FreeChestsSpawnInterval = 0;
    int MaxFreeChestsPerDay = 0;
    EntityRefId speedUpCurrency;
    int64_t speedUpCurrencyPerInterval = 0;
    int64_t speedUpInterval = 0;
    NullableList<EntityRefId> displayCurrencyPriorityIds;
    NullableList<EntityRefId> displayRarityIds;
    NullableList<EntityRefId> hideOnArenas;

    std::array<const ChestSlotSetRef*, 3> allSlotSets() const {
        return {freeSlotSetRef, crownSlotSetRef, inventorySlotSetRef};
    }
};

/// Unused.
struct ConversionChestRef : EntityRef {
    const StoreItemChestRef* chestRef = nullptr;
    int weight = 0;
};

}  // namespace Tav::Kel
