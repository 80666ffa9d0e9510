// `Task<T>`: the result of an asynchronous operation, and the return type of a flow (a coroutine).
// A flow starts at once, resumes inline when what it awaits ends, and belongs to a scope (flow_scope.h).
// A member flow of an `Object` keeps it alive; start it from `OnConstructed`, not from the constructor.
// Flows take their arguments by value and are never capturing lambdas. See docs/reactive.md.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/reactive/scheduler.h"
#include "runtime/reactive/sink.h"
#include "runtime/tasks/cancellation.h"

namespace Tav {

enum class TaskStatus {
    Running,
    Completed,
    Faulted,
    Canceled,
    Unwound,  ///< Its scope was disposed. Whoever awaits it is unwound as well.
};

template <class T = void>
class Task;

namespace Erased {

class Flow;
struct TaskState;
using TaskStatePtr = std::shared_ptr<TaskState>;

/// `ops` is null for a task without a result.
TaskStatePtr MakeTaskState(const ValueOps* ops);
TaskStatus StatusOf(const TaskState& state);

// The first of these to be called on a task wins; the others return false.
bool TryComplete(TaskStatePtr state, const void* result);
bool TryFail(TaskStatePtr state, std::exception_ptr error);
bool TryCancel(TaskStatePtr state);
void RequireFirstResult(bool wasFirst);

/// The result of an ended task; throws its failure or its cancellation.
const void* ResultOfTask(const TaskState& state);

/// Ends with the first value or the end of `source`. The subscription lasts only while the task is held.
TaskStatePtr AwaitFirst(const SourcePtr& source, const ValueOps* ops, const CancellationToken& token);
SourcePtr SourceOf(TaskStatePtr state, bool hasResult);

/// Suspends a flow until a task has ended, in whatever way.
struct EndAwaiter {
    TaskStatePtr state;

    bool await_ready() const;
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) const {
        handle.promise().WaitFor(*state);
    }
    void await_resume() const {}
};

template <class T>
struct ResultAwaiter : EndAwaiter {
    T await_resume() const {
        [[maybe_unused]] const void* result = ResultOfTask(*state);
        if constexpr (!std::is_void_v<T>) {
            return Unbox<T>(result);
        }
    }
};

/// The part of a flow's promise that does not depend on its result type.
class Flow {
public:
    Flow(const Flow&) = delete;
    Flow& operator=(const Flow&) = delete;

    /// Every flow is driven by this class, from its very first statement.
    struct Starter {
        Flow& flow;

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) const noexcept { flow.Start(handle); }
        void await_resume() const noexcept {}
    };

    Starter initial_suspend() noexcept { return {*this}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error_ = std::current_exception(); }

    void WaitFor(TaskState& awaited);

    /// Resumes the flow; frees it when it has finished or must not wait again.
    void Run();
    /// Frees a suspended flow now, and a running one when it next has to wait.
    void Unwind();

protected:
    Flow(const ValueOps* ops, const Object* owner);
    ~Flow();

    void StoreResult(const void* result);

    template <class First>
    static const Object* OwnerOf([[maybe_unused]] const First& first) {
        if constexpr (std::is_convertible_v<const First*, const Object*>) {
            return &first;
        } else {
            return nullptr;
        }
    }

    TaskStatePtr state_;

private:
    void Start(std::coroutine_handle<> handle);
    void Resume();
    void End(bool finished);

    std::coroutine_handle<> handle_;
    Ptr<const Object> owner_;
    std::exception_ptr error_;
    TaskState* awaited_ = nullptr;  ///< Kept alive by the awaiter in this flow's frame.
    FlowScopeId scope_;
    bool isRunning_ = false;
    bool mustUnwind_ = false;
};

template <class T>
class Promise : public Flow {
public:
    Promise() : Flow(&opsOf<T>, nullptr) {}
    template <class First, class... Rest>
    explicit Promise(const First& first, const Rest&...) : Flow(&opsOf<T>, OwnerOf(first)) {}

    Task<T> get_return_object() { return Task<T>(state_); }
    void return_value(const T& result) { StoreResult(&result); }
};

template <>
class Promise<void> : public Flow {
public:
    Promise() : Flow(nullptr, nullptr) {}
    template <class First, class... Rest>
    explicit Promise(const First& first, const Rest&...) : Flow(nullptr, OwnerOf(first)) {}

    Task<> get_return_object();
    void return_void() {}
};

/// A reference to a plain value, or a view, would dangle once the flow waits.
template <class Parameter>
inline constexpr bool dangles =
    std::is_same_v<Parameter, std::string_view> || std::is_rvalue_reference_v<Parameter>;
