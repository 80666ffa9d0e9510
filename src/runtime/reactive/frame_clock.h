// The clock behind every timer, per-frame stream, routine and task delay. Its owner (the engine, or a test)
// feeds it time and runs its phases. What is enqueued during frame N first runs in frame N+1, in the order of
// enqueuing; a job that throws is reported as unhandled and the phase goes on.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "runtime/base/date_time.h"
#include "runtime/reactive/sink.h"

namespace Tav {

/// In the order in which they run; `RunUpdate` covers the first four.
enum class ClockPhase { EveryFrame, Timers, Routines, Continuations, LateUpdate, EndOfFrame };

enum class Timeline { Scaled, Real };

struct FrameJob {
    ClockPhase phase = ClockPhase::EveryFrame;
    int64_t frames = 1;  ///< The least number of frames before the first run; 0 allows the current one.
    Timeline timeline = Timeline::Scaled;
    TimeSpan period{};  ///< Time before and between runs. A job runs at most once per frame.
    bool repeats = false;
};

class FrameClock {
public:
    /// The newest living clock is the current one.
    FrameClock();
    /// Unwinds the flows that belong to no scope and drops every pending job.
    ~FrameClock();
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    /// Throws an invalid-operation error when there is none.
    static FrameClock& Current();

    void BeginFrame(TimeSpan scaledDelta, TimeSpan realDelta);
    void RunUpdate();
    void RunLateUpdate();
    void RunEndOfFrame();

    int64_t frameCount() const { return frameCount_; }
    TimeSpan time(Timeline timeline = Timeline::Scaled) const;
    TimeSpan deltaTime(Timeline timeline = Timeline::Scaled) const;

    /// The UTC time at which the clock was made, plus the time of `timeline`.
    DateTime Now(Timeline timeline) const;

    /// Each run sends `sink` the number of earlier runs as an int64; a single run also completes it.
    void Enqueue(const FrameJob& job, Erased::SinkPtr sink);

private:
    struct Entry {
        FrameJob job;
        Erased::SinkPtr sink;
        int64_t firstFrame;
        TimeSpan due;
        int64_t runs;
    };

    void Run(ClockPhase phase);

    std::array<std::vector<Entry>, 6> phases_;
    std::array<TimeSpan, 2> time_{};
    std::array<TimeSpan, 2> delta_{};
    DateTime start_;
    int64_t frameCount_ = 0;
};

namespace Erased {

/// A stream of int64 that enqueues `job` on the current clock for each subscriber.
SourcePtr OnFrameClock(const FrameJob& job);

}  // namespace Erased

}  // namespace Tav
