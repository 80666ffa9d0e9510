// `Routine`: a procedure spread over frames, written as a coroutine that says with `co_yield` what to wait
// for:
//
//     co_yield WaitFrame{};  co_yield WaitForSeconds{0.5f};  co_yield WaitForEndOfFrame{};  co_yield Other();
//
// Unlike a flow it does nothing until it is stepped, and it is owned like a subscription: it does not keep
// its object alive, and stopping it destroys its locals. It takes its arguments by value.
#pragma once

#include <coroutine>
#include <memory>
#include <variant>

#include "runtime/reactive/observable.h"

namespace Tav {

struct WaitFrame {};
struct WaitForEndOfFrame {};

/// In game time.
struct WaitForSeconds {
    float seconds;
};

struct WaitForSecondsRealtime {
    float seconds;
};

using RoutineWait = std::variant<WaitFrame, WaitForEndOfFrame, WaitForSeconds, WaitForSecondsRealtime>;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::unique_ptr<Routine> nested;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(RoutineWait next) {
            wait = next;
            return {};
        }

        /// Runs `routine` to its end, starting at once, and goes on in the step in which it ends.
        std::suspend_always yield_value(Routine routine);
    };

    /// A routine that is already done.
    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine other) noexcept;
    ~Routine();

    /// Runs up to the next wait; false when the routine has ended instead. Its failure is thrown from here.
    bool Step();

    /// What the last step asked to wait for. Only after a step that returned true.
    const RoutineWait& wait() const;

private:
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

/// Runs the first step at once and the rest on the frame clock. Disposing the result stops the routine, which
/// may do so itself. A failure ends it and is reported as unhandled. `onEnded` runs unless it was stopped.
[[nodiscard]] Disposable StartRoutine(Routine routine, std::function<void()> onEnded = {});

namespace Tasks {

/// Ends as the routine does. Cancelling the token stops the routine.
Task<> RunRoutine(Routine routine, const CancellationToken& token = {});

}  // namespace Tasks

namespace Observables {

/// Runs a fresh routine for each subscriber; emits once and completes when it ends.
Observable<Unit> FromRoutine(std::function<Routine()> factory);

}  // namespace Observables

}  // namespace Tav