template <class T>
inline constexpr bool dangles<const T&> = !std::is_polymorphic_v<T> && std::is_copy_constructible_v<T>;

}  // namespace Erased

/// A handle: copies share one outcome, which any number of flows may await.
/// Await it, keep it, or end the statement with `Forget` or `Ignore`.
template <>
class [[nodiscard]] Task<void> {
public:
    /// An already completed task.
    Task();
    explicit Task(Erased::TaskStatePtr state) : state_(std::move(state)) {}
    Task(const Task&) = default;
    Task& operator=(const Task&) = default;

    TaskStatus status() const { return Erased::StatusOf(*state_); }
    /// Whether it has ended, in whatever way.
    bool IsCompleted() const { return status() != TaskStatus::Running; }
    bool IsFaulted() const { return status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return status() == TaskStatus::Canceled || status() == TaskStatus::Unwound; }
    /// Null unless faulted.
    std::exception_ptr exception() const;

    /// Throws the task's failure or cancellation, or an invalid-operation error while it runs.
    void Result() const { Erased::ResultOfTask(*state_); }

    /// Lets the task run unawaited. A failure other than cancellation is reported as unhandled.
    void Forget() const;
    /// Lets the task run unawaited and keeps its failure silent.
    void Ignore() const;

    /// Runs `action` once this task has completed, failed or been cancelled.
    Task ContinueWith(std::function<void()> action) const;

    /// `co_await task.WhenEnded()` never throws; look at the task afterwards.
    Erased::EndAwaiter WhenEnded() const { return {state_}; }
    Erased::ResultAwaiter<void> operator co_await() const { return {{state_}}; }

    const Erased::TaskStatePtr& state() const { return state_; }

private:
    Erased::TaskStatePtr state_;
};

inline Task<> Erased::Promise<void>::get_return_object() {
    return Task<>(state_);
}

/// `T` must be copyable. Serves as a `Task<>` where the result is of no interest.
template <class T>
class [[nodiscard]] Task : public Task<> {
public:
    explicit Task(Erased::TaskStatePtr state) : Task<>(std::move(state)) {}

    const T& Result() const { return Erased::Unbox<T>(Erased::ResultOfTask(*state())); }
    Erased::ResultAwaiter<T> operator co_await() const { return {{state()}}; }
};

/// A task that is ended by hand; its waiters resume inside that call. A handle: copies share the task.
/// The `Set` forms throw an invalid-operation error when the task has already ended.
template <class T = void>
class TaskCompletionSource {
public:
    using ResultType = std::conditional_t<std::is_void_v<T>, Unit, T>;

    Task<T> task() const { return Task<T>(state_); }

    bool TrySetResult(const ResultType& result = {}) const { return Erased::TryComplete(state_, &result); }
    bool TrySetException(std::exception_ptr error) const { return Erased::TryFail(state_, std::move(error)); }
    bool TrySetCanceled() const { return Erased::TryCancel(state_); }

    void SetResult(const ResultType& result = {}) const { Erased::RequireFirstResult(TrySetResult(result)); }
    void SetException(std::exception_ptr error) const { Erased::RequireFirstResult(TrySetException(error)); }
    void SetCanceled() const { Erased::RequireFirstResult(TrySetCanceled()); }

private:
    Erased::TaskStatePtr state_ = Erased::MakeTaskState(&Erased::opsOf<ResultType>);
};

/// Every wait here ends as cancelled as soon as its token is.
namespace Tasks {

Task<> Completed();
Task<> FromException(std::exception_ptr error);

template <class T>
Task<T> FromResult(const T& result) {
    const TaskCompletionSource<T> source;
    source.SetResult(result);
    return source.task();
}

/// Waits in real time, whatever the time scale.
Task<> Delay(TimeSpan time, const CancellationToken& token = {});
/// Waits in game time, which stands still while the time scale is 0.
Task<> DelayScaled(TimeSpan time, const CancellationToken& token = {});
Task<> NextFrame(const CancellationToken& token = {});
Task<> EndOfFrame(const CancellationToken& token = {});

/// Ends when all have ended: with the first failure in the list, else as cancelled when one was.
Task<> WhenAll(std::vector<Task<>> tasks);

}  // namespace Tasks

}  // namespace Tav

template <class T>
struct std::coroutine_traits<Tav::Task<T>> {
    using promise_type = Tav::Erased::Promise<T>;
};

/// The first parameter is exempt from the check because it may be the object of a member function.
template <class T, class First, class... Rest>
struct std::coroutine_traits<Tav::Task<T>, First, Rest...> {
    static_assert(!(Tav::Erased::dangles<Rest> || ...), "A flow takes its arguments by value");
    using promise_type = Tav::Erased::Promise<T>;
};
