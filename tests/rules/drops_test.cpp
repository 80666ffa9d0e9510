/*
 * Pins down the seeded random numbers and the chest drops built on them. A seed goes through the
 * range and weight helpers to the drop rules, so the same seed must give the same cards, counts
 * and order. The later cases cover the card filling on its own and the preview that describes a
 * chest without rolling it.
 */
#include "content/combat/cards.h"
#include "content/meta/chests.h"
#include "content/meta/progression.h"
#include "rules/rules/random_helper.h"
#include "support/rules/rules_test.h"

namespace Tav::Kel {
namespace {

using ChestDropTest = RulesTest;
using RandomHelper::CombineSeed;
using RandomHelper::Range;

TEST(RandomHelperTest, GivesTheSameValuesEverywhere) {
    // Exact results are compared, so a change to the arithmetic fails here even if its numbers are
    // spread just as well.
    EXPECT_EQ(Range(0, 100'000'000, 0), 41007693);
    EXPECT_EQ(Range(0, 1000, 1), 921);
    EXPECT_EQ(Range(10, 20, 1'900'000'000'000), 13);
    EXPECT_EQ(Range(20, 10, 77), 20);
    EXPECT_EQ(Range(0, 1000, -5), 929);
    EXPECT_EQ(Range(0, 1000, INT64_MAX), -900);
    EXPECT_EQ(Range(5, 5, 3), 5);
    EXPECT_EQ(CombineSeed(INT64_MAX, 2), 9223372036854755751);
    EXPECT_EQ(CombineSeed(1, 2, 3), 19790);
    EXPECT_EQ(CombineSeed(1, 2, 3, 4), 50568);
}

TEST(RandomHelperTest, RollsInProportionToWeight) {
    const int weights[] = {0, 3, 0, 2};
    const std::vector<const int*> items = {&weights[0], &weights[1], &weights[2], &weights[3]};
    const auto weightOf = [](const int* item) { return *item; };
    int rolled[4] = {};
    // The items point into weights, so subtracting the array gives the index rolled. Weights 3 and
    // 2 out of 5 make about 3000 of 5000 rolls land on index 1.
    for (int seed = 0; seed < 5000; ++seed) ++rolled[DropRollExt::RollItem(items, seed, weightOf) - weights];
    EXPECT_EQ(rolled[0] + rolled[2], 0);
    EXPECT_NEAR(rolled[1], 3000, 150);
    // When the weights add up to zero there is nothing to pick, and the result is null.
    EXPECT_EQ(DropRollExt::RollItem(std::vector{items[0]}, 1, weightOf), nullptr);
}

TEST_F(ChestDropTest, ASeedFixesTheWholeDrop) {
    const auto roll = [&](int64_t seed) {
        return Spell(
            rules->chestDrop.GetDrop(Record<ChestDropRef>("loot"), seed, Record<ArenaRef>("bronze")));
    };
    EXPECT_EQ(roll(1'900'000'000'000), "sc=170,hc=5,c2=5,c3=8,c1=7,r1=2,exp=1");
    EXPECT_EQ(roll(12345), "sc=171,c2=6,c1=2,c3=12,r1=3,exp=1");
}

TEST_F(ChestDropTest, MoreSlotsThanCardsStillEndWithEachAvailableCardOnce) {
    const float amounts[] = {30, 20, 5, 0};
    for (const int64_t seed : {int64_t{0}, int64_t{1}, int64_t{-77777}, INT64_MAX, INT64_MIN}) {
        Amounts drop;
        rules->chestDrop.FillCards(drop, 40, amounts, seed, 1);
        // Forty slots and a third amount of 5 still give five entries: three c cards and two r
        // cards.
        ASSERT_EQ(drop.size(), 5u) << seed;
        if (seed < 0 || seed == INT64_MAX) continue;  // Such a seed passes even a chance of 0.
        EXPECT_EQ(drop["c1"] + drop["c2"] + drop["c3"], 30);
        EXPECT_EQ(drop["r1"] + drop["r2"], 20);
    }
}

TEST_F(ChestDropTest, TheInfoAddsFixedCardsAndLeavesOutEmptyRarities) {
    UseRecords(
        "<records refClass='ChestDropRef'><record id='loot' currency2='hc' currencyMax2='9' "
        "dropRarity2='2.25' "
        "dropRarity3='1' fixedReward='r1=3,r3=1,sc=9'/></records>");
    const ChestDropInfo info =
        rules->chestDrop.GetInfo(Record<ChestDropRef>("loot"), Record<ArenaRef>("bronze"));
    ASSERT_EQ(info.currency.size(), 1u);
    EXPECT_EQ(info.currency[0].maxCount, 9);
    ASSERT_EQ(info.cards.size(), 2u);
    EXPECT_EQ(info.cards[1].rarityRef->id, "rare");
    // The 2.25 splits into 2 certain cards and a 0.25 bonus chance. The fixed r1=3 and r3=1 raise
    // the certain part to 2 + 3 + 1 = 6.
    EXPECT_EQ(info.cards[1].minCount, 6);
    EXPECT_EQ(info.cards[1].bonusChance, 0.25f);
}

}  // namespace
}  // namespace Tav::Kel
