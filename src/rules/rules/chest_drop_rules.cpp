/*
 * Turns a drop table, a seed and an arena into amounts of currencies and cards, and describes the
 * same table for display. Each roll derives its own seed from the one passed in, by an index or a
 * number, so the order of cards and rolls is part of the result. For cards, FillCards first fixes
 * how many each rarity yields, then shares out the slots for different cards, and PickCards splits
 * the counts and draws the cards. GetInfo works from the same table and card filter but rolls
 * nothing.
 */
#include "rules/rules/chest_drop_rules.h"

#include <algorithm>
#include <cmath>

#include "content/combat/cards.h"
#include "content/meta/chests.h"
#include "content/meta/progression.h"
#include "reference/reference.h"
#include "rules/rules/inventory_operations.h"
#include "rules/rules/random_helper.h"

namespace Tav::Kel {

namespace {

using RandomHelper::CombineSeed;
using RandomHelper::Range;

constexpr int64_t ChanceSteps = 100'000'000;
/// The part of a rarity's cards that is shared out at random rather than evenly.
constexpr float RandomShare = 0.7f;

/// What one rarity adds to a drop: `count` cards in all, of `slots` different ones among `cards`.
struct RarityDrop {
    std::vector<const CardRef*> cards;
    int64_t count = 0;
    int64_t slots = 0;

