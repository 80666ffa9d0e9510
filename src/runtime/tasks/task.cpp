/*
 * Runs coroutines whose outcome lives in a shared `TaskState`, and groups them in scopes that can
 * destroy them while they wait. A flow registers with its scope, runs inline to its first wait and
 * adds itself to the waiters of the state it awaits. Whatever ends that state goes through
 * `Settle`, which records the outcome, drops the state's subscriptions and then resumes or unwinds
 * the waiters. Unwinding therefore spreads from a disposed scope to the flows that await its
 * flows, whichever scope they belong to.
 */
#include "runtime/tasks/task.h"

#include <map>

#include "runtime/base/exceptions.h"
#include "runtime/base/failure_events.h"
#include "runtime/reactive/frame_clock.h"
#include "runtime/reactive/operators.h"
#include "runtime/tasks/flow_scope.h"

namespace Tav {
namespace Erased {

struct TaskState {
    TaskStatus status = TaskStatus::Running;
    std::optional<Box> result;
    std::exception_ptr error;  ///< The failure or the cancellation.
    bool reportsFailure = false;
    bool isIgnored = false;
    std::vector<Flow*> waiters;
    Ptr<Hub> ended;  ///< Made for the first stream that watches the task.
    SinkPtr feed;    ///< What a task that is no flow waits for.
    Disposable cancellation;

    ~TaskState() { StopWaiting(); }

    void StopWaiting() {
        if (const SinkPtr sink = std::move(feed)) {
            sink->Close();
        }
        if (const Disposable registration = std::move(cancellation)) {
            registration->Dispose();
        }
    }
};

}  // namespace Erased

namespace {

using Erased::Flow;
using Erased::TaskState;
using Erased::TaskStatePtr;

constexpr FlowScopeId noScope = 0;

struct ScopeRecord {
    std::vector<Flow*> flows;  ///< Oldest first.
    bool isClosing = false;
};

/// The living scopes. Never freed, so that flows and scopes in static storage can still reach it at exit.
std::map<FlowScopeId, ScopeRecord>& Scopes() {
    static auto& scopes = *new std::map<FlowScopeId, ScopeRecord>{{noScope, {}}};
    return scopes;
}

bool IsOpen(FlowScopeId id) {
    const auto found = Scopes().find(id);
    return found != Scopes().end() && !found->second.isClosing;
}

/// An object may outlive the scope it was made in; its flows then join their caller's.
FlowScopeId ScopeFor(const Object* owner) {
    if (owner && owner->homeFlowScope() != noScope && IsOpen(owner->homeFlowScope())) {
        return owner->homeFlowScope();
    }
    // A closing scope still qualifies here, so a flow started by a dying local joins it and is
    // unwound by the same loop. An id whose record is gone falls back to `noScope`.
    return Scopes().contains(CurrentFlowScopeId()) ? CurrentFlowScopeId() : noScope;
}

void UnwindFlowsOf(ScopeRecord& scope) {
    // While it closes, none of its flows resumes, whatever the dying locals of the others complete.
    scope.isClosing = true;
    while (!scope.flows.empty()) {
        Flow* flow = scope.flows.back();
        // Popped before the call, because `Unwind` only marks a running flow, and the loop would
        // otherwise meet it forever.
        scope.flows.pop_back();
        flow->Unwind();
    }
    // The record of the unscoped flows is not erased afterwards, so its flows must be able to
    // resume again.
    scope.isClosing = false;
}

TaskStatus StatusAfter(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return TaskStatus::Canceled;
    } catch (...) {
        return TaskStatus::Faulted;
    }
}

void Settle(const TaskStatePtr& state, TaskStatus status, std::exception_ptr error) {
    // Recorded before any callback below runs, so that a second attempt to end the task from
    // inside one finds it ended and returns false.
    state->status = status;
    state->error = std::move(error);
    state->StopWaiting();
    // `Forget` sets both flags, and the order of these tests makes its failure go out as unhandled
    // instead of raising the event. A cancellation does neither.
    if (status == TaskStatus::Faulted && state->reportsFailure) {
        ReportUnhandled(state->error);
    } else if (status == TaskStatus::Faulted && state->isIgnored) {
        FailureEvent::UnobservedTask().Raise(state->error);
    }
    // One at a time, since a resumed flow may unwind a later waiter, which then leaves the list.
    while (!state->waiters.empty()) {
        Flow* flow = state->waiters.front();
        state->waiters.erase(state->waiters.begin());
        status == TaskStatus::Unwound ? flow->Unwind() : flow->Run();
    }
    try {
        if (state->ended) {
            state->ended->Complete();
        }
    } catch (...) {
        ReportUnhandled(std::current_exception());
    }
}

Task<> Hold(Task<> task) {
    // The parameter is a copy in this flow's frame, which keeps the state and its subscription
    // alive for as long as the flow waits.
    co_await task.WhenEnded();
}

Task<> Continue(Task<> task, std::function<void()> action) {
    // If the task is unwound, this flow is too, and `action` does not run.
    co_await task.WhenEnded();
    action();
}

Task<> WaitOnClock(const FrameJob& job, const CancellationToken& token) {
    return Task<>(Erased::AwaitFirst(Erased::OnFrameClock(job), nullptr, token));
}

}  // namespace

