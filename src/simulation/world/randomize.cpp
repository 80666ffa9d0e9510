/*
 * Turns seeds into draws and keeps nothing between calls. Several numbers are folded into one seed
 * by the combining functions, `Generate` scrambles a seed, and `Range64` reduces the result to an
 * interval. The integer, float, circle, percentage and weighted draws all end in `Range64`, so a
 * change there or in `Generate` shifts all of them.
 */
#include "simulation/world/randomize.h"

#include <limits>
#include <numeric>

#include "runtime/base/arithmetic.h"

namespace Tav::Kel {
namespace {

/// Float draws are made among this many values per unit.
constexpr int64_t floatSteps = 1 << 20;

int64_t Generate(int64_t seed) {
    int64_t high = seed < 0 ? WrapSub<int64_t>(0, seed) : seed;
    auto low = static_cast<uint32_t>(high % 127773 * 16807);
    // Zero would stay zero through both steps below.
    if (high == 0) {
        high = 521288629;
        low = 362436069;
    }
    low = low * 30903u + (low >> 16);
    high = WrapAdd(high, (high & 0xFFFF) * 18000 * 65536);
    // Seed 1 makes low 519386721 and high 1179648001; the low 16 bits of the first, 13921, replace
    // those of the second: 1179661921.
    return (high & ~int64_t{0xFFFF}) | (low & 0xFFFF);
}

}  // namespace

int32_t HelperRandomize::CombineSeed(int32_t seed0, int32_t seed1) {
    return WrapMul(seed0, 1249) ^ WrapMul(seed1, 8537);
}

int32_t HelperRandomize::CombineSeed(int32_t seed0, int32_t seed1, int32_t seed2) {
    return WrapMul(seed0, 1259) ^ WrapMul(seed1, 3767) ^ WrapMul(seed2, 8634);
}

int32_t HelperRandomize::CombineSeed(int32_t seed0, int32_t seed1, int32_t seed2, int32_t seed3) {
    return WrapMul(seed0, 1231) ^ WrapMul(seed1, 3449) ^ WrapMul(seed2, 6473) ^ WrapMul(seed3, 9319);
}

int64_t HelperRandomize::CombineSeed64(int64_t seed0, int64_t seed1) {
    return WrapMul(seed0, 1231) ^ WrapMul(seed1, 9547);
}

int64_t HelperRandomize::CombineSeed64(int64_t seed0, int64_t seed1, int64_t seed2) {
    return WrapMul(seed0, 1123) ^ WrapMul(seed1, 4643) ^ WrapMul(seed2, 9337);
}

int64_t HelperRandomize::CombineSeed64(int64_t seed0, int64_t seed1, int64_t seed2, int64_t seed3) {
    return WrapMul(seed0, 1237) ^ WrapMul(seed1, 3457) ^ WrapMul(seed2, 6481) ^ WrapMul(seed3, 9323);
}

int64_t HelperRandomize::Range64(int64_t from, int64_t to, int64_t seed) {
    const int64_t width = WrapSub(to, from);
    // Zero width has no remainder to take. Seed 1 over [0, 100) gives 21.
    return width == 0 ? to : WrapAdd(from, CheckedRemainder(Generate(seed), width));
}

int32_t HelperRandomize::Range(int32_t from, int32_t to, int64_t seed) {
    return static_cast<int32_t>(Range64(from, to, seed));
}

float HelperRandomize::RangeFloat(float min, float max, int64_t seed) {
    if (max - min < std::numeric_limits<float>::denorm_min()) return min;
    const int64_t steps = Range64(ToLong(min * floatSteps), ToLong(max * floatSteps), seed);
    return static_cast<float>(steps) / floatSteps;
}

UVector2 HelperRandomize::RangeInCircle(float radiusMin, float radiusMax, int64_t seed) {
    const float radius = RangeFloat(radiusMin, radiusMax, seed);
    // The next seed keeps the angle from repeating the radius draw.
    const float angle = RangeFloat(0, 1, WrapAdd(seed, 1)) * UMathf::PI * 2;
    return {radius * UMathf::Sin(angle), radius * UMathf::Cos(angle)};
}

bool HelperRandomize::Chance(float successChance, int64_t seed) {
    // Seed 1 draws 22, so 22 percent succeeds and 21.9 fails.
    return static_cast<float>(Range(1, 101, seed)) <= successChance;
}

int SimulationUtility::SelectIndexByWeight(const std::vector<int32_t>& weights, int32_t randomSeed) {
    const int64_t total = std::accumulate(weights.begin(), weights.end(), int64_t{0});
    if (total <= 0) return -1;
    const int64_t drawn = HelperRandomize::Range64(0, total, randomSeed);

    std::vector<int> lightestFirst(weights.size());
    std::iota(lightestFirst.begin(), lightestFirst.end(), 0);
    // The index breaks ties, because this sort does not keep equal weights in order.
    std::ranges::sort(lightestFirst, {}, [&](int index) { return std::pair(weights[index], index); });
    int64_t passed = 0;
    for (const int index : lightestFirst) {
        passed += weights[index];
        // Strictly greater, so a zero weight is never picked. Weights {5, 1, 3} with seed 1 draw
        // 7; the sums run 1, 4, 9, giving index 0.
        if (passed > drawn) return index;
    }
    return -1;
}

}  // namespace Tav::Kel
