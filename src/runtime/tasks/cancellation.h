// Cooperative cancellation of one wait or flow. Tokens and sources are handles: copies share one state.
// Ending all the flows of a part of the game needs no token: see flow_scope.h.
#pragma once

#include <functional>

#include "runtime/base/disposable.h"

namespace Tav {

struct CancellationState;

class CancellationToken {
public:
    /// A token that is never cancelled.
    CancellationToken() = default;

    bool CanBeCanceled() const { return state_ != nullptr; }
    bool IsCancellationRequested() const;
    void ThrowIfCancellationRequested() const;

    /// Runs `callback` on cancellation, or at once when that has happened. Callbacks run in this order.
    [[nodiscard]] Disposable Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;

    Ptr<CancellationState> state_;
};

/// Dropping a source does not cancel it.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    CancellationTokenSource(const CancellationTokenSource&) = default;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = default;

    /// A source that is also cancelled by either token.
    static CancellationTokenSource CreateLinked(const CancellationToken& first,
                                                const CancellationToken& second = {});

    const CancellationToken& token() const { return token_; }
    bool IsCancellationRequested() const { return token_.IsCancellationRequested(); }

    /// Flows that wait with the token resume before this returns.
    void Cancel() const;

private:
    CancellationToken token_;
};

/// Cancels its token when it is disposed.
class CancellationDisposable final : public DisposableObject {
public:
    ~CancellationDisposable() override { DisposeQuietly(); }

    const CancellationToken& token() const { return source_.token(); }

private:
    void OnDispose() override { source_.Cancel(); }

    CancellationTokenSource source_;
};

}  // namespace Tav
