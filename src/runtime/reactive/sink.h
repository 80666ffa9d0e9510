// The untyped core of streams: values travel as `const void*` from a Source to a Sink.
// Delivery is synchronous, re-entrant and allocation-free, and a closed sink is never called again.
// Game code uses the typed layer in observable.h.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/base/disposable.h"
#include "runtime/reactive/box.h"

namespace Tav {

/// The value of a stream that only says "it happened".
struct Unit {
    bool operator==(const Unit&) const = default;
};

using ErrorHandler = std::function<void(std::exception_ptr)>;

}  // namespace Tav

namespace Tav::Erased {

class Sink;
class Source;
using SinkPtr = std::shared_ptr<Sink>;
using SourcePtr = std::shared_ptr<Source>;
using NextHandler = std::function<void(const void*)>;

/// One stage of a subscription. It owns what feeds it until it closes. Its handlers outlive the closing,
/// so that one of them may end its own subscription; whoever calls a sink must keep it alive meanwhile.
class Sink {
public:
    /// Handlers run in the flow scope that is current now. Without `error`, an error is rethrown.
    Sink(NextHandler next, ErrorHandler error, std::function<void()> completed);

    void OnNext(const void* value);
    void OnError(std::exception_ptr error);
    void OnCompleted();

    bool IsClosed() const { return closed_; }
    void Close();

    /// Each of these takes effect at once when the sink is already closed.
    void Own(SinkPtr upstream);
    void Own(Disposable resource);
    void WhenClosed(std::function<void()> cleanup);

private:
    NextHandler next_;
    ErrorHandler error_;
    std::function<void()> completed_;
    std::vector<SinkPtr> upstream_;
    std::vector<std::function<void()>> cleanups_;
    FlowScopeId scope_;
    bool closed_ = false;
};

class Source : public std::enable_shared_from_this<Source> {
public:
    virtual ~Source() = default;

    /// Feeds `sink` until it closes; may deliver before it returns.
    virtual void Attach(const SinkPtr& sink) = 0;
};

/// A source that delivers to all its sinks, in the order of attaching.
/// A sink attached during an emission does not get that emission.
class Hub : public Source {
public:
    void Attach(const SinkPtr& sink) override;

    void Emit(const void* value);
    void Fail(std::exception_ptr error);
    void Complete();

    /// Makes the hub inert; a plain hub drops its sinks without telling them.
    virtual void Dispose();

    bool HasSinks() const;
    bool IsDisposed() const { return disposed_; }

protected:
    bool HasEnded() const { return ended_; }

    /// Disposal that completes the sinks, present and future.
    void DisposeAndComplete();

private:
    void End();
    void RemoveClosedSinks();

    std::vector<SinkPtr> sinks_;
    std::exception_ptr error_;
    int emissionDepth_ = 0;
    bool hasClosedSinks_ = false;
    bool ended_ = false;
    bool disposed_ = false;
};

/// A hub that replays its latest value to each new sink, after registering it.
class Cell : public Hub {
public:
    using Equality = bool (*)(const void*, const void*);

    /// Without `repeats`, every value counts as a change.
    Cell(const ValueOps& ops, Equality repeats) : value_(ops), repeats_(repeats) {}
    ~Cell() override;

    void Attach(const SinkPtr& sink) override;
    void Dispose() override;

    /// Null while there is no value yet.
    const void* Get() const { return value_.Get(); }
    void Set(const void* value, bool forceNotify = false);

    /// Takes values and the end from `source`, until the cell is disposed or freed.
    void Follow(const SourcePtr& source);

private:
    Box value_;
    Equality repeats_;
    SinkPtr feed_;
};

/// A hub guarded by a cell of bool.
class Gate : public Hub {
public:
    /// `canExecute` may be null: the gate then keeps its initial state.
    Gate(const SourcePtr& canExecute, bool initially);

    bool Execute(const void* value);
    void Dispose() override;

    const std::shared_ptr<Cell>& canExecute() const { return canExecute_; }

private:
    std::shared_ptr<Cell> canExecute_;
};

SinkPtr MakeSink(NextHandler next, ErrorHandler error = {}, std::function<void()> completed = {});
SourcePtr MakeSource(std::function<void(const SinkPtr&)> attach);
std::shared_ptr<Hub> MakeHub();
std::shared_ptr<Cell> MakeCell(const ValueOps& ops, Cell::Equality repeats, const void* initial);
std::shared_ptr<Gate> MakeGate(const SourcePtr& canExecute, bool initially);
SinkPtr SinkInto(std::shared_ptr<Hub> hub);
Disposable DisposerOf(std::shared_ptr<Hub> hub);

/// Throws an argument-null error for a null source. A failure while attaching closes the sink.
void Attach(SourcePtr source, const SinkPtr& sink);

/// The returned handle closes the subscription.
[[nodiscard]] Disposable Subscribe(const SourcePtr& source, NextHandler next, ErrorHandler error = {},
                                   std::function<void()> completed = {});
[[nodiscard]] Disposable Forward(const SourcePtr& source, SinkPtr target);

/// Subscribes on behalf of `out`, which gets the errors and, without `completed`, the completion.
/// Without `next` it gets the values too. `into` receives the new stage before anything is delivered.
void Relay(const SourcePtr& source, const SinkPtr& out, NextHandler next = {},
           std::function<void()> completed = {}, std::weak_ptr<Sink>* into = nullptr);

}  // namespace Tav::Erased
