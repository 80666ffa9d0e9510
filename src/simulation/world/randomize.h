// The only source of chance inside a match: stateless functions of a seed, so that equal states play out
// equally. The generator is weak (small seeds give small, evenly stepping draws) but all ids and all tuning
// rest on its exact values.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ranges>
#include <type_traits>
#include <vector>

#include "foundation/math/uvector3.h"
#include "foundation/utilities/sequences.h"

namespace Tav::Kel {

namespace HelperRandomize {

/// Products wrap in 32 bits. The constants differ from those of `CombineSeed64`.
int32_t CombineSeed(int32_t seed0, int32_t seed1);
int32_t CombineSeed(int32_t seed0, int32_t seed1, int32_t seed2);
int32_t CombineSeed(int32_t seed0, int32_t seed1, int32_t seed2, int32_t seed3);

/// Products wrap in 64 bits.
int64_t CombineSeed64(int64_t seed0, int64_t seed1);
int64_t CombineSeed64(int64_t seed0, int64_t seed1, int64_t seed2);
int64_t CombineSeed64(int64_t seed0, int64_t seed1, int64_t seed2, int64_t seed3);

/// In [from, to) while |seed| < 2^47; beyond that it can fall below `from`. Opposite seeds draw alike.
int64_t Range64(int64_t from, int64_t to, int64_t seed);
int32_t Range(int32_t from, int32_t to, int64_t seed);

/// In [min, max), in steps of 2^-20; `min` when the range is empty.
float RangeFloat(float min, float max, int64_t seed);

/// An (x, z) offset on the ground whose length is drawn between the two radii.
UVector2 RangeInCircle(float radiusMin, float radiusMax, int64_t seed);

/// `successChance` is in percent.
bool Chance(float successChance, int64_t seed);

}  // namespace HelperRandomize

namespace SimulationUtility {

/// The position of the drawn weight, or -1 when the weights add up to nothing.
int SelectIndexByWeight(const std::vector<int32_t>& weights, int32_t randomSeed);

/// Draws one of a list of pointers with odds proportional to its weight; null when there is none to draw.
template <class T, class WeightSelector>
T SelectElementByWeight(const std::vector<T>& items, WeightSelector weightSelector, int32_t randomSeed) {
    std::vector<int32_t> weights;
    weights.reserve(items.size());
    for (const T& item : items) {
        weights.push_back(std::invoke(weightSelector, item));
    }
    const int index = SelectIndexByWeight(weights, randomSeed);
    return index < 0 ? T{} : items[static_cast<size_t>(index)];
}

}  // namespace SimulationUtility

}  // namespace Tav::Kel
