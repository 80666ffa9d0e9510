// A list that owns its items: whatever leaves it is disposed, and so is whatever it is offered once it has
// been disposed itself. Any thread may use it. Items are disposed outside its lock, so they may call back.
#pragma once

#include <algorithm>
#include <mutex>
#include <span>
#include <vector>

#include "runtime/base/disposable.h"
#include "runtime/base/exceptions.h"

namespace Tav {

/// Holds `Ptr<T>`s, none of them null.
template <class T = IDisposable>
class ListDisposable final : public virtual IDisposable {
public:
    using Item = Ptr<T>;

    ListDisposable() = default;
    explicit ListDisposable(std::vector<Item> disposables) : items_(std::move(disposables)) {}
    explicit ListDisposable(int capacity) {
        if (capacity < 0) throw ArgumentOutOfRangeException("capacity");
        items_.reserve(static_cast<std::size_t>(capacity));
    }

    int Count() const {
        const Lock lock(gate_);
        return static_cast<int>(items_.size());
    }
    bool IsDisposed() const {
        const Lock lock(gate_);
        return disposed_;
    }
    Item operator[](int index) const {
        const Lock lock(gate_);
        return At(items_, index);
    }
    /// A copy to walk, during which the list may change.
    std::vector<Item> Snapshot() const {
        const Lock lock(gate_);
        return items_;
    }

    /// -1 when absent.
    int IndexOf(const Item& item) const {
        const Lock lock(gate_);
        const auto found = std::ranges::find(items_, item);
        return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
    }
    bool Contains(const Item& item) const { return IndexOf(NotNull(item)) >= 0; }

    void CopyTo(std::span<Item> array, int arrayIndex) const {
        if (arrayIndex < 0 || arrayIndex >= std::ssize(array))
            throw ArgumentOutOfRangeException("arrayIndex");
        const Lock lock(gate_);
        if (std::ssize(items_) > std::ssize(array) - arrayIndex) throw ArgumentException("array");
        std::ranges::copy(items_, array.begin() + arrayIndex);
    }

    void Add(const Item& item) {
        Offer(item, [&] {
            items_.push_back(item);
            return Item();
        });
    }
    void Insert(int index, const Item& item) {
        Offer(item, [&] {
            if (index < 0 || index > std::ssize(items_)) ThrowIndexOutOfRange(index, std::ssize(items_));
            items_.insert(items_.begin() + index, item);
            return Item();
        });
    }
    /// The old item is disposed after the new one is stored.
    void Set(int index, const Item& item) {
        Offer(item, [&] { return std::exchange(At(items_, index), item); });
    }

    bool Remove(const Item& item) {
        Lock lock(gate_);
        const auto found = std::ranges::find(items_, NotNull(item));
        if (found == items_.end()) return false;
        DisposeAt(found - items_.begin(), lock);
        return true;
    }
    void RemoveAt(int index) {
        Lock lock(gate_);
        DisposeAt(index, lock);
    }

    /// Disposes the items, first first.
    void Clear() {
        Lock lock(gate_);
        const std::vector<Item> removed = std::exchange(items_, {});
        lock.unlock();
        for (const Item& item : removed) item->Dispose();
    }
    void Dispose() override {
        Lock lock(gate_);
        disposed_ = true;
        lock.unlock();
        Clear();
    }

private:
    using Lock = std::unique_lock<std::mutex>;

    static const Item& NotNull(const Item& item) {
        if (!item) throw ArgumentNullException("item");
        return item;
    }

    /// `store` runs under the lock, and returns the item that made room, if any.
    template <class Store>
    void Offer(const Item& item, Store store) {
        NotNull(item);
        Lock lock(gate_);
        const Item unwanted = disposed_ ? item : store();
        lock.unlock();
        if (unwanted) unwanted->Dispose();
    }

    void DisposeAt(std::ptrdiff_t index, Lock& lock) {
        const Item item = At(items_, index);
        items_.erase(items_.begin() + index);
        lock.unlock();
        item->Dispose();
    }

    mutable std::mutex gate_;
    bool disposed_ = false;
    std::vector<Item> items_;
};

}  // namespace Tav
