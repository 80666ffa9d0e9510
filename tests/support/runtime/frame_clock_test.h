// A frame clock that a test drives by hand, for code that runs without the engine.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/base/exceptions.h"
#include "runtime/reactive/frame_clock.h"
#include "runtime/reactive/observable.h"

namespace Tav {

/// The test fails when an unhandled exception was reported and not taken.
class FrameClockTest : public testing::Test {
protected:
    FrameClockTest();
    ~FrameClockTest() override;

    /// Unwinds and releases what the test left behind, while the members of a derived fixture still exist.
    void TearDown() override;

    /// Whole frames of `frameTime`, each ending with the release of what was disposed.
    void RunFrames(int count = 1);
    /// As many frames as it takes for `seconds` of real time to pass.
    void RunSeconds(double seconds);

    /// The messages of the exceptions reported since the last call.
    std::vector<std::string> TakeUnhandled();

    TimeSpan frameTime = TimeSpan::FromMilliseconds(10);
    double timeScale = 1;

private:
    std::vector<std::string> unhandled_;
    UnhandledExceptionHook hook_;

protected:
    FrameClock clock;
};

/// Subscribes to a stream and keeps all that it says.
template <class T>
class Recorder {
public:
    explicit Recorder(const Observable<T>& stream)
        : subscription_(
              stream.Subscribe([this](const T& value) { values.push_back(value); },
                               [this](std::exception_ptr failure) { error = Inspect(failure).message; },
                               [this] { completed = true; })) {}
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void Stop() { subscription_ = nullptr; }

    std::vector<T> values;
    std::optional<std::string> error;
    bool completed = false;

private:
    Disposable subscription_;
};

}  // namespace Tav
