/*
 * Tests coroutine tasks, the scopes that end them and the routines that wait on frames. The cases
 * start small coroutines that write to a log or return a value, then end their waits by hand, by
 * running frames, by cancelling or by disposing a scope. Since a resumed flow runs inside the call
 * that ended its wait, the order of log entries shows the path of control. A flow belongs to a
 * scope if it, or the object it is a member of, was created while the guard from Enter() was
 * alive.
 */
#include <gmock/gmock.h>

#include "runtime/reactive/reactive_property.h"
#include "runtime/tasks/flow_scope.h"
#include "runtime/tasks/routine.h"
#include "support/runtime/frame_clock_test.h"

namespace Tav {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Log = std::vector<std::string>;

// Keeps the log by reference and the text by value, so the log must outlive the disposable. Held
// as a local of a coroutine, it writes its text when the body ends or its frame is unwound.
Disposable NoteOnExit(Log& log, std::string text) {
    return MakeDisposable([&log, text] { log.push_back(text); });
}

/// The shape of the game's flows: a clean-up, a wait and a catch-all.
Task<> Guarded(Log& log, std::string name, Task<> awaited) {
    const Disposable cleanup = NoteOnExit(log, name + " cleaned");
    // Exceptions, cancellation included, end in the catch-all and leave a "caught" entry. The
    // unwinding of a scope must bypass it, so such a flow leaves nothing but its "cleaned" entry.
    try {
        co_await awaited;
        log.push_back(name + " resumed");
    } catch (...) {
        log.push_back(name + " caught " + Inspect(std::current_exception()).typeName);
    }
}

Task<int> Doubled(Task<int> task) {
    co_return co_await task * 2;
}

Task<> FailAfter(Task<> task, std::string message) {
    co_await task;
    throw Exception(message);
}

class Screen : public WithCompositeDisposable {
public:
    // Reads title_ after the wait, so the result is right only if the running flow itself has kept
    // the screen alive.
    Task<std::string> Run() {
        co_await close.WaitAsync();
        co_return title_;
    }

    Task<> CloseScopeThenWait(FlowScope& scope, Log& log) {
        const Disposable cleanup = NoteOnExit(log, "cleaned");
        co_await close.WaitAsync();
        scope.Dispose();
        log.push_back("went on");
        co_await Tasks::NextFrame();
        log.push_back("waited");
    }

    ReactiveCommand<> close;

private:
    // Being too long for the small-string buffer, the text lies on the heap, and a flow that
    // outlived its screen would read freed memory here.
    std::string title_ = "a title too long for the small-string buffer";
};

class TaskTest : public FrameClockTest {
protected:
    // The guard lives until the screen is made and ends with the return, so the screen belongs to
    // home while code after the call is outside it.
    Ptr<Screen> MakeScreenIn(const FlowScope& home) {
        const auto entry = home.Enter();
        return Make<Screen>();
    }

