// A list whose values are also found by key. Adding, finding and removing take constant time; removing moves
// the last value into the gap.
#pragma once

#include <unordered_map>
#include <vector>

#include "runtime/base/exceptions.h"

namespace Tav {

/// A value, or what it points to, tells its key with `Key()`.
template <class TKey, class TValue>
class KeyedList {
public:
    explicit KeyedList(size_t capacity = 0) {
        list_.reserve(capacity);
        positions_.reserve(capacity);
    }

    int Count() const { return static_cast<int>(list_.size()); }
    const TValue& operator[](int index) const { return At(list_, index); }
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

    /// False, keeping the value that is there, if the key is taken.
    bool Add(const TKey& key, TValue value) {
        if (!positions_.try_emplace(key, list_.size()).second) return false;
        list_.push_back(std::move(value));
        return true;
    }

    /// Null if the key is absent. Good until the next change.
    const TValue* TryGetValue(const TKey& key) const {
        const auto found = positions_.find(key);
        return found == positions_.end() ? nullptr : &list_[found->second];
    }
    bool ContainsKey(const TKey& key) const { return positions_.contains(key); }
    bool ContainsValue(const TValue& value) const {
        const TValue* found = TryGetValue(KeyOf(value));
        return found && *found == value;
    }

    bool RemoveKey(const TKey& key) {
        const auto entry = positions_.extract(key);
        if (!entry) return false;
        if (entry.mapped() + 1 < list_.size()) {
            positions_[KeyOf(list_.back())] = entry.mapped();
            list_[entry.mapped()] = std::move(list_.back());
        }
        list_.pop_back();
        return true;
    }
    bool Remove(const TValue& value) { return RemoveKey(KeyOf(value)); }
    void RemoveAt(int index) { Remove((*this)[index]); }

    void Clear() {
        list_.clear();
        positions_.clear();
    }

private:
    static TKey KeyOf(const TValue& value) {
        if constexpr (requires { value.Key(); }) {
            return value.Key();
        } else {
            return value->Key();
        }
    }

    std::vector<TValue> list_;
    std::unordered_map<TKey, size_t> positions_;
};

}  // namespace Tav