    // A slot needs a card of its own and at least one piece to put in it. With a count of 5, 3
    // cards and 1 slot taken, 2 are free.
    int64_t FreeSlots() const { return std::min<int64_t>(count, std::ssize(cards)) - slots; }
};

/// In [0, limit) whatever the seed.
int64_t DrawBelow(int64_t limit, int64_t seed) {
    return std::abs(Range(0, limit, seed));
}

std::vector<ChestDropInfo::Currency> CurrencyRolls(const ChestDropRef& table) {
    return {{table.currency1, table.currencyMin1, table.currencyMax1, table.currencyChance1},
            {table.currency2, table.currencyMin2, table.currencyMax2, table.currencyChance2}};
}

/// The rarities take turns. Slots that none of them has room for are dropped.
void ShareExtraSlots(std::vector<RarityDrop>& rarities, int64_t extra, int64_t seed) {
    const auto hasRoom = [](const RarityDrop& rarity) { return rarity.FreeSlots() > 0; };
    // Each visit to a rarity with room takes at least one slot, so the loop ends. An empty list
    // never gets as far as the modulo.
    for (int index = 0; extra > 0 && std::ranges::any_of(rarities, hasRoom);
         index = (index + 1) % std::ssize(rarities)) {
        RarityDrop& rarity = rarities[index];
        if (!hasRoom(rarity)) continue;
        const int64_t most = std::min(extra, rarity.FreeSlots());
        // With 4 extra slots and room for 2, the draw is 0 or 1 and so 1 or 2 slots are taken.
        // `most` is smaller on each return to a rarity, which gives that turn a new seed.
        const int64_t taken = DrawBelow(most, CombineSeed(seed, index, most)) + 1;
        rarity.slots += taken;
        extra -= taken;
    }
}

void PickCards(Amounts& drop, RarityDrop& rarity, int64_t seed) {
    const std::vector<int64_t> pieces =
        ChestDropRules::DistributeCounts(rarity.count, static_cast<int>(rarity.slots), seed, RandomShare);
    std::vector<const CardRef*>& cards = rarity.cards;
    for (int64_t piece = std::ssize(pieces) - 1; piece >= 0; --piece) {
        // The drawn card is moved to the back and removed, so it can't come up again. There are
        // never more slots than cards, so the list does not run out while pieces are left.
        std::swap(cards[DrawBelow(std::ssize(cards), CombineSeed(seed, piece))], cards.back());
        AddAmount(drop, cards.back()->id, pieces[piece]);
        cards.pop_back();
    }
}

}  // namespace

ChestDropRules::ChestDropRules(const IReference& reference)
    : reference_(reference), rarityRefs_(reference.GetAll<CardRarityRef>()) {
    std::ranges::stable_sort(rarityRefs_, {}, &CardRarityRef::sortIndex);

    std::vector<const CardRef*> cards = reference.GetAll<CardRef>();
    // Sorting before the grouping gives each rarity's list this order too. PickCards draws by
    // position, so another order would change the drop for the same seed.
    std::ranges::stable_sort(cards, {}, &CardRef::order);
    for (const CardRef* card : cards) {
        // A card without a rarity, such as a vehicle's own attack, is in no chest.
        if (card->rarityRef) rarityToCards_[card->rarityRef->sortIndex].push_back(card);
    }
}

Amounts ChestDropRules::GetDrop(const ChestDropRef* dropRef, int64_t seed, const ArenaRef* arenaRef) const {
    const ChestDropRef& table = Require(dropRef);
    Amounts drop;
    int rollNumber = 0;
    for (const auto& [currency, min, max, chance] : CurrencyRolls(table)) {
        // Counted even for an unset currency, so that the second currency's seed does not depend
        // on whether the first is set.
        ++rollNumber;
        if (currency) FillCurrencyDrop(drop, currency, min, max, chance, CombineSeed(seed, rollNumber));
    }
    FillCards(drop, table.dropCount, table.GetRarityCardAmounts(), seed, Require(arenaRef).level);
    AddAmounts(drop, table.fixedReward);
    return drop;
}

std::vector<const CardRef*> ChestDropRules::GetAvailableCards(int rarityIndex, int64_t arena) const {
    std::vector<const CardRef*> available;
    if (const auto* cards = FindValue(rarityToCards_, rarityIndex)) available = *cards;
    // A card drops from its own arena level upwards: at level 3, cards of levels up to 3 stay.
    std::erase_if(available, [arena](const CardRef* card) { return card->arena > arena; });
    return available;
}

void ChestDropRules::FillCurrencyDrop(Amounts& drop, const CurrencyRef* currencyRef, int64_t min, int64_t max,
                                      float chance, int64_t seed) {
    if (HasProcced(chance, seed)) AddAmount(drop, Require(currencyRef).id, Range(min, max, seed));
}

void ChestDropRules::FillCards(Amounts& drop, int totalSlotCount, std::span<const float> rarityValues,
                               int64_t seed, int64_t arena) const {
    std::vector<RarityDrop> rarities(rarityValues.size());
    int64_t extraSlots = totalSlotCount;
    int64_t cardCount = 0;
    for (int index = 0; index < std::ssize(rarities); ++index) {
        RarityDrop& rarity = rarities[index];
        rarity.cards = GetAvailableCards(index, arena);
        // The rarity keeps its place with a count and slots of 0, because the index also selects
        // the cards and the seed.
        if (rarity.cards.empty()) continue;

        // The whole part is certain and the fraction is the chance of one more: 2.3 gives 2 cards,
        // and a third with a chance of 0.3.
        const float certain = std::floor(rarityValues[index]);
        rarity.count = ToInt(certain);
        if (HasProcced(rarityValues[index] - certain, CombineSeed(seed, index))) ++rarity.count;
        // A rarity that yields cards has one slot up front, whatever the total. With 3 such
        // rarities and a total of 2, extraSlots ends at -1, none are shared out, and 3 different
        // cards drop.
        rarity.slots = rarity.count > 0 ? 1 : 0;
        extraSlots -= rarity.slots;
        cardCount += rarity.count;
    }
    if (cardCount == 0) return;

    ShareExtraSlots(rarities, std::min(extraSlots, cardCount), seed);
    for (RarityDrop& rarity : rarities) {
        if (rarity.slots > 0) PickCards(drop, rarity, seed);
    }
}

std::vector<int64_t> ChestDropRules::DistributeCounts(int64_t totalCount, int slotCount, int64_t seed,
                                                      float distributePercent) {
    const float evenShare =
        (1 - distributePercent) * static_cast<float>(totalCount) / static_cast<float>(slotCount);
    // For 30 cards in 4 slots and a random part of 0.7, the even share is 0.3 * 30 / 4 = 2.25, so
    // `least` is 2. The first draw is then below 30 - 4 * 2 = 22, and a draw of 5 makes a piece of
    // 7 and leaves 23 in front.
    const int64_t least = std::max(1, ToInt(std::floor(evenShare)));

    std::vector<int64_t> pieces = {totalCount};
    // A single slot skips the loop and keeps the whole count.
    for (int slot = 0; slot < slotCount - 1; ++slot) {
        const int64_t piece = least + Range(0, pieces.front() - slotCount * least, CombineSeed(seed, slot));
        pieces.push_back(piece);
        pieces.front() -= piece;
    }
    return pieces;
}

bool ChestDropRules::HasProcced(float chance, int64_t seed) {
    // A chance of 0.25 sets a bar of 25,000,000, which the draw must stay below. The comparison is
    // strict, so a chance of 0 fails even on a draw of 0.
    return chance * static_cast<float>(ChanceSteps) > static_cast<float>(Range(0, ChanceSteps, seed));
}

ChestDropInfo ChestDropRules::GetInfo(const ChestDropRef* dropRef, const ArenaRef* arenaRef) const {
    const ChestDropRef& table = Require(dropRef);
    ChestDropInfo info{.currency = CurrencyRolls(table)};
    std::erase_if(info.currency, [](const ChestDropInfo::Currency& roll) { return !roll.currencyRef; });

    OrderedMap<const CardRarityRef*, int64_t> fixedCards;
    for (const auto& [id, count] : table.fixedReward) {
        // Fixed rewards that are not cards are not found here and are left out of the card counts.
        if (const CardRef* card = reference_.Find<CardRef>(id)) fixedCards[card->rarityRef] += count;
    }

    const auto amounts = table.GetRarityCardAmounts();
    for (int index = 0; index < std::ssize(amounts); ++index) {
        if (GetAvailableCards(index, Require(arenaRef).level).empty()) continue;
        // The index is a position here but a `sortIndex` in GetAvailableCards, so the two agree
        // only while the sort indexes run 0, 1, 2 and on without gaps.
        const CardRarityRef* rarity = At(rarityRefs_, index);
        const float certain = std::floor(amounts[index]);
        // An amount of 2.3 with 1 fixed card of that rarity shows as at least 3, with a chance of
        // 0.3 of one more.
        info.cards.push_back({rarity, fixedCards[rarity] + ToInt(certain), amounts[index] - certain});
    }
    return info;
}

}  // namespace Tav::Kel