    Log log;
    // Declared after the log and so destroyed before it, which leaves the log valid for clean-ups
    // run by the end of the scope.
    FlowScope scope;
};

TEST_F(TaskTest, FlowsStartAtOnceAndResumeInsideTheCallThatEndsTheirWait) {
    EXPECT_EQ(Doubled(Tasks::FromResult(4)).Result(), 8);

    const TaskCompletionSource<int> source;
    // The value passes through both flows within SetResult(): 1 becomes 2, then 4. Before that,
    // Result() throws instead of blocking.
    const Task<int> task = Doubled(Doubled(source.task()));
    EXPECT_THROW(task.Result(), InvalidOperationException);
    source.SetResult(1);
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_THROW(source.SetResult(2), InvalidOperationException);
    EXPECT_EQ(task.Result(), 4);
}

TEST_F(TaskTest, AMemberFlowKeepsItsObjectAliveUntilItEnds) {
    Ptr<Screen> screen = Make<Screen>();
    const WeakPtr<Screen> watch = screen;
    // The copy shares its state with the screen's command, so the test can end the wait without
    // holding the screen.
    const ReactiveCommand<> close = screen->close;
    // The exchange empties the local pointer, and the temporary it returns dies with this
    // statement. From then on the flow is the one owner, and the screen goes when the flow ends,
    // although the task is still held.
    const Task<std::string> task = std::exchange(screen, nullptr)->Run();
    RunFrames();
    EXPECT_FALSE(watch.expired());
    close.Execute();
    EXPECT_THAT(task.Result(), testing::StartsWith("a title"));
    EXPECT_TRUE(watch.expired());
}

TEST_F(TaskTest, OnlyAForgottenFailureReachesTheUnhandledHook) {
    // Four ends are compared: a forgotten failure is reported whether it comes at once or a frame
    // later, an ignored one is dropped, and a cancelled flow does not count as failed.
    FailAfter(Tasks::Completed(), "at once").Forget();
    FailAfter(Tasks::NextFrame(), "later").Forget();
    FailAfter(Tasks::NextFrame(), "ignored").Ignore();
    const CancellationTokenSource cancellation;
    FailAfter(Tasks::NextFrame(cancellation.token()), "cancelled").Forget();
    cancellation.Cancel();
    RunFrames();
    EXPECT_THAT(TakeUnhandled(), ElementsAre("at once", "later"));
}

TEST_F(TaskTest, DisposingAScopeUnwindsItsFlowsPastTheirCatchAlls) {
    Ptr<Screen> screen = MakeScreenIn(scope);
    const WeakPtr<Screen> watch = screen;
    const ReactiveCommand<> close = screen->close;
    Task<> inner;
    {
        const auto entry = scope.Enter();
        inner = Guarded(log, "inner", std::exchange(screen, nullptr)->Run());
        Guarded(log, "timer", Tasks::Delay(TimeSpan::FromSeconds(1))).Forget();
    }
    // Started outside the guard, so the scope does not own it. It is unwound all the same, because
    // the task it awaits will never give it a result.
    Guarded(log, "waiter", inner).Forget();
    Guarded(log, "bystander", Tasks::NextFrame()).Forget();

    scope.Dispose();
    // The scope ends its newest flow first, hence the timer before the inner flow; the waiter
    // follows from the end of the inner one.
    EXPECT_THAT(log, ElementsAre("timer cleaned", "inner cleaned", "waiter cleaned"));
    EXPECT_EQ(inner.status(), TaskStatus::Unwound);
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(close.HasObservers());

    log.clear();
    // Awaiting a task that is already unwound ends the new flow at once, before a frame runs. The
    // two seconds then outlast the one-second delay and show that the timer stays dead.
    Guarded(log, "latecomer", inner).Forget();
    RunSeconds(2);
    EXPECT_THAT(log, ElementsAre("latecomer cleaned", "bystander resumed", "bystander cleaned"));
}

TEST_F(TaskTest, ACleanupDoesNotResumeAnotherFlowOfTheClosingScope) {
    const TaskCompletionSource<> signal;
    // The source is a parameter because parameters are copied into the coroutine's frame, whereas
    // captures would stay in the lambda object.
    const auto signalOnExit = [](TaskCompletionSource<> source) -> Task<> {
        const Disposable cleanup = MakeDisposable([source] { source.SetCanceled(); });
        co_await Tasks::NextFrame();
    };
    const auto entry = scope.Enter();
    Guarded(log, "older", signal.task()).Forget();
    // Being the newer flow, it is unwound first, and its clean-up cancels the signal that the
    // older one awaits. If that resumed the older flow, the log would also hold "older caught".
    signalOnExit(signal).Forget();
    scope.Dispose();
    EXPECT_THAT(log, ElementsAre("older cleaned"));
}

TEST_F(TaskTest, AFlowThatDisposesItsOwnScopeRunsUntilItsNextWait) {
    const Ptr<Screen> screen = MakeScreenIn(scope);
    screen->CloseScopeThenWait(scope, log).Forget();
    // Execute() resumes the flow, which disposes its own scope while running. It still logs "went
    // on", then is unwound at its next wait, so "waited" never appears.
    screen->close.Execute();
    RunFrames();
    EXPECT_THAT(log, ElementsAre("went on", "cleaned"));
}

TEST_F(TaskTest, AFlowBelongsToItsObjectsScopeOrToThatOfTheHandlerThatStartsIt) {
    const FlowScope root;
    const Ptr<Screen> rootScreen = MakeScreenIn(root);
    const Subject<> click;
    Task<> member;
    Task<> free;
    Disposable subscription;
    {
        const auto entry = scope.Enter();
        // The guard is gone when the click comes, so the subscription must remember the scope it
        // was made in. The free flow goes to that scope, while the member flow stays with the
        // root, where its screen was made.
        subscription = click.Subscribe([&] {
            member = rootScreen->Run();
            free = Guarded(log, "free", Tasks::NextFrame());
        });
    }
    click.OnNext();
    scope.Dispose();
    EXPECT_EQ(member.status(), TaskStatus::Running);
    EXPECT_EQ(free.status(), TaskStatus::Unwound);
}

TEST_F(TaskTest, CancellationEndsWaitsThroughALinkedSourceNobodyHolds) {
    const Subject<int> stream;
    Ptr<CancellationDisposable> handle = Make<CancellationDisposable>();
    const CancellationToken token = handle->token();
    // The linked source is a temporary that is gone after this statement; its token must still
    // pass on the cancellation of the first one.
    const Task<int> linked = stream.FirstAsync(CancellationTokenSource::CreateLinked(token).token());
    Guarded(log, "flow", linked).Forget();
    handle = nullptr;

    EXPECT_THAT(log, ElementsAre("flow caught OperationCanceledException", "flow cleaned"));
    EXPECT_FALSE(stream.HasObservers());
    // A property has a value ready at once, yet a token that is already cancelled takes
    // precedence.
    EXPECT_TRUE(ReactiveProperty<int>().FirstAsync(token).IsCanceled());
}

TEST_F(TaskTest, WaitsOnStreamsAndStreamsOfTasks) {
    EXPECT_EQ(ReactiveProperty<int>(3).FirstAsync().Result(), 3);
    // An empty stream has no first value, so FirstAsync() fails, while WaitAsync() asks just for
    // the end and completes.
    EXPECT_TRUE(Observables::Empty<int>().FirstAsync().IsFaulted());
    EXPECT_EQ(Observables::Empty<int>().WaitAsync().status(), TaskStatus::Completed);

    const TaskCompletionSource<int> source;
    const Recorder result(Observables::FromTask(source.task()));
    const Recorder failure(Observables::FromTask(FailAfter(source.task(), "broken")));
    source.SetResult(7);
    EXPECT_THAT(result.values, ElementsAre(7));
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(failure.error, "broken");
}

TEST_F(TaskTest, WhenAllWaitsForAllBeforeFailingAndAContinuationFollowsAnyEnd) {
    // Stops scaled time: the scaled delay of 10 ms is still running at the end, though the
    // unscaled one of 20 ms has passed after two frames.
    timeScale = 0;
    const Task<> scaled = Tasks::DelayScaled(TimeSpan::FromMilliseconds(10));
    const Task<> all = Tasks::WhenAll(
        {FailAfter(Tasks::Completed(), "broken"), Tasks::Delay(TimeSpan::FromMilliseconds(20))});
    all.ContinueWith([&] { log.push_back("continued"); }).Forget();
    RunFrames();
    EXPECT_THAT(log, IsEmpty());
    RunFrames();
    EXPECT_EQ(Inspect(all.exception()).message, "broken");
    EXPECT_THAT(log, ElementsAre("continued"));
    EXPECT_FALSE(scaled.IsCompleted());
}

// Each note carries the frame count, which gives the waits their length: two single frames lead
// from 0 to 2, the nested 0.02 seconds from 2 to 4, and the end of the frame comes within frame 4.
Routine Blink(Log& log, const FrameClock* clock) {
    const auto note = [&](const char* text) { log.push_back(text + std::to_string(clock->frameCount())); };
    const auto nested = []() -> Routine { co_yield WaitForSeconds{0.02f}; };
    const Disposable cleanup = NoteOnExit(log, "cleaned");
    note("start");
    co_yield WaitFrame{};
    co_yield WaitFrame{};
    note("frames");
    co_yield nested();
    note("seconds");
    co_yield WaitForEndOfFrame{};
    note("end");
}

TEST_F(TaskTest, ARoutineStartsAtOnceAndWaitsAsItAsks) {
    const Recorder recorder(Observables::FromRoutine([&] { return Blink(log, &clock); }));
    RunFrames(4);
    EXPECT_THAT(log, ElementsAre("start0", "frames2", "seconds4", "end4", "cleaned"));
    EXPECT_EQ(recorder.values.size(), 1u);
    EXPECT_TRUE(recorder.completed);
}

TEST_F(TaskTest, ARoutineCanBeCancelledStopItselfOrFail) {
    const CancellationTokenSource cancellation;
    const Task<> task = Tasks::RunRoutine(Blink(log, &clock), cancellation.token());
    cancellation.Cancel();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_THAT(log, ElementsAre("start0", "cleaned"));

    log.clear();
    const auto stopItself = [](Disposable& handle, Log& notes) -> Routine {
        const Disposable cleanup = NoteOnExit(notes, "cleaned");
        co_yield WaitFrame{};
        // Drops the routine's own handle while its body runs. As with a flow, it goes on to the
        // next yield and is cleaned up there, so "went on" is never logged.
        handle = nullptr;
        notes.push_back("stopped");
        co_yield WaitFrame{};
        notes.push_back("went on");
    };
    const auto fail = []() -> Routine {
        co_yield WaitFrame{};
        throw Exception("broken");
    };
    Disposable handle;
    handle = StartRoutine(stopItself(handle, log));
    const Disposable failing = StartRoutine(fail());
    RunFrames(3);
    EXPECT_THAT(log, ElementsAre("stopped", "cleaned"));
    EXPECT_THAT(TakeUnhandled(), ElementsAre("broken"));
}

}  // namespace
}  // namespace Tav
