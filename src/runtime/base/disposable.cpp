/*
 * Ends objects in a set order and collects their failures. Dispose marks the object, parks it in
 * the ReleaseQueue and calls OnDispose, where a composite takes its whole list under the lock and
 * disposes the items after letting the lock go. Adding, removing and clearing follow the same
 * pattern: the list changes under the lock and items are disposed outside it, so they may call
 * back into the composite.
 */
#include "runtime/base/disposable.h"

#include <algorithm>

#include "runtime/base/exceptions.h"
#include "runtime/base/release_queue.h"

namespace Tav {
namespace {

class ActionDisposable final : public DisposableObject {
public:
    explicit ActionDisposable(std::function<void()> action) : action_(std::move(action)) {}

private:
    void OnDispose() override {
        // Moved out so that what it captured is let go, which breaks any cycle through it.
        if (const auto action = std::exchange(action_, nullptr)) action();
    }

    std::function<void()> action_;
};

void DisposeAndPark(const Disposable& item) {
    // Parking comes first, so it is done even when Dispose throws.
    ReleaseQueue::Park(item);
    item->Dispose();
}

/// Outside the composite's lock, so that an item may add to or clear its own composite.
void DisposeAll(const std::vector<Disposable>& items) {
    std::exception_ptr firstFailure;
    for (const Disposable& item : items) {
        try {
            DisposeAndPark(item);
        } catch (...) {
            // Just one failure can be rethrown, so later ones are reported here or they would be
            // lost.
            if (firstFailure) {
                ReportUnhandled(std::current_exception());
            } else {
                firstFailure = std::current_exception();
            }
        }
    }
    if (firstFailure) std::rethrow_exception(firstFailure);
}

}  // namespace

void DisposableObject::Dispose() {
    // Set before OnDispose runs, so that a call from within it, or one after it threw, does
    // nothing.
    if (std::exchange(disposed_, true)) return;
    ReleaseQueue::Park(weak_from_this().lock());
    OnDispose();
}

void DisposableObject::DisposeQuietly() noexcept {
    try {
        Dispose();
    } catch (...) {
        ReportUnhandled(std::current_exception());
    }
}

Disposable MakeDisposable(std::function<void()> action) {
    return Make<ActionDisposable>(std::move(action));
}

Disposable EmptyDisposable() {
    return MakeDisposable(nullptr);
}

CompositeDisposable::CompositeDisposable(std::initializer_list<Disposable> items) {
    for (const Disposable& item : items) Add(item);
}

void CompositeDisposable::Add(Disposable item) {
    if (!item) throw ArgumentNullException("item");
    {
        const std::scoped_lock hold(lock_);
        // The item is moved only when the list takes it, so it is still there to dispose below.
        if (!isClosed_) return items_.push_back(std::move(item));
    }
    DisposeAndPark(item);
}

bool CompositeDisposable::Remove(const Disposable& item) {
    Disposable removed;
    {
        const std::scoped_lock hold(lock_);
        const auto place = std::ranges::find(items_, item);
        if (place == items_.end()) return false;
        removed = std::move(*place);
        items_.erase(place);
    }
    DisposeAndPark(removed);
    return true;
}

std::size_t CompositeDisposable::Count() const {
    const std::scoped_lock hold(lock_);
    return items_.size();
}

std::vector<Disposable> CompositeDisposable::Take(bool close) {
    const std::scoped_lock hold(lock_);
    isClosed_ = isClosed_ || close;
    return std::exchange(items_, {});
}

void CompositeDisposable::OnDispose() {
    DisposeAll(Take(/*close=*/true));
}

void CompositeDisposable::Clear() {
    DisposeAll(Take(/*close=*/false));
}

void SerialDisposable::Set(Disposable item) {
    if (item == item_) return;
    // Null passes, since OnDispose empties the slot through this method when the object already
    // counts as disposed.
    if (IsDisposed() && item) return DisposeAndPark(item);
    // The new item is in place before the old one is disposed, so whatever that sets off finds the
    // new one through Get.
    if (const Disposable previous = std::exchange(item_, std::move(item))) DisposeAndPark(previous);
}

}  // namespace Tav
