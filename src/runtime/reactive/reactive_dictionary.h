// An insertion-ordered map that announces its changes, each after it has happened. It is a handle: copies
// share the entries. Disposing it completes its streams; it can still be read and changed afterwards.
#pragma once

#include "runtime/base/ordered_map.h"
#include "runtime/reactive/reactive_collection.h"

namespace Tav {

template <class K, class V>
struct DictionaryAddEvent {
    K key;
    V value;
};

template <class K, class V>
struct DictionaryRemoveEvent {
    K key;
    V value;
};

template <class K, class V>
struct DictionaryReplaceEvent {
    K key;
    V oldValue;
    V newValue;
};

template <class K, class V>
class ReadOnlyReactiveDictionary : public Erased::ReactiveContainer<OrderedMap<K, V>> {
public:
    ReadOnlyReactiveDictionary() = default;

    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }

    /// Null when absent; valid until the next change.
    const V* Find(const K& key) const {
        const auto found = this->items().find(key);
        return found == this->items().end() ? nullptr : &found->second;
    }

    const V& operator[](const K& key) const {
        if (const V* value = Find(key)) {
            return *value;
        }
        throw KeyNotFoundException("The given key was not present in the dictionary.");
    }

    Observable<DictionaryAddEvent<K, V>> ObserveAdd() const {
        return this->template Observe<DictionaryAddEvent<K, V>>(Erased::ChangeStreams::Add);
    }
    Observable<DictionaryRemoveEvent<K, V>> ObserveRemove() const {
        return this->template Observe<DictionaryRemoveEvent<K, V>>(Erased::ChangeStreams::Remove);
    }
    Observable<DictionaryReplaceEvent<K, V>> ObserveReplace() const {
        return this->template Observe<DictionaryReplaceEvent<K, V>>(Erased::ChangeStreams::Replace);
    }
};

template <class K, class V>
class ReactiveDictionary : public ReadOnlyReactiveDictionary<K, V> {
public:
    /// Throws an argument error when the key is taken.
    void Add(K key, V value) const {
        const DictionaryAddEvent<K, V> event{std::move(key), std::move(value)};
        if (!this->mutableItems().try_emplace(event.key, event.value).second) {
            throw ArgumentException("An item with the same key has already been added.");
        }
        this->Announce(Erased::ChangeStreams::Add, &event);
    }

    /// Adds, or announces a replacement even when the values are equal.
    void Set(K key, V value) const {
        const V* old = this->Find(key);
        if (!old) {
            Add(std::move(key), std::move(value));
            return;
        }
        const DictionaryReplaceEvent<K, V> event{std::move(key), *old, std::move(value)};
        this->mutableItems().insert_or_assign(event.key, event.newValue);
        this->Announce(Erased::ChangeStreams::Replace, &event);
    }

    bool Remove(const K& key) const {
        const V* old = this->Find(key);
        if (!old) {
            return false;
        }
        const DictionaryRemoveEvent<K, V> event{key, *old};
        this->mutableItems().erase(event.key);
        this->Announce(Erased::ChangeStreams::Remove, &event);
        return true;
    }

    /// One reset, and no removals.
    void Clear() const { this->ClearAndAnnounce(); }
};

}  // namespace Tav
