// Maps and sets that enumerate in the order of insertion. Replacing a value keeps its place; erasing keeps
// the order of the rest. Any insertion or erasure invalidates iterators and references.
#pragma once

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include <functional>
#include <source_location>
#include <vector>

#include "runtime/base/exceptions.h"

namespace Tav {

/// Iteration yields const pairs: change a value through `map[key]`, `FindValue` or `iterator.value()`.
template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
using OrderedMap = tsl::ordered_map<Key, Value, Hash, Equal, std::allocator<std::pair<Key, Value>>,
                                    std::vector<std::pair<Key, Value>>>;

template <class Key, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
using OrderedSet = tsl::ordered_set<Key, Hash, Equal, std::allocator<Key>, std::vector<Key>>;

/// A pointer to the value under `key`, or null. Serves the standard maps too.
template <class Map>
auto FindValue(Map& map, const typename Map::key_type& key) -> decltype(&map.at(key)) {
    auto entry = map.find(key);
    if (entry == map.end()) return nullptr;
    if constexpr (requires { entry.value(); }) {
        return &entry.value();
    } else {
        return &entry->second;
    }
}

/// The value under `key`; KeyNotFoundException when there is none.
template <class Map>
auto& ValueAt(Map& map, const typename Map::key_type& key,
              std::source_location site = std::source_location::current()) {
    auto* value = FindValue(map, key);
    if (!value) throw KeyNotFoundException("The given key was not present in the dictionary.", site);
    return *value;
}

/// Inserts a key that must be new; ArgumentException when it is not.
template <class Map>
void AddUnique(Map& map, typename Map::key_type key, typename Map::mapped_type value,
               std::source_location site = std::source_location::current()) {
    if (!map.try_emplace(std::move(key), std::move(value)).second) {
        throw ArgumentException("An item with the same key has already been added.", site);
    }
}

}  // namespace Tav