namespace Erased {

TaskStatePtr MakeTaskState(const ValueOps* ops) {
    auto state = std::make_shared<TaskState>();
    if (ops) {
        state->result.emplace(*ops);
    }
    return state;
}

TaskStatus StatusOf(const TaskState& state) {
    return state.status;
}

bool TryComplete(TaskStatePtr state, const void* result) {
    if (state->status != TaskStatus::Running) {
        return false;
    }
    if (state->result) {
        state->result->Set(result);
    }
    Settle(state, TaskStatus::Completed, nullptr);
    return true;
}

bool TryFail(TaskStatePtr state, std::exception_ptr error) {
    if (state->status != TaskStatus::Running) {
        return false;
    }
    Settle(state, StatusAfter(error), error);
    return true;
}

bool TryCancel(TaskStatePtr state) {
    return TryFail(std::move(state),
                   std::make_exception_ptr(OperationCanceledException("The operation was canceled.")));
}

void RequireFirstResult(bool wasFirst) {
    if (!wasFirst) {
        throw InvalidOperationException("The task has already ended");
    }
}

const void* ResultOfTask(const TaskState& state) {
    if (state.status == TaskStatus::Running) {
        throw InvalidOperationException("The task has not ended yet");
    }
    // An unwound task carries no stored error, so it needs its own check before the result is
    // read.
    if (state.status == TaskStatus::Unwound) {
        throw OperationCanceledException("The operation was canceled.");
    }
    if (state.error) {
        std::rethrow_exception(state.error);
    }
    return state.result ? state.result->Get() : nullptr;
}

TaskStatePtr AwaitFirst(const SourcePtr& source, const ValueOps* ops, const CancellationToken& token) {
    const TaskStatePtr state = MakeTaskState(ops);
    // The state ends both subscriptions before it is freed, so these handlers always find it.
    const std::weak_ptr<TaskState> weak = state;
    const SinkPtr feed = MakeSink([weak](const void* value) { TryComplete(weak.lock(), value); },
                                  [weak](std::exception_ptr error) { TryFail(weak.lock(), error); },
                                  [weak] { TryComplete(weak.lock(), nullptr); });
    // The feed is in place before the token and the source are touched. If either ends the task
    // inside its call, `StopWaiting` must find the sink to close.
    state->feed = feed;
    if (token.CanBeCanceled()) {
        state->cancellation = token.Register([weak] { TryCancel(weak.lock()); });
    }
    Attach(source, feed);
    return state;
}

SourcePtr SourceOf(TaskStatePtr state, bool hasResult) {
    return MakeSource([state, hasResult](const SinkPtr& out) {
        const auto deliver = [state, hasResult, out] {
            if (state->status == TaskStatus::Completed) {
                const Unit unit;
                out->OnNext(hasResult ? state->result->Get() : &unit);
            }
            // An unwound task has neither a value nor an error, so its stream just completes. A
            // cancelled one passes its exception on.
            state->error ? out->OnError(state->error) : out->OnCompleted();
        };
        if (state->status != TaskStatus::Running) {
            deliver();
            return;
        }
        if (!state->ended) {
            state->ended = MakeHub();
        }
        Relay(state->ended, out, {}, deliver);
    });
}

bool EndAwaiter::await_ready() const {
    // Not ready for an unwound task, so that `WaitFor` is called and marks the awaiting flow
    // instead of letting it go on.
    return state->status != TaskStatus::Running && state->status != TaskStatus::Unwound;
}

Flow::Flow(const ValueOps* ops, const Object* owner)
    : state_(MakeTaskState(ops)),
      owner_(owner ? owner->weak_from_this().lock() : nullptr),
      scope_(ScopeFor(owner)) {}

Flow::~Flow() = default;

// The flow may finish and free itself inside `Resume`, so no member may be touched after that
// call.
void Flow::Start(std::coroutine_handle<> handle) {
    handle_ = handle;
    Scopes().at(scope_).flows.push_back(this);
    // Even in a closing scope a flow runs up to its first wait.
    Resume();
}

void Flow::Run() {
    awaited_ = nullptr;
    if (IsOpen(scope_)) {
        Resume();
    } else {
        End(false);
    }
}

void Flow::Resume() {
    {
        const FlowScopeEntry entry(scope_);
        isRunning_ = true;
        handle_.resume();
        isRunning_ = false;
    }
    // Finishing wins over a pending unwind: a marked flow that reaches its end without another
    // wait still settles with its own outcome.
    if (handle_.done() || mustUnwind_) {
        End(handle_.done());
    }
}

void Flow::WaitFor(TaskState& awaited) {
    if (awaited.status == TaskStatus::Unwound) {
        // The coroutine is still in the middle of suspending, so its frame is not freed here;
        // `Resume` does that once control is back.
        mustUnwind_ = true;
    } else {
        awaited_ = &awaited;
        awaited.waiters.push_back(this);
    }
}

void Flow::Unwind() {
    if (isRunning_) {
        mustUnwind_ = true;
    } else {
        End(false);
    }
}

void Flow::StoreResult(const void* result) {
    state_->result->Set(result);
}

void Flow::End(bool finished) {
    // A flow unwound in mid-wait leaves the task's list here, or the end of that task would later
    // call into a freed frame.
    if (awaited_) {
        std::erase(awaited_->waiters, this);
    }
    // A flow that was running when its scope was disposed outlives the scope's record, so the
    // lookup may find nothing.
    if (const auto scope = Scopes().find(scope_); scope != Scopes().end()) {
        std::erase(scope->second.flows, this);
    }

    // This object lives in the frame, and the frame's locals may still use the owner as they die.
    const Ptr<const Object> owner = std::move(owner_);
    const TaskStatePtr state = std::move(state_);
    const std::exception_ptr error = error_;
    handle_.destroy();

    if (!finished) {
        Settle(state, TaskStatus::Unwound, nullptr);
    } else {
        Settle(state, error ? StatusAfter(error) : TaskStatus::Completed, error);
    }
}

}  // namespace Erased

