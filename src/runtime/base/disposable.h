// Disposal ends what an object does; it does not free it. It happens once, in the order of adding, and at the
// latest when the last owner lets go. A disposed object stays in memory until the frame ends.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "runtime/base/object.h"

namespace Tav {

class IDisposable : public virtual Object {
public:
    /// Must do nothing the second time.
    virtual void Dispose() = 0;

protected:
    void OnLastOwnerGone() override { Dispose(); }
};

using Disposable = Ptr<IDisposable>;

/// The usual way to be disposable: OnDispose runs once, and the object outlives the frame in which it did.
/// An instance that does not come from Make must call Dispose in its own destructor.
class DisposableObject : public virtual IDisposable {
public:
    DisposableObject() = default;
    DisposableObject(const DisposableObject&) = delete;
    DisposableObject& operator=(const DisposableObject&) = delete;

    void Dispose() final;
    bool IsDisposed() const { return disposed_; }

protected:
    virtual void OnDispose() = 0;

    /// Dispose for a destructor: a failure is reported as unhandled instead of thrown.
    void DisposeQuietly() noexcept;

private:
    bool disposed_ = false;
};

/// Runs `action` once, when disposed or dropped.
[[nodiscard]] Disposable MakeDisposable(std::function<void()> action);

/// A disposable with nothing to do.
[[nodiscard]] Disposable EmptyDisposable();

/// Owns disposables and disposes them in the order of adding. As a member, declare it last.
///
/// Its list is locked, so that an item added from another thread while the composite is disposed is either
/// disposed with the others or, once they have been taken, at once by its adder; never kept undisposed.
class CompositeDisposable : public DisposableObject {
public:
    CompositeDisposable() = default;
    CompositeDisposable(std::initializer_list<Disposable> items);
    ~CompositeDisposable() override { DisposeQuietly(); }

    /// After disposal the item is disposed at once. Null is an error.
    void Add(Disposable item);
    /// Adds a clean-up action.
    void Add(std::function<void()> action) { Add(MakeDisposable(std::move(action))); }

    /// Takes the item out and disposes it. False when it is not held.
    bool Remove(const Disposable& item);

    /// Disposes what is held, and stays usable. If items throw, the rest are still disposed and the first
    /// failure is then rethrown.
    void Clear();

    std::size_t Count() const;

protected:
    void OnDispose() override;

private:
    /// Takes out what is held; after `close`, later items are refused.
    std::vector<Disposable> Take(bool close);

    mutable std::mutex lock_;
    bool isClosed_ = false;  ///< Disposed, as far as `Add` is concerned; read and written under the lock.
    std::vector<Disposable> items_;
};

/// Owns one disposable at a time: setting the next disposes the one before.
class SerialDisposable final : public DisposableObject {
public:
    ~SerialDisposable() override { DisposeQuietly(); }

    /// Null only empties the slot. After disposal the item is disposed at once.
    void Set(Disposable item);
    const Disposable& Get() const { return item_; }

private:
    void OnDispose() override { Set(nullptr); }

    Disposable item_;
};

/// The base of view models and services. Whatever they must stop is added to them; they never override
/// disposal.
class WithCompositeDisposable : public DisposableObject {
public:
    void Add(Disposable item) { Disposables().Add(std::move(item)); }
    /// Adds a clean-up action.
    void Add(std::function<void()> action) { Disposables().Add(std::move(action)); }

    CompositeDisposable& Disposables() { return disposables_; }

private:
    void OnDispose() final { disposables_.Dispose(); }

    CompositeDisposable disposables_;
};

/// Hands `item` to an owner and returns it: `child_ = AddTo(Make<Child>(), *this);`.
template <std::derived_from<IDisposable> T, class Owner>
    requires requires(Owner& owner, Disposable item) { owner.Add(item); }
Ptr<T> AddTo(Ptr<T> item, Owner& owner) {
    owner.Add(Disposable(item));
    return item;
}

}  // namespace Tav
