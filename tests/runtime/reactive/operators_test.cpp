/*
 * Drives stream operators by hand and checks what comes out, in which order, and when sources are
 * subscribed and left. Subjects `a` and `b` feed values in, a Recorder collects values, completion
 * and error, and `log` gathers notes whose sequence is the assertion. The tests on time and frames
 * move only when RunFrames or RunSeconds is called, so an emission made before such a call belongs
 * to an earlier moment than one made after it. Subscriptions are held by a Recorder, a local
 * Disposable or `owner`.
 */
#include <gmock/gmock.h>

#include "runtime/reactive/reactive_property.h"
#include "support/runtime/frame_clock_test.h"

namespace Tav {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TimeSpan Ms(double milliseconds) {
    return TimeSpan::FromMilliseconds(milliseconds);
}

class OperatorTest : public FrameClockTest {
protected:
    /// Emits `id` and notes when it is subscribed and left.
    Observable<int> Traced(int id) {
        // The plus note is written before the value goes out, so anything the value triggers is
        // logged after it. The stream never completes, so a minus note can only come from somebody
        // leaving it.
        return Observables::Create<int>([this, id](Observer<int> observer) {
            log.push_back("+" + std::to_string(id));
            observer.OnNext(id);
            return MakeDisposable([this, id] { log.push_back("-" + std::to_string(id)); });
        });
    }

