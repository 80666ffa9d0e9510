// The owner of running flows (task coroutines). Disposing a scope unwinds its suspended flows: their locals
// are destroyed, but no exception is thrown, so no `catch` sees it and nothing after the wait runs.
//
// A member coroutine belongs to the scope that was current when its object was made, any other flow to the
// scope that is current when it starts. A scope is current inside a `FlowScopeEntry`, inside its own flows,
// and inside the handlers that were subscribed while it was current.
#pragma once

#include "runtime/base/disposable.h"

namespace Tav {

class FlowScope final : public virtual IDisposable {
public:
    FlowScope();
    ~FlowScope() override;

    /// Makes this scope current until the result goes out of scope. Never keep it across a `co_await`.
    [[nodiscard]] FlowScopeEntry Enter() const { return FlowScopeEntry(id_); }

    /// Unwinds the newest flow first. One that is running goes on until it next has to wait.
    /// A flow of another scope that awaits an unwound one is unwound too.
    void Dispose() override;
    bool IsDisposed() const;

    /// Unwinds the flows that were started outside every living scope; the frame clock does so as it stops.
    static void UnwindUnscopedFlows();

private:
    FlowScopeId id_;
};

}  // namespace Tav
