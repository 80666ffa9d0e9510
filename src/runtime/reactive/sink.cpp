/*
 * Carries values from sources to sinks and takes subscriptions apart again. A value enters through
 * a hub's `Emit` and passes from stage to stage through `OnNext`; errors and completion go the
 * same way and close the stages they reach. Closing runs upstream: a sink closes the stages that
 * feed it, then its cleanups take it off the hub's list. Handlers may emit, attach, close or
 * dispose in the middle of a delivery, so state changes come before the handlers run and hubs hold
 * themselves alive meanwhile.
 */
#include "runtime/reactive/sink.h"

#include <algorithm>

#include "runtime/base/exceptions.h"

namespace Tav::Erased {
namespace {

class FunctionSource final : public Source {
public:
    explicit FunctionSource(std::function<void(const SinkPtr&)> attach) : attach_(std::move(attach)) {}
    void Attach(const SinkPtr& sink) override { attach_(sink); }

private:
    std::function<void(const SinkPtr&)> attach_;
};

/// Takes the closed sinks out before freeing them: a handler's captures may touch the list as they die.
void DropClosed(std::vector<SinkPtr>& sinks) {
    std::vector<SinkPtr> closed;
    for (SinkPtr& sink : sinks) {
        if (sink->IsClosed()) {
            closed.push_back(std::move(sink));
        }
    }
    // Moving out of a shared pointer leaves null behind, so this removes just the sinks taken
    // above and keeps the order of the rest.
    std::erase(sinks, nullptr);
}

Disposable HandleOf(SinkPtr sink) {
    // The exchange empties the handle but keeps the sink alive until `Close` returns; afterwards
    // the handle no longer holds the handlers' captures.
    return MakeDisposable([sink = std::move(sink)]() mutable { std::exchange(sink, nullptr)->Close(); });
}

}  // namespace

Sink::Sink(NextHandler next, ErrorHandler error, std::function<void()> completed)
    : next_(std::move(next)),
      error_(std::move(error)),
      completed_(std::move(completed)),
      scope_(CurrentFlowScopeId()) {}

void Sink::OnNext(const void* value) {
    if (closed_ || !next_) {
        return;
    }
    const FlowScopeEntry entry(scope_);
    next_(value);
}

void Sink::OnError(std::exception_ptr error) {
    if (closed_) {
        return;
    }
    // Closing first releases the upstream stages and keeps a re-entrant call from reaching this
    // sink again. Without an error handler the exception then travels up to whoever emitted it.
    Close();
    if (!error_) {
        std::rethrow_exception(error);
    }
    const FlowScopeEntry entry(scope_);
    error_(error);
}

void Sink::OnCompleted() {
    if (closed_) {
        return;
    }
    Close();
    if (completed_) {
        const FlowScopeEntry entry(scope_);
        completed_();
    }
}

void Sink::Close() {
    // Closing can come back here through a handler or a cleanup; only the first call does the
    // work.
    if (std::exchange(closed_, true)) {
        return;
    }
    // The upstream stages may be the last owners of this one, so nothing below touches a member.
    const auto upstream = std::move(upstream_);
    const auto cleanups = std::move(cleanups_);
    for (const SinkPtr& sink : upstream) {
        sink->Close();
    }
    for (const auto& cleanup : cleanups) {
        cleanup();
    }
}

void Sink::Own(SinkPtr upstream) {
    // A long-lived stage may own many short ones, such as one per delayed value, so finished
    // stages are dropped whenever a new one arrives.
    DropClosed(upstream_);
    if (closed_) {
        upstream->Close();
    } else {
        upstream_.push_back(std::move(upstream));
    }
}

void Sink::Own(Disposable resource) {
    if (resource) {
        WhenClosed([resource = std::move(resource)] { resource->Dispose(); });
    }
}

void Sink::WhenClosed(std::function<void()> cleanup) {
    if (closed_) {
        cleanup();
    } else {
        cleanups_.push_back(std::move(cleanup));
    }
}

void Hub::Attach(const SinkPtr& sink) {
    // The end is checked before disposal: a cell or gate that completed on disposal still
    // completes late sinks, while a sink attached to a disposed plain hub stays open and gets
    // nothing.
    if (ended_) {
        error_ ? sink->OnError(error_) : sink->OnCompleted();
        return;
    }
    if (disposed_) {
        return;
    }
    sinks_.push_back(sink);
    // Until the sink closes, it and the hub own each other, so a subscription keeps its hub alive.
    // `Close` breaks the cycle by moving the cleanups out.
    sink->WhenClosed([this, keepAlive = shared_from_this()] {
        hasClosedSinks_ = true;
        RemoveClosedSinks();
    });
}

void Hub::Emit(const void* value) {
    if (sinks_.empty()) {
        return;
    }
    // The destructor also runs when a handler throws, so the depth stays right. `keepAlive` is
    // released after its body, so the hub still exists for the clean-up.
    struct Emission {
        SourcePtr keepAlive;
        Hub& hub;
        ~Emission() {
            --hub.emissionDepth_;
            hub.RemoveClosedSinks();
        }
    } emission{shared_from_this(), *this};
    ++emissionDepth_;

    // The list only grows while an emission runs, so its first `count` entries are a snapshot.
    const size_t count = sinks_.size();
    // Access is by index because an attaching handler may reallocate the list. With three sinks,
    // if the first closes the third and attaches a fourth, the third ignores the value and the
    // fourth is beyond `count`.
    for (size_t i = 0; i < count; ++i) {
        sinks_[i]->OnNext(value);
    }
}

void Hub::Fail(std::exception_ptr error) {
    if (!ended_ && !disposed_) {
        error_ = std::move(error);
        End();
    }
}

void Hub::Complete() {
    if (!ended_ && !disposed_) {
        End();
    }
}

void Hub::End() {
    // Set before the sinks are told, so a sink attached by one of their handlers gets the end at
    // once. The loop runs over a copy because closing sinks may remove themselves from the list.
    ended_ = true;
    const std::exception_ptr error = error_;
    const SourcePtr keepAlive = shared_from_this();
    for (const SinkPtr& sink : std::vector(sinks_)) {
        error ? sink->OnError(error) : sink->OnCompleted();
    }
}

void Hub::Dispose() {
    disposed_ = true;
    const SourcePtr keepAlive = shared_from_this();
    for (const SinkPtr& sink : std::vector(sinks_)) {
        sink->Close();
    }
}

void Hub::DisposeAndComplete() {
    if (!std::exchange(disposed_, true) && !ended_) {
        End();
    }
}

bool Hub::HasSinks() const {
    // Sinks closed during an emission are still listed until it finishes, so an empty list is not
    // the test.
    return std::ranges::any_of(sinks_, [](const SinkPtr& sink) { return !sink->IsClosed(); });
}

void Hub::RemoveClosedSinks() {
    // Removal would shift the indices of a running `Emit`, so it waits until the outermost
    // emission returns.
    if (emissionDepth_ == 0 && std::exchange(hasClosedSinks_, false)) {
        DropClosed(sinks_);
    }
}

Cell::~Cell() {
    if (feed_) {
        feed_->Close();
    }
}

void Cell::Attach(const SinkPtr& sink) {
    // Read once, so the sink is attached once even if the replay ends the cell. An ended cell
    // replays first because the end closes the sink: if it completed holding 5, a late sink gets
    // 5, then completion.
    const bool hadEnded = HasEnded();
    if (!hadEnded) {
        Hub::Attach(sink);
    }
    if (value_.Get() && !IsDisposed()) {
        // A copy, since the handler may set the cell while it still reads its argument.
        const Box replayed(value_);
        sink->OnNext(replayed.Get());
    }
    if (hadEnded) {
        Hub::Attach(sink);
    }
}

void Cell::Dispose() {
    const SourcePtr keepAlive = shared_from_this();
    // Taken out of the member before closing, so a nested disposal finds no feed to close again.
    if (const SinkPtr feed = std::move(feed_)) {
        feed->Close();
    }
    DisposeAndComplete();
}

void Cell::Set(const void* value, bool forceNotify) {
    // A first value always counts as a change. A cell holding 3 ignores another 3 unless forced,
    // but stores and emits 4.
    if (!forceNotify && repeats_ && value_.Get() && repeats_(value_.Get(), value)) {
        return;
    }
    const SourcePtr keepAlive = shared_from_this();
    // Stored before emitting, so handlers that read the cell see the new value.
    value_.Set(value);
    Emit(value);
}

void Cell::Follow(const SourcePtr& source) {
    // The destructor closes the feed, so its handlers never see a freed cell.
    const SinkPtr feed = MakeSink([this](const void* value) { Set(value); },
                                  [this](std::exception_ptr error) { Fail(error); }, [this] { Complete(); });
    // Kept before attaching, since the source may deliver at once and a handler may dispose the
    // cell, which must find the feed to close it.
    feed_ = feed;
    Erased::Attach(source, feed);
}

Gate::Gate(const SourcePtr& canExecute, bool initially)
    : canExecute_(MakeCell(
          opsOf<bool>, [](const void* a, const void* b) { return Unbox<bool>(a) == Unbox<bool>(b); },
          &initially)) {
    if (canExecute) {
        canExecute_->Follow(canExecute);
    }
}

bool Gate::Execute(const void* value) {
    // The inner cell got a value in the constructor, so there is always one to unbox. The result
    // tells whether the gate was open, not whether anyone listened.
    if (IsDisposed() || !Unbox<bool>(canExecute_->Get())) {
        return false;
    }
    Emit(value);
    return true;
}

void Gate::Dispose() {
    const SourcePtr keepAlive = shared_from_this();
    canExecute_->Dispose();
    DisposeAndComplete();
}

SinkPtr MakeSink(NextHandler next, ErrorHandler error, std::function<void()> completed) {
    return std::make_shared<Sink>(std::move(next), std::move(error), std::move(completed));
}

SourcePtr MakeSource(std::function<void(const SinkPtr&)> attach) {
    return std::make_shared<FunctionSource>(std::move(attach));
}

std::shared_ptr<Hub> MakeHub() {
    return std::make_shared<Hub>();
}

std::shared_ptr<Cell> MakeCell(const ValueOps& ops, Cell::Equality repeats, const void* initial) {
    auto cell = std::make_shared<Cell>(ops, repeats);
    // `Set` needs a cell already owned by a shared pointer, so the initial value cannot be stored
    // in the constructor. No sink is attached yet, so nobody is notified.
    if (initial) {
        cell->Set(initial);
    }
    return cell;
}

std::shared_ptr<Gate> MakeGate(const SourcePtr& canExecute, bool initially) {
    return std::make_shared<Gate>(canExecute, initially);
}

SinkPtr SinkInto(std::shared_ptr<Hub> hub) {
    return MakeSink([hub](const void* value) { hub->Emit(value); },
                    [hub](std::exception_ptr error) { hub->Fail(error); }, [hub] { hub->Complete(); });
}

Disposable DisposerOf(std::shared_ptr<Hub> hub) {
    return MakeDisposable([hub = std::move(hub)] { hub->Dispose(); });
}

void Attach(SourcePtr source, const SinkPtr& sink) {
    if (!source) {
        throw ArgumentNullException("source");
    }
    try {
        // The by-value `source` stays alive even if a handler drops its last other owner. A sink
        // that is already closed never touches the source.
        if (!sink->IsClosed()) {
            source->Attach(sink);
        }
    } catch (...) {
        sink->Close();
        throw;
    }
}

Disposable Subscribe(const SourcePtr& source, NextHandler next, ErrorHandler error,
                     std::function<void()> completed) {
    SinkPtr sink = MakeSink(std::move(next), std::move(error), std::move(completed));
    Attach(source, sink);
    return HandleOf(std::move(sink));
}

Disposable Forward(const SourcePtr& source, SinkPtr target) {
    // The target does not own this subscription: closing the target leaves it in place, and the
    // caller must keep the handle. `Relay` ties the two together instead.
    return Subscribe(
        source, [target](const void* value) { target->OnNext(value); },
        [target](std::exception_ptr error) { target->OnError(error); }, [target] { target->OnCompleted(); });
}

void Relay(const SourcePtr& source, const SinkPtr& out, NextHandler next, std::function<void()> completed,
           std::weak_ptr<Sink>* into) {
    if (!next) {
        next = [out](const void* value) { out->OnNext(value); };
    }
    if (!completed) {
        completed = [out] { out->OnCompleted(); };
    }
    const SinkPtr stage = MakeSink(
        std::move(next), [out](std::exception_ptr error) { out->OnError(error); }, std::move(completed));
    if (into) {
        *into = stage;
    }
    // Owned before attaching, so a value delivered at once can already close the stage through
    // `out`. If `out` was closed before, the stage closes here and the source is not attached.
    out->Own(stage);
    Attach(source, stage);
}

}  // namespace Tav::Erased
