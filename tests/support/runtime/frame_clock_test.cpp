/*
 * Drives a FrameClock by hand and collects unhandled exceptions through a hook. The destructor
 * turns those that TakeUnhandled did not fetch into test failures.
 */
#include "support/runtime/frame_clock_test.h"

#include "runtime/base/release_queue.h"
#include "runtime/tasks/flow_scope.h"

namespace Tav {

FrameClockTest::FrameClockTest()
    : hook_([this](const std::exception_ptr& error) { unhandled_.push_back(Inspect(error).message); }) {}

FrameClockTest::~FrameClockTest() {
    // Flushed before the messages are read, so that an exception reported during a release still
    // counts.
    ReleaseQueue::Flush();
    for (const std::string& message : unhandled_) {
        ADD_FAILURE() << "Unhandled exception: " << message;
    }
}

void FrameClockTest::TearDown() {
    FlowScope::UnwindUnscopedFlows();
    ReleaseQueue::Flush();
}

void FrameClockTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        // Only the first argument of BeginFrame is scaled: 10 ms at a timeScale of 0.5 passes 5 ms
        // and 10 ms.
        const TimeSpan scaled(static_cast<int64_t>(static_cast<double>(frameTime.Ticks()) * timeScale));
        clock.BeginFrame(scaled, frameTime);
        clock.RunUpdate();
        clock.RunLateUpdate();
        clock.RunEndOfFrame();
        ReleaseQueue::Flush();
    }
}

void FrameClockTest::RunSeconds(double seconds) {
    const TimeSpan end = clock.time(Timeline::Real) + TimeSpan::FromSeconds(seconds);
    // Needs a positive frameTime, or real time never reaches the end.
    while (clock.time(Timeline::Real) < end) {
        RunFrames();
    }
}

std::vector<std::string> FrameClockTest::TakeUnhandled() {
    return std::exchange(unhandled_, {});
}

}  // namespace Tav
