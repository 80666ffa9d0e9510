// A list that announces its changes, each after it has happened. It is a handle: copies share the elements.
// Disposing it completes its streams and keeps the elements. An index out of range throws.
#pragma once

#include <algorithm>
#include <vector>

#include "runtime/base/exceptions.h"
#include "runtime/reactive/subject.h"

namespace Tav {

template <class T>
struct CollectionAddEvent {
    int index;
    T value;
};

template <class T>
struct CollectionRemoveEvent {
    int index;
    T value;
};

template <class T>
struct CollectionReplaceEvent {
    int index;
    T oldValue;
    T newValue;
};

template <class T>
struct CollectionMoveEvent {
    int oldIndex;
    int newIndex;
    T value;
};

namespace Erased {

/// The change streams of a collection or a dictionary.
class ChangeStreams {
public:
    enum Kind { Add, Remove, Replace, Move, Reset, CountChanged, KindCount };

    SourcePtr Observe(Kind kind);
    void Emit(Kind kind, const void* event);
    /// Announces a clearing, and the new count when `hadElements`.
    void EmitReset(bool hadElements);
    void Dispose();
    bool IsDisposed() const { return disposed_; }

private:
    std::shared_ptr<Hub> hubs_[KindCount];  ///< Each is made when first observed.
    bool disposed_ = false;
};

/// Throws an out-of-range error unless 0 <= index < limit.
size_t CheckedIndex(int index, int limit);

/// What the collection and the dictionary share; `Items` is the container behind them.
template <class Items>
class ReactiveContainer {
public:
    ReactiveContainer(const ReactiveContainer&) = default;
    ReactiveContainer& operator=(const ReactiveContainer&) = default;

    int Count() const { return static_cast<int>(items().size()); }
    /// Copy it before a loop whose body may change the container.
    const Items& items() const { return state_->items; }
    auto begin() const { return items().begin(); }
    auto end() const { return items().end(); }

    Observable<Unit> ObserveReset() const { return Observe<Unit>(ChangeStreams::Reset); }

    Observable<int> ObserveCountChanged(bool notifyCurrentCount = false) const {
        const Observable<int> changes = Observe<int>(ChangeStreams::CountChanged);
        if (!notifyCurrentCount || IsDisposed()) {
            return changes;
        }
        return Observables::Defer([self = *this, changes] { return changes.StartWith(self.Count()); });
    }

    void Dispose() const { Ptr<State>(state_)->streams.Dispose(); }
    bool IsDisposed() const { return state_->streams.IsDisposed(); }
    [[nodiscard]] Disposable AsDisposable() const {
        return MakeDisposable([state = state_] { state->streams.Dispose(); });
    }

protected:
    ReactiveContainer() : state_(std::make_shared<State>()) {}

    Items& mutableItems() const { return state_->items; }

    template <class Event>
    Observable<Event> Observe(ChangeStreams::Kind kind) const {
        return Observable<Event>(state_->streams.Observe(kind));
    }

    /// An addition or a removal is followed by the count.
    void Announce(ChangeStreams::Kind kind, const void* event) const {
        const Ptr<State> state = state_;
        state->streams.Emit(kind, event);
        if (kind == ChangeStreams::Add || kind == ChangeStreams::Remove) {
            const int count = static_cast<int>(state->items.size());
            state->streams.Emit(ChangeStreams::CountChanged, &count);
        }
    }

    void ClearAndAnnounce() const {
        const Ptr<State> state = state_;
        const Items removed = std::exchange(state->items, {});
        state->streams.EmitReset(!removed.empty());
    }

private:
    struct State {
        Items items;
        ChangeStreams streams;
    };

    Ptr<State> state_;
};

}  // namespace Erased

template <class T>
class ReadOnlyReactiveCollection : public Erased::ReactiveContainer<std::vector<T>> {
public:
    ReadOnlyReactiveCollection() = default;

    const T& operator[](int index) const { return this->items()[Erased::CheckedIndex(index, this->Count())]; }

    /// -1 when absent.
    int IndexOf(const T& value) const {
        const auto found = std::find(this->begin(), this->end(), value);
        return found == this->end() ? -1 : static_cast<int>(found - this->begin());
    }
    bool Contains(const T& value) const { return IndexOf(value) >= 0; }

    Observable<CollectionAddEvent<T>> ObserveAdd() const {
        return this->template Observe<CollectionAddEvent<T>>(Erased::ChangeStreams::Add);
    }
    Observable<CollectionRemoveEvent<T>> ObserveRemove() const {
        return this->template Observe<CollectionRemoveEvent<T>>(Erased::ChangeStreams::Remove);
    }
    Observable<CollectionReplaceEvent<T>> ObserveReplace() const {
        return this->template Observe<CollectionReplaceEvent<T>>(Erased::ChangeStreams::Replace);
    }
    Observable<CollectionMoveEvent<T>> ObserveMove() const {
        return this->template Observe<CollectionMoveEvent<T>>(Erased::ChangeStreams::Move);
    }
};

template <class T>
class ReactiveCollection : public ReadOnlyReactiveCollection<T> {
public:
    ReactiveCollection() = default;
    explicit ReactiveCollection(std::vector<T> items) { this->mutableItems() = std::move(items); }

    void Add(T value) const { Insert(this->Count(), std::move(value)); }

    void Insert(int index, T value) const {
        const CollectionAddEvent<T> event{index, std::move(value)};
        this->mutableItems().insert(Position(index, this->Count() + 1), event.value);
        this->Announce(Erased::ChangeStreams::Add, &event);
    }

    void RemoveAt(int index) const {
        const auto position = Position(index, this->Count());
        const CollectionRemoveEvent<T> event{index, std::move(*position)};
        this->mutableItems().erase(position);
        this->Announce(Erased::ChangeStreams::Remove, &event);
    }

    /// Removes the first equal element; false when there is none.
    bool Remove(const T& value) const {
        const int index = this->IndexOf(value);
        if (index >= 0) {
            RemoveAt(index);
        }
        return index >= 0;
    }

    /// Announces a replacement even when the values are equal.
    void Set(int index, T value) const {
        const auto position = Position(index, this->Count());
        const CollectionReplaceEvent<T> event{index, std::move(*position), std::move(value)};
        *position = event.newValue;
        this->Announce(Erased::ChangeStreams::Replace, &event);
    }

    void Move(int oldIndex, int newIndex) const {
        Erased::CheckedIndex(newIndex, this->Count());
        const auto position = Position(oldIndex, this->Count());
        const CollectionMoveEvent<T> event{oldIndex, newIndex, std::move(*position)};
        this->mutableItems().erase(position);
        this->mutableItems().insert(this->begin() + newIndex, event.value);
        this->Announce(Erased::ChangeStreams::Move, &event);
    }

    /// One reset, and no removals.
    void Clear() const { this->ClearAndAnnounce(); }

private:
    auto Position(int index, int limit) const {
        return this->mutableItems().begin() + static_cast<std::ptrdiff_t>(Erased::CheckedIndex(index, limit));
    }
};

}  // namespace Tav