Task<void>::Task() : state_(Erased::MakeTaskState(nullptr)) {
    state_->status = TaskStatus::Completed;
}

std::exception_ptr Task<void>::exception() const {
    return IsFaulted() ? state_->error : nullptr;
}

void Task<void>::Forget() const {
    if (!std::exchange(state_->reportsFailure, true) && IsFaulted()) {
        ReportUnhandled(state_->error);
    }
    Ignore();
}

void Task<void>::Ignore() const {
    if (!std::exchange(state_->isIgnored, true) && IsFaulted() && !state_->reportsFailure) {
        FailureEvent::UnobservedTask().Raise(state_->error);
    }
    // A flow keeps itself going, but a wait on a stream lasts only while somebody holds its task.
    if (state_->feed) {
        // The holding flow joins the current scope, so disposing that scope also lets go of the
        // wait.
        static_cast<void>(Hold(*this));
    }
}

Task<> Task<void>::ContinueWith(std::function<void()> action) const {
    return Continue(*this, std::move(action));
}

FlowScope::FlowScope() {
    static FlowScopeId lastId = noScope;
    // Ids start at 1 and are not reused, so an id kept past its scope is simply absent from the
    // map.
    id_ = ++lastId;
    Scopes().try_emplace(id_);
}

FlowScope::~FlowScope() {
    Dispose();
}

void FlowScope::Dispose() {
    // The scope counts as disposed as soon as it starts closing, so a nested call from a dying
    // local does nothing.
    if (!IsDisposed()) {
        // An unwinding flow may hold the last reference to this object.
        const FlowScopeId id = id_;
        UnwindFlowsOf(Scopes().at(id));
        Scopes().erase(id);
    }
}

bool FlowScope::IsDisposed() const {
    return !IsOpen(id_);
}

void FlowScope::UnwindUnscopedFlows() {
    UnwindFlowsOf(Scopes().at(noScope));
}

namespace Tasks {

Task<> Completed() {
    return {};
}

Task<> FromException(std::exception_ptr error) {
    const TaskCompletionSource<> source;
    // This takes the normal failing path, so an `OperationCanceledException` gives a cancelled
    // task and not a faulted one.
    source.SetException(std::move(error));
    return source.task();
}

Task<> Delay(TimeSpan time, const CancellationToken& token) {
    return WaitOnClock({.phase = ClockPhase::Continuations, .timeline = Timeline::Real, .period = time},
                       token);
}

Task<> DelayScaled(TimeSpan time, const CancellationToken& token) {
    return WaitOnClock({.phase = ClockPhase::Continuations, .period = time}, token);
}

Task<> NextFrame(const CancellationToken& token) {
    return WaitOnClock({.phase = ClockPhase::Continuations}, token);
}

Task<> EndOfFrame(const CancellationToken& token) {
    return WaitOnClock({.phase = ClockPhase::EndOfFrame, .frames = 0}, token);
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    for (const Task<>& task : tasks) {
        co_await task.WhenEnded();
    }
    // A failure outranks an earlier cancellation: for a cancelled task followed by a faulted one,
    // the second one's error is thrown. For a completed and a cancelled one, the last loop throws
    // the cancellation. An empty list just completes.
    for (const Task<>& task : tasks) {
        if (task.IsFaulted()) {
            task.Result();
        }
    }
    for (const Task<>& task : tasks) {
        task.Result();
    }
}

}  // namespace Tasks

}  // namespace Tav
