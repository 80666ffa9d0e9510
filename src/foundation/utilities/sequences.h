// Picking from and filling any sequence.
#pragma once

#include <functional>
#include <iterator>
#include <ranges>
#include <type_traits>

#include "runtime/base/random.h"

namespace Tav {

struct AcceptAll {
    bool operator()(const auto&) const { return true; }
};

/// The accepted element whose key `isBetter(key, bestKey)` than all before it, or null. Ties keep the
/// earlier element. The result points into `source`.
template <class Source, class KeySelector, class IsBetter, class Predicate>
auto MostSuitable(Source&& source, KeySelector keySelector, IsBetter isBetter, Predicate predicate) {
    using Element = std::remove_reference_t<std::ranges::range_reference_t<Source>>;
    Element* best = nullptr;
    std::decay_t<std::invoke_result_t<KeySelector, Element&>> bestKey{};
    for (Element& element : source) {
        if (!std::invoke(predicate, element)) {
            continue;
        }
        auto key = std::invoke(keySelector, element);
        if (!best || isBetter(key, bestKey)) {
            best = &element;
            bestKey = std::move(key);
        }
    }
    return best;
}

/// The first accepted element with the largest key.
template <class Source, class KeySelector, class Predicate = AcceptAll>
auto MostSuitable(Source&& source, KeySelector keySelector, Predicate predicate = {}) {
    return MostSuitable(source, keySelector, std::greater<>{}, predicate);
}

/// The accepted element left standing when each replaces the best so far if `beats(element, best)`.
template <class Source, class Beats, class Predicate = AcceptAll>
auto MostSuitableBy(Source&& source, Beats beats, Predicate predicate = {}) {
    return MostSuitable(
        source, [](auto& element) { return &element; },
        [&](auto* candidate, auto* best) { return beats(*candidate, *best); }, predicate);
}

/// A uniformly chosen element, or a default-constructed one from an empty list.
template <class List>
std::ranges::range_value_t<List> GetRandom(const List& list) {
    const auto count = static_cast<int>(std::ranges::distance(list));
    if (count == 0) return {};
    return *std::next(list.begin(), RandomGenerator::Shared().Next(count));
}

/// Appends the elements one by one, to a standard container or to one with `Add`.
template <class Collection, std::ranges::input_range Source>
void AddRange(Collection& destination, const Source& source) {
    for (const auto& element : source) {
        if constexpr (requires { destination.Add(element); }) {
            destination.Add(element);
        } else {
            destination.insert(destination.end(), element);
        }
    }
}

}  // namespace Tav
