// A dictionary that follows a stream of snapshots and owns one value for each key of the latest. Every value
// reaches the disposer exactly once, after it has left the dictionary or when the dictionary is disposed.
#pragma once

#include "runtime/reactive/reactive_dictionary.h"
#include "widgets/selection/snapshot_queue.h"

namespace Tav {

/// A handle, like the dictionary it shows. It follows until it is disposed or its last copy is dropped.
template <class Key, class Value>
class ManagedReactiveDictionary : public ReadOnlyReactiveDictionary<Key, Value> {
public:
    /// Empty for good: a placeholder to assign to.
    ManagedReactiveDictionary() = default;
    ManagedReactiveDictionary(const ReadOnlyReactiveDictionary<Key, Value>& inner, Disposable connection)
        : ReadOnlyReactiveDictionary<Key, Value>(inner), connection_(std::move(connection)) {}

    void Dispose() const { AsDisposable()->Dispose(); }
    [[nodiscard]] Disposable AsDisposable() const { return connection_; }

private:
    Disposable connection_ = EmptyDisposable();
};

template <class In, class Key, class Value>
class DictionaryFollower final : public DisposableObject {
public:
    struct Rules {
        std::function<Key(const In&)> keySelector;
        std::function<Value(const In&)> valueSelector;
        std::function<Value(const Value&, const In&)> valueUpdater;
        std::function<void(const Key&, const Value&)> valueDisposer;
    };

    /// A snapshot that repeats a key throws and changes nothing.
    template <class Sequence>
    static ManagedReactiveDictionary<Key, Value> Follow(const Observable<Sequence>& source, Rules rules) {
        const auto follower = Make<DictionaryFollower>(std::move(rules));
        follower->subscription_ = source.Subscribe([self = follower.get()](const Sequence& items) {
            const auto keepAlive = Share(self);
            self->snapshots_.Run(SnapshotOf(items),
                                 [self](const std::vector<In>& next) { self->Update(next); });
        });
        return {follower->dictionary_, follower};
    }

    explicit DictionaryFollower(Rules rules) : rules_(std::move(rules)) {}

private:
    void Update(const std::vector<In>& items) {
        OrderedMap<Key, const In*> itemsToAdd;
        for (const In& item : items) AddUnique(itemsToAdd, rules_.keySelector(item), &item);

        std::vector<Key> keysToRemove;
        for (const auto& [key, value] : dictionary_) {
            if (!itemsToAdd.contains(key)) keysToRemove.push_back(key);
        }
        for (const Key& key : keysToRemove) {
            if (IsDisposed()) return;
            const Value value = dictionary_[key];
            dictionary_.Remove(key);
            rules_.valueDisposer(key, value);
        }
        for (const auto& [key, item] : itemsToAdd) {
            if (IsDisposed()) return;
            Store(key, *item);
        }
    }

    // Either rule may dispose the dictionary, which has then dealt with the values it held.
    void Store(const Key& key, const In& item) {
        if (const Value* held = dictionary_.Find(key)) {
            const Value updated = rules_.valueUpdater(Value(*held), item);
            if (!IsDisposed()) dictionary_.Set(key, updated);
        } else if (const Value made = rules_.valueSelector(item); IsDisposed()) {
            rules_.valueDisposer(key, made);
        } else {
            dictionary_.Add(key, made);
        }
    }

    void OnDispose() override {
        dictionary_.Dispose();
        if (subscription_) subscription_->Dispose();
        for (const auto& [key, value] : dictionary_) rules_.valueDisposer(key, value);
        dictionary_.Clear();
    }

    Rules rules_;
    ReactiveDictionary<Key, Value> dictionary_;
    SnapshotQueue<std::vector<In>> snapshots_;
    Disposable subscription_;
};

/// `valueUpdater(value, item)` returns the value to keep; one that it drops is not disposed.
/// `valueDisposer` takes the value.
template <class Sequence, class KeyOf, class ValueOf, class Updater, class Disposer>
auto ToManagedReactiveDictionary(const Observable<Sequence>& source, KeyOf keySelector, ValueOf valueSelector,
                                 Updater valueUpdater, Disposer valueDisposer) {
    using In = typename Sequence::value_type;
    using Key = std::decay_t<std::invoke_result_t<KeyOf&, const In&>>;
    using Value = std::decay_t<std::invoke_result_t<ValueOf&, const In&>>;
    return DictionaryFollower<In, Key, Value>::Follow(
        source, {std::move(keySelector), std::move(valueSelector), std::move(valueUpdater),
                 [valueDisposer](const Key&, const Value& value) { valueDisposer(value); }});
}

/// Owns a hidden datum for each key, and shows what `valueSelector` makes of it after each update.
template <class Sequence, class KeyOf, class DataOf, class Updater, class Disposer, class ValueOf>
auto ToManagedReactiveDictionaryUserData(const Observable<Sequence>& source, KeyOf keySelector,
                                         DataOf userDataSelector, Updater userDataUpdater,
                                         Disposer userDataDisposer, ValueOf valueSelector) {
    using In = typename Sequence::value_type;
    using Key = std::decay_t<std::invoke_result_t<KeyOf&, const In&>>;
    using Data = std::decay_t<std::invoke_result_t<DataOf&, const In&>>;
    using Value = std::decay_t<std::invoke_result_t<ValueOf&, const Data&>>;

    const auto userDatas = std::make_shared<OrderedMap<Key, Data>>();
    const auto create = [=](const In& item) {
        const Key key = keySelector(item);
        const Data data = userDataSelector(item);
        AddUnique(*userDatas, key, data);
        return valueSelector(data);
    };
    const auto update = [=](const Value&, const In& item) {
        const Key key = keySelector(item);
        const Data data = userDataUpdater(Data(ValueAt(*userDatas, key)), item);
        userDatas->insert_or_assign(key, data);
        return valueSelector(data);
    };
    const auto dispose = [=](const Key& key, const Value&) {
        const Data data = ValueAt(*userDatas, key);
        userDatas->erase(key);
        userDataDisposer(data);
    };
    return DictionaryFollower<In, Key, Value>::Follow(source, {keySelector, create, update, dispose});
}

}  // namespace Tav
