/*
 * Pins the values drawn from fixed seeds and the choices built on them, since a draw depends on
 * nothing but its arguments. Later tests reuse the draws of the first one to work out which weight
 * must win.
 */
#include "simulation/world/randomize.h"

#include <gtest/gtest.h>

#include <limits>

namespace Tav::Kel {
namespace {

using namespace HelperRandomize;

TEST(Randomize, DrawsFixedValuesForEachSeed) {
    // A seed and its negative draw the same value, as 7 and -7 show.
    const std::pair<int64_t, int> seedsAndDraws[] = {{0, 93},     {1, 21}, {2, 42},
                                                     {12345, 18}, {7, 12}, {-7, 12}};
    for (const auto& [seed, draw] : seedsAndDraws) EXPECT_EQ(Range(0, 100, seed), draw) << seed;
    EXPECT_EQ(Range(5, 5, 99), 5);
    EXPECT_EQ(RangeFloat(0.3f, 0.3f, 99), 0.3f);
    EXPECT_EQ(RangeFloat(2, 3, 99), 2 + static_cast<float>(Range(0, 1 << 20, 99)) / (1 << 20));
    // Seed 0 draws 93, which is below 94. A chance of 93.9 counts as 93 whole percent, and 93 is
    // not below 93.
    EXPECT_TRUE(Chance(94, 0));
    EXPECT_FALSE(Chance(93.9f, 0));
    EXPECT_NEAR(RangeInCircle(3, 3, 77).magnitude(), 3, 1e-5);
}

TEST(Randomize, WrapsInTheWidthOfItsSeeds) {
    constexpr int32_t large = 2'000'000'000;
    // The product exceeds 32 bits and has to wrap. The expected value is computed unsigned,
    // because signed overflow is undefined in C++.
    EXPECT_EQ(CombineSeed(large, 1), static_cast<int32_t>(large * 1249u ^ 8537u));
    EXPECT_EQ(CombineSeed64(large, 1), int64_t{large} * 1231 ^ 9547);
    EXPECT_LT(Range64(0, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()), 0);
}

TEST(Randomize, WalksWeightsFromTheLightest) {
    using SimulationUtility::SelectIndexByWeight;
    EXPECT_EQ(SelectIndexByWeight({0, 0}, 1), -1);
    // Out of 100, seed 1 draws 21 and seed 2 draws 42.
    EXPECT_EQ(SelectIndexByWeight({78, 22}, 1), 1);
    // A draw of 21 falls within a weight of 22, but just misses one of 21 and moves on to the
    // heavier entry.
    EXPECT_EQ(SelectIndexByWeight({79, 21}, 1), 0);
    EXPECT_EQ(SelectIndexByWeight({40, 30, 30}, 1), 1);
    // The draw of 42 passes the first 30, and the remaining 12 falls within the second. Equal
    // weights are walked in their given order.
    EXPECT_EQ(SelectIndexByWeight({40, 30, 30}, 2), 2);
}

TEST(MostSuitable, KeepsTheFirstOfEquallyGoodElements) {
    const std::vector<int> values{13, 29, 19, 4};
    const auto lastDigit = [](int value) { return value % 10; };
    // Both 29 and 19 end in 9, and the earlier one wins. The result points into the vector, so it
    // is valid only as long as the vector is.
    EXPECT_EQ(MostSuitable(values, lastDigit), &values[1]);
    EXPECT_EQ(MostSuitable(values, lastDigit, [](int value) { return value < 20; }), &values[2]);
    EXPECT_EQ(MostSuitable(values, lastDigit, [](int) { return false; }), nullptr);
    EXPECT_EQ(MostSuitableBy(values, std::less<>()), &values[3]);
}

}  // namespace
}  // namespace Tav::Kel
