// Merging, defaulted reading and grouping for any map. Handlers run in a fixed order, on which the key order
// of every amount dictionary rests. When a handler throws, what was stored until then stays.
#pragma once

#include <utility>
#include <vector>

#include "foundation/portable_core/query.h"
#include "runtime/base/ordered_map.h"

namespace Tav {
namespace OrielDictionary {

/// Calls `collisionHandler(key, existing, incoming)` for the shared keys in the order of `to`, then appends
/// `cloneHandler(incoming)` for the new keys in the order of `from`. The two maps may be the same one.
template <class Map, class From, class Clone, class Collision>
    requires std::is_invocable_v<Clone, const typename From::mapped_type&>
void Merge(Map& to, const From& from, Clone cloneHandler, Collision collisionHandler) {
    std::vector<typename Map::key_type> keys;
    for (const auto& [key, value] : to) {
        if (from.contains(key)) {
            keys.push_back(key);
        }
    }
    for (const auto& [key, value] : from) {
        if (!to.contains(key)) {
            keys.push_back(key);
        }
    }
    for (const auto& key : keys) {
        auto value =
            to.contains(key) ? collisionHandler(key, to.at(key), from.at(key)) : cloneHandler(from.at(key));
        to.insert_or_assign(key, std::move(value));
    }
}

template <class Map, class Collision>
void Merge(Map& to, const typename Map::key_type& key, typename Map::mapped_type value,
           Collision collisionHandler) {
    if (to.contains(key)) {
        value = collisionHandler(key, to.at(key), value);
    }
    to.insert_or_assign(key, std::move(value));
}

/// Throws ArgumentException at the first key that `to` already holds.
template <class Map, class From>
void AddRange(Map& to, const From& from) {
    for (const auto& [key, value] : from) {
        AddUnique(to, key, value);
    }
}

/// The stored value. A missing one is first made by `valueSelector(key)` and stored.
template <class Map, class Selector>
typename Map::mapped_type& GetValue(Map& source, const typename Map::key_type& key, Selector valueSelector) {
    if (!source.contains(key)) {
        source.insert_or_assign(key, valueSelector(key));
    }
    return source.at(key);
}

template <class Map, class State, class Selector>
typename Map::mapped_type& GetValue(Map& source, const typename Map::key_type& key, const State& state,
                                    Selector valueSelector) {
    return GetValue(source, key, [&](const auto& missing) { return valueSelector(missing, state); });
}

template <class Map>
typename Map::mapped_type TryGetValue(const Map& source, const typename Map::key_type& key,
                                      typename Map::mapped_type defaultValue) {
    const auto found = source.find(key);
    return found != source.end() ? found->second : std::move(defaultValue);
}

}  // namespace OrielDictionary

namespace OrielList {

/// Hands each item, in order, to `itemSelector(grouping, item)`. A grouping is made on the first item of its
/// key.
template <class List, class KeySelector, class GroupingSelector, class ItemSelector, class Map>
void GroupListBy(const List& list, KeySelector keySelector, GroupingSelector groupingSelector,
                 ItemSelector itemSelector, Map& groupingMap) {
    for (const auto& item : list) {
        itemSelector(OrielDictionary::GetValue(groupingMap, keySelector(item), groupingSelector), item);
    }
}

template <class List, class KeySelector, class GroupingSelector, class ItemSelector>
auto GroupListBy(const List& list, KeySelector keySelector, GroupingSelector groupingSelector,
                 ItemSelector itemSelector) {
    using Key = std::remove_cvref_t<decltype(keySelector(*std::begin(list)))>;
    OrderedMap<Key, std::invoke_result_t<GroupingSelector, const Key&>> groupings;
    GroupListBy(list, keySelector, groupingSelector, itemSelector, groupings);
    return QueryWrapper::Wrap(std::move(groupings)).Select([](const auto& entry) { return entry.second; });
}

}  // namespace OrielList

namespace OrielExt {

/// Summed in float. NaN for an empty list.
template <class List, class Selector>
float Average(const List& list, Selector itemSelector) {
    float sum = 0;
    for (const auto& item : list) {
        sum += static_cast<float>(itemSelector(item));
    }
    return sum / static_cast<float>(std::size(list));
}

}  // namespace OrielExt
}  // namespace Tav
