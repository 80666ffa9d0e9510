// `Subject<T>`: a stream that its owner feeds by hand. Like properties and commands it is a handle: copies,
// and the `Observable<T>` it converts to, share one state, which lives for as long as any of them needs it.
#pragma once

#include "runtime/reactive/observable.h"

namespace Tav {

/// What subjects, properties and commands have in common.
template <class T, class State>
class HotObservable : public Observable<T> {
public:
    // No moves: a handle is never left without its state.
    HotObservable(const HotObservable&) = default;
    HotObservable& operator=(const HotObservable&) = default;

    /// A subject drops its subscribers; a property or a command completes. Later emissions are ignored.
    void Dispose() const { state_->Dispose(); }
    bool IsDisposed() const { return state_->IsDisposed(); }
    bool HasObservers() const { return state_->HasSinks(); }

    /// Disposes the shared state when it is disposed or dropped.
    [[nodiscard]] Disposable AsDisposable() const { return Erased::DisposerOf(state_); }

protected:
    explicit HotObservable(std::shared_ptr<State> state) : Observable<T>(state), state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

/// Ties a subject, property, command or collection to `owner`, and returns it.
template <class Handle, class Owner>
    requires requires(const Handle& handle) { handle.AsDisposable(); }
Handle AddTo(Handle handle, Owner&& owner) {
    AddTo(handle.AsDisposable(), owner);
    return handle;
}

template <class T = Unit>
class Subject : public HotObservable<T, Erased::Hub> {
public:
    Subject() : HotObservable<T, Erased::Hub>(Erased::MakeHub()) {}

    void OnNext(const T& value) const { this->state_->Emit(&value); }
    void OnNext() const
        requires std::is_same_v<T, Unit>
    {
        OnNext(Unit{});
    }
    void OnError(std::exception_ptr error) const { this->state_->Fail(std::move(error)); }
    void OnCompleted() const { this->state_->Complete(); }

    operator Observer<T>() const { return Observer<T>(Erased::SinkInto(this->state_)); }
};

}  // namespace Tav
