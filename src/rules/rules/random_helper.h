// The randomness of the rules and the mission scripts: pure functions of a seed, equal on every device.
#pragma once

#include <cstdint>
#include <functional>
#include <ranges>

#include "runtime/base/arithmetic.h"

namespace Tav::Kel {

namespace RandomHelper {

int64_t CombineSeed(int64_t seed0, int64_t seed1);
int64_t CombineSeed(int64_t seed0, int64_t seed1, int64_t seed2);
int64_t CombineSeed(int64_t seed0, int64_t seed1, int64_t seed2, int64_t seed3);

/// For a seed in [0, 2^62), at least `from` and less than |to - from| above it; `to` when the two are equal.
/// Other seeds can give values below `from`.
int64_t Range(int64_t from, int64_t to, int64_t seed);

}  // namespace RandomHelper

namespace DropRollExt {

/// One of `items`, with a chance in proportion to its weight. Null when no item has any.
template <class List, class WeightSelect>
std::ranges::range_value_t<List> RollItemLongWeight(const List& items, int64_t seed,
                                                    WeightSelect weightSelect) {
    int64_t total = 0;
    for (const auto& item : items) total = WrapAdd(total, std::invoke(weightSelect, item));
    int64_t roll = RandomHelper::Range(0, total, seed);
    for (const auto& item : items) {
        roll = WrapSub(roll, std::invoke(weightSelect, item));
        if (roll < 0) return item;
    }
    return {};
}

/// The same for weights of 32 bits.
template <class List, class WeightSelect>
std::ranges::range_value_t<List> RollItem(const List& items, int64_t seed, WeightSelect weightSelect) {
    return RollItemLongWeight(items, seed, weightSelect);
}

}  // namespace DropRollExt

}  // namespace Tav::Kel
