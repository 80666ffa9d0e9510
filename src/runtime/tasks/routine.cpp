/*
 * Drives frame-spread coroutines on the frame clock and offers them as a subscription, a task or
 * an observable. All three go through `Runner`, which steps the routine, turns the wait it asked
 * for into a clock job whose signal steps it again, and tells its sink about the end or the
 * failure. A nested routine hangs from its parent's promise, so a step descends to the innermost
 * one and climbs back as each ends. Closing the sink destroys the coroutine, but not in the middle
 * of a step.
 */
#include "runtime/tasks/routine.h"

#include "runtime/base/exceptions.h"
#include "runtime/reactive/frame_clock.h"

namespace Tav {
namespace {

TimeSpan WaitTime(float seconds) {
    // Also keeps NaN and infinity away from the conversion.
    constexpr double longest = 1e9;
    // NaN fails the comparison and becomes 0, as -1 does, while infinity and 2e9 both become 1e9.
    return TimeSpan::FromSeconds(seconds > 0 ? std::min<double>(seconds, longest) : 0);
}

FrameJob JobFor(const RoutineWait& wait) {
    if (std::holds_alternative<WaitForEndOfFrame>(wait)) {
        return {.phase = ClockPhase::EndOfFrame, .frames = 0};
    }
    if (const auto* scaled = std::get_if<WaitForSeconds>(&wait)) {
        return {.phase = ClockPhase::Routines, .period = WaitTime(scaled->seconds)};
    }
    if (const auto* real = std::get_if<WaitForSecondsRealtime>(&wait)) {
        return {.phase = ClockPhase::Routines, .timeline = Timeline::Real, .period = WaitTime(real->seconds)};
    }
    return {.phase = ClockPhase::Routines, .repeats = true};
}

/// Steps one routine on the frame clock and tells `out` how it ended.
class Runner : public std::enable_shared_from_this<Runner> {
public:
    Runner(Routine routine, Erased::SinkPtr out) : routine_(std::move(routine)), out_(std::move(out)) {}

    static void Start(Routine routine, const Erased::SinkPtr& out) {
        const auto runner = std::make_shared<Runner>(std::move(routine), out);
        out->WhenClosed([runner] { runner->Stop(); });
        runner->Step();
    }

private:
    void Step() {
        bool goesOn = false;
        std::exception_ptr error;
        // The routine may close the sink from inside its own step. `Stop` then leaves the running
        // frame alone, and the check after the step destroys it.
        isStepping_ = true;
        try {
            goesOn = routine_.Step();
        } catch (...) {
            error = std::current_exception();
        }
        isStepping_ = false;

        if (out_->IsClosed()) {
            Stop();
            if (error) {
                ReportUnhandled(error);
            }
        } else if (goesOn) {
            WaitFor(JobFor(routine_.wait()));
        } else if (error) {
            out_->OnError(error);
        } else {
            const Unit unit;
            out_->OnNext(&unit);
            out_->OnCompleted();
        }
    }

    /// A run of frame waits, the usual case, shares one repeating job.
    void WaitFor(const FrameJob& job) {
        if (job.repeats && isWaitingEveryFrame_) {
            return;
        }
        // The previous job is closed first, or a repeating one would step the routine again before
        // its new wait was over.
        if (const Erased::SinkPtr previous = wake_.lock()) {
            previous->Close();
        }
        isWaitingEveryFrame_ = job.repeats;
        Erased::Relay(
            Erased::OnFrameClock(job), out_, [self = shared_from_this()](const void*) { self->Step(); },
            [] {}, &wake_);
    }

    void Stop() {
        if (!isStepping_) {
            routine_ = Routine();
        }
    }

    Routine routine_;
    Erased::SinkPtr out_;
    std::weak_ptr<Erased::Sink> wake_;
    bool isWaitingEveryFrame_ = false;
    bool isStepping_ = false;
};

/// For a single subscriber.
Erased::SourcePtr SourceRunning(Routine routine) {
    // `Routine` can only be moved, so the shared pointer keeps the lambda copyable. A second
    // subscriber would find an empty routine and complete at once.
    return Erased::MakeSource([routine = std::make_shared<Routine>(std::move(routine))](
                                  const Erased::SinkPtr& out) { Runner::Start(std::move(*routine), out); });
}

}  // namespace

std::suspend_always Routine::promise_type::yield_value(Routine routine) {
    nested = std::make_unique<Routine>(std::move(routine));
    return {};
}

Routine& Routine::operator=(Routine other) noexcept {
    // The old frame dies with the parameter, when this object already holds the new handle.
    std::swap(handle_, other.handle_);
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        // The nested routine may refer to this one's locals.
        handle_.promise().nested.reset();
        handle_.destroy();
    }
}

bool Routine::Step() {
    while (handle_ && !handle_.done()) {
        promise_type& promise = handle_.promise();
        // A failure in the nested routine leaves through here without resuming the parent, so the
        // parent's `catch` blocks do not see it.
        if (promise.nested && promise.nested->Step()) {
            return true;
        }
        promise.nested.reset();
        handle_.resume();
        if (promise.error) {
            std::rethrow_exception(promise.error);
        }
        // When a nested routine was just yielded, the loop goes round and steps it at once; a
        // plain wait returns.
        if (!handle_.done() && !promise.nested) {
            return true;
        }
    }
    return false;
}

const RoutineWait& Routine::wait() const {
    const promise_type& promise = handle_.promise();
    // While a nested routine runs, the parent's own `wait` is stale.
    return promise.nested ? promise.nested->wait() : promise.wait;
}

Disposable StartRoutine(Routine routine, std::function<void()> onEnded) {
    const auto onError = [onEnded](std::exception_ptr error) {
        ReportUnhandled(error);
        if (onEnded) {
            onEnded();
        }
    };
    return Erased::Subscribe(SourceRunning(std::move(routine)), {}, onError, onEnded);
}

Task<> Tasks::RunRoutine(Routine routine, const CancellationToken& token) {
    return Task<>(Erased::AwaitFirst(SourceRunning(std::move(routine)), nullptr, token));
}

Observable<Unit> Observables::FromRoutine(std::function<Routine()> factory) {
    return Observable<Unit>(Erased::MakeSource(
        [factory = std::move(factory)](const Erased::SinkPtr& out) { Runner::Start(factory(), out); }));
}

}  // namespace Tav
