/*
 * Lets waiting code learn that it should stop. A source and its tokens share one state, whose hub
 * completes on cancellation and so runs the registered callbacks. Linked sources are chained by
 * registering on other tokens.
 */
#include "runtime/tasks/cancellation.h"

#include "runtime/base/exceptions.h"
#include "runtime/reactive/sink.h"

namespace Tav {

struct CancellationState {
    bool isCanceled = false;
    Ptr<Erased::Hub> callbacks = Erased::MakeHub();  ///< Completes on cancellation.
    std::vector<Disposable> links;

    void Cancel() {
        // The flag is set first, so callbacks that ask the token already see the cancellation.
        isCanceled = true;
        callbacks->Complete();
    }
};

bool CancellationToken::IsCancellationRequested() const {
    return state_ && state_->isCanceled;
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw OperationCanceledException("The operation was canceled.");
    }
}

Disposable CancellationToken::Register(std::function<void()> callback) const {
    // A default token has no state and cannot be cancelled, so the callback is dropped.
    if (!state_) {
        return EmptyDisposable();
    }
    // The registration holds the state, or a linked source that is only waited on would lose its links.
    return Erased::Subscribe(state_->callbacks, {}, {},
                             [callback = std::move(callback), state = state_] { callback(); });
}

CancellationTokenSource::CancellationTokenSource() {
    // Replaces the token's null state, which lets Cancel and CreateLinked use it unchecked.
    token_.state_ = std::make_shared<CancellationState>();
}

CancellationTokenSource CancellationTokenSource::CreateLinked(const CancellationToken& first,
                                                              const CancellationToken& second) {
    CancellationTokenSource linked;
    CancellationState& state = *linked.token_.state_;
    for (const CancellationToken& token : {first, second}) {
        // The state owns these registrations, so the callback takes a plain reference; a shared
        // pointer would let the other token's hub keep this state alive. An empty second token
        // adds an empty registration.
        state.links.push_back(token.Register([&state] { state.Cancel(); }));
    }
    return linked;
}

void CancellationTokenSource::Cancel() const {
    token_.state_->Cancel();
}

}  // namespace Tav