    Subject<int> a;
    Subject<int> b;
    std::vector<std::string> log;
    // Declared last and therefore destroyed first: a handler that runs while it is torn down still
    // finds `log` and the subjects alive.
    CompositeDisposable owner;
};

TEST_F(OperatorTest, SequenceOperatorsKeepTheirStatePerSubscriber) {
    using Observables::Return;
    const Observable<int> input = Return(1).Concat(Return(1)).Concat(Return(2)).Concat(Return(4));
    // `input` is 1, 1, 2, 4. The parity key gives 1, 1, 0, 0, so only 1 and 2 start a new run; the
    // pairs (1,1), (1,2), (2,4) become 11, 12, 24. TakeUntil has to listen to its stop signal
    // before its source, or the instant 1 would slip through. The 100,000 repeats leave one value
    // after 99,999 skips, and one nested call per round could exhaust the stack.
    const std::pair<Observable<int>, std::vector<int>> cases[] = {
        {input.Where([](int value) { return value > 1; }), {2, 4}},
        {input.Skip(3), {4}},
        {input.Take(3), {1, 1, 2}},
        {input.Take(0), {}},
        {input.First([](int value) { return value > 1; }), {2}},
        {input.StartWith(0).DistinctUntilChanged(), {0, 1, 2, 4}},
        {input.DistinctUntilChanged([](int value) { return value % 2; }), {1, 2}},
        {input.Pairwise().Select([](Pair<int> pair) { return pair.previous * 10 + pair.current; }),
         {11, 12, 24}},
        {input.Skip(2).SelectMany([](int value) { return Return(value).Repeat(2); }), {2, 2, 4, 4}},
        {Return(7).Merge(input.Take(1), Return(8)), {7, 1, 8}},
        {input.TakeUntil(Return(Unit{})), {}},
        {Return(1).Repeat(100'000).Skip(99'999), {1}},
    };
    for (const auto& [stream, expected] : cases) {
        // The second pass catches a counter or previous value kept in the operator instead of the
        // subscription: a shared Take(3) would have nothing left to give.
        for (int subscriber = 0; subscriber < 2; ++subscriber) {
            const Recorder recorder(stream);
            EXPECT_EQ(recorder.values, expected);
            EXPECT_TRUE(recorder.completed);
        }
    }
    // An empty stream has no first element, which is reported as an error and not as a plain
    // completion.
    EXPECT_EQ(Recorder(Observables::Empty<int>().First()).error, "Sequence contains no elements");
}

// Take has to count a value before passing it on. Here the handler emits 2 while 1 is still being
// delivered; with the count lowered afterwards, that nested value would get through and call the
// handler again without end.
TEST_F(OperatorTest, TakeStopsEvenWhenItsSubscriberEmitsAgain) {
    int calls = 0;
    a.Take(1).Subscribe(owner, [&] {
        ++calls;
        a.OnNext(2);
    });
    a.OnNext(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(a.HasObservers());
}

// Nothing is emitted until `b` has a value, so the 1 from `a` is overwritten by 2 and never seen.
// A completed input keeps contributing its last value, which is why 2 and the dash still pair with
// 3 and 4. The result completes only once the last open input, `b`, does.
TEST_F(OperatorTest, CombineLatestWaitsForAllAndKeepsACompletedInput) {
    const Recorder recorder(Observables::CombineLatest(a, Observables::Return(std::string("-")), b,
                                                       [](int left, const std::string& dash, int right) {
                                                           return fmt::format("{}{}{}", left, dash, right);
                                                       }));
    a.OnNext(1);
    a.OnNext(2);
    a.OnCompleted();
    b.OnNext(3);
    b.OnNext(4);
    EXPECT_FALSE(recorder.completed);
    b.OnCompleted();
    EXPECT_THAT(recorder.values, ElementsAre("2-3", "2-4"));
    EXPECT_TRUE(recorder.completed);
}

// The handler emits 3 while stream 2 is still inside its subscribe function and has not yet
// returned its disposable. Switch must therefore dispose that disposable when it arrives late,
// which puts -2 after +3. In the plain case, 1 to 2, the old stream is left before the new one is
// entered.
TEST_F(OperatorTest, SwitchLeavesTheOldStreamFirstEvenFromInsideItsReplay) {
    Disposable subscription = a.Select([&](int id) { return Traced(id); }).Switch().Subscribe([&](int id) {
        if (id == 2) a.OnNext(3);
    });
    a.OnNext(1);
    a.OnNext(2);
    // Dropping the outer subscription must also leave the inner stream still running, which adds
    // -3.
    subscription = nullptr;
    EXPECT_THAT(log, ElementsAre("+1", "-1", "+2", "+3", "-2", "-3"));
}

// `first` triggers the single +1 and takes the 1; `second` joins later and gets no replay, so it
// sees only 2. The source is left when the subscriber count falls to zero, and the temporary
// Recorder then starts it afresh, hence the second +1 and -1.
TEST_F(OperatorTest, ShareSubscribesOnceAndRestartsAfterItsLastSubscriberLeft) {
    const Observable<int> shared = Traced(1).Merge(a).Share();
    Recorder first(shared);
    Recorder second(shared);
    first.Stop();
    a.OnNext(2);
    second.Stop();
    EXPECT_THAT(Recorder(shared).values, ElementsAre(1));
    EXPECT_THAT(second.values, ElementsAre(2));
    EXPECT_THAT(log, ElementsAre("+1", "-1", "+1", "-1"));
}

// The conversion to a base pointer is made on the stream's static type, while OfType looks at the
// object: a SerialDisposable is an IDisposable but not a CompositeDisposable.
TEST_F(OperatorTest, AStreamOfPointersConvertsToItsBaseAndFiltersByType) {
    const Subject<Ptr<SerialDisposable>> serials;
    const Observable<Ptr<Object>> objects = serials;
    const Recorder matching(objects.OfType<IDisposable>());
    const Recorder others(objects.OfType<CompositeDisposable>());
    serials.OnNext(Make<SerialDisposable>());
    EXPECT_EQ(matching.values.size(), 1u);
    EXPECT_THAT(others.values, IsEmpty());
}

// Frame one logs "screen", then throws, yet "once" still runs. Frame two logs "screen" again, so
// the throwing subscription survives, followed by "dialog" and "late". The late update also waits,
// although its phase of frame one was still to come.
TEST_F(OperatorTest, WhatSubscribesDuringAFrameFirstRunsInTheNextAndAFailureStopsNobodyElse) {
    Observables::EveryUpdate().Subscribe(owner, [&](int64_t tick) {
        log.push_back("screen");
        // Limits the nested subscriptions and the exception to tick 0, so "broken" is reported
        // once.
        if (tick > 0) return;
        Observables::EveryUpdate().Subscribe(owner, [&] { log.push_back("dialog"); });
        Observables::EveryLateUpdate().Subscribe(owner, [&] { log.push_back("late"); });
        throw Exception("broken");
    });
    Observables::NextFrame().Subscribe(owner, [&] { log.push_back("once"); });
    RunFrames(2);
    EXPECT_THAT(log, ElementsAre("screen", "once", "screen", "dialog", "late"));
    EXPECT_THAT(TakeUnhandled(), ElementsAre("broken"));
}

// Due times are counted from the previous due time, not from the frame that noticed it. With
// frames of 10 ms, a 25 ms beat fires at 30, 50, 80 and 100, four values; restarting from each
// firing would give 30, 60, 90 and only three.
TEST_F(OperatorTest, TimersKeepTheirBeatAndOnlyRealOnesRunAtTimeScaleZero) {
    const Recorder scaled(Observables::Interval(Ms(25)));
    const Recorder real(Observables::Timer(Ms(0), Ms(100), Schedulers::Real()));
    const Recorder once(Observables::Timer(Ms(110)));
    RunSeconds(0.1);
    EXPECT_THAT(scaled.values, ElementsAre(0, 1, 2, 3));
    timeScale = 0;
    RunSeconds(0.2);
    EXPECT_THAT(real.values, ElementsAre(0, 1, 2));
    EXPECT_THAT(once.values, IsEmpty());

    // One huge step passes many beats of `scaled` but yields a single further value: missed beats
    // are not made up.
    timeScale = 100;
    RunFrames();
    EXPECT_EQ(scaled.values.size(), 5u);
    EXPECT_TRUE(once.completed);
}

TEST_F(OperatorTest, ASchedulerThatOnlySchedulesOnceCanDriveAnInterval) {
    struct Forwarding : IScheduler {
        // The clock stands still, so the interval can't depend on this scheduler's time moving. It
        // has to repeat by scheduling a new one-shot action after each tick.
        DateTime Now() const override { return {}; }
        Disposable Schedule(std::function<void()> action) override { return Schedule({}, action); }
        Disposable Schedule(TimeSpan dueTime, std::function<void()> action) override {
            return Schedulers::Real()->Schedule(dueTime, action);
        }
    };
    const Recorder recorder(Observables::Interval(Ms(20), Make<Forwarding>()));
    RunFrames(6);
    EXPECT_THAT(recorder.values, ElementsAre(0, 1, 2));
}

// With frames of 10 ms, 1 arrives at 0, 2 at 10 and 3 at 40. ThrottleFirst drops 2 because it
// falls within 20 ms of 1; Sample finds 2 as the latest value at its first beat and stays silent
// at a beat with nothing new. ThrottleToEndOfFrame keeps only 2 from the first frame.
TEST_F(OperatorTest, OperatorsThatHoldValuesBack) {
    const Recorder delayed(a.Delay(Ms(30)));
    const Recorder nextFrame(a.DelayFrame(1));
    const Recorder sampled(a.Sample(Ms(20)));
    const Recorder throttled(a.ThrottleFirst(Ms(20)));
    const Recorder lastOfFrame(a.ThrottleToEndOfFrame());
    Observables::NextFrame().Subscribe(owner, [&] { a.OnNext(2); });

    a.OnNext(1);
    RunFrames();
    EXPECT_THAT(nextFrame.values, ElementsAre(1));
    EXPECT_THAT(lastOfFrame.values, ElementsAre(2));
    RunFrames(2);
    EXPECT_THAT(delayed.values, ElementsAre(1));
    RunFrames();
    a.OnNext(3);
    a.OnCompleted();
    // Completion is held back like a value; passing it on at once would cut off the 3 still under
    // way.
    EXPECT_FALSE(delayed.completed);
    RunFrames(3);

    EXPECT_THAT(delayed.values, ElementsAre(1, 2, 3));
    EXPECT_THAT(sampled.values, ElementsAre(2, 3));
    EXPECT_THAT(throttled.values, ElementsAre(1, 3));
    EXPECT_THAT(lastOfFrame.values, ElementsAre(2, 3));
    EXPECT_TRUE(delayed.completed && sampled.completed);
}

// One value comes at subscription and one in each of two frames, making three. Without waiting for
// a frame between rounds, Subscribe would never return.
TEST_F(OperatorTest, EndlessRepetitionOfAnInstantStreamRunsOncePerFrame) {
    const Recorder recorder(Observables::Return(1).Repeat());
    RunFrames(2);
    EXPECT_EQ(recorder.values.size(), 3u);
}

// The starting value counts as a change, and 2 is reported once although it is polled over two
// frames.
TEST_F(OperatorTest, PollingEmitsTheFirstValueAndEachChange) {
    int watched = 1;
    const Recorder recorder(Observables::EveryValueChanged([&] { return watched; }));
    RunFrames();
    watched = 2;
    RunFrames(2);
    EXPECT_THAT(recorder.values, ElementsAre(1, 2));
}

}  // namespace
}  // namespace Tav
