// Rolls the contents of a chest. The same table, seed and arena always give the same drop.
#pragma once

#include <span>
#include <vector>

#include "content/amounts.h"
#include "content/fwd.h"
#include "reference/entity_ref.h"

namespace Tav::Kel {

/// What a drop table can yield, for display.
struct ChestDropInfo {
    struct Currency {
        const CurrencyRef* currencyRef = nullptr;
        int64_t minCount = 0;
        int64_t maxCount = 0;
        float chance = 0;
    };
    struct Card {
        const CardRarityRef* rarityRef = nullptr;
        int64_t minCount = 0;
        float bonusChance = 0;  ///< Of one more.
    };

    std::vector<Currency> currency;
    std::vector<Card> cards;
};

class ChestDropRules {
public:
    explicit ChestDropRules(const IReference& reference);

    /// Currencies first, then cards, then the fixed rewards that are neither.
    Amounts GetDrop(const ChestDropRef* dropRef, int64_t seed, const ArenaRef* arenaRef) const;
    ChestDropInfo GetInfo(const ChestDropRef* dropRef, const ArenaRef* arenaRef) const;

    /// The cards of one rarity that drop at that arena level, in their `order`.
    std::vector<const CardRef*> GetAvailableCards(int rarityIndex, int64_t arena) const;

    /// Adds an amount in [min, max), if the chance comes up.
    static void FillCurrencyDrop(Amounts& drop, const CurrencyRef* currencyRef, int64_t min, int64_t max,
                                 float chance, int64_t seed);
    /// `rarityValues` holds the card amount of each rarity. No card is drawn twice.
    void FillCards(Amounts& drop, int totalSlotCount, std::span<const float> rarityValues, int64_t seed,
                   int64_t arena) const;
    /// Splits a count into pieces that add up to it. The first one is the remainder, and can be 0 or less
    /// when there are nearly as many slots as there is to share.
    static std::vector<int64_t> DistributeCounts(int64_t totalCount, int slotCount, int64_t seed,
                                                 float distributePercent);
    static bool HasProcced(float chance, int64_t seed);

private:
    const IReference& reference_;
    std::vector<const CardRarityRef*> rarityRefs_;                ///< In ascending `sortIndex`.
    OrderedMap<int, std::vector<const CardRef*>> rarityToCards_;  ///< By `sortIndex`.
};

}  // namespace Tav::Kel
