/*
 * Keeps one list of pending jobs per phase and, when a phase is run, sends a tick to each open job
 * whose first frame and due time have come. `BeginFrame` advances the frame count and both
 * timelines, so it has to precede the phases of its frame. Living clocks register themselves in a
 * shared list, whose last member takes new subscriptions.
 */
#include "runtime/reactive/frame_clock.h"

#include "runtime/base/exceptions.h"
#include "runtime/tasks/flow_scope.h"

namespace Tav {
namespace {

std::vector<FrameClock*>& LivingClocks() {
    static std::vector<FrameClock*> clocks;
    return clocks;
}

}  // namespace

FrameClock::FrameClock() : start_(DateTime::UtcNow()) {
    LivingClocks().push_back(this);
}

FrameClock::~FrameClock() {
    // Only the last clock unwinds the flows, and it does so while still registered, so that
    // `Current` works for code run by the unwinding.
    if (LivingClocks().size() == 1) {
        FlowScope::UnwindUnscopedFlows();
    }
    for (std::vector<Entry>& phase : phases_) {
        // The list is emptied before its sinks are closed, so an `Enqueue` made during a `Close`
        // cannot invalidate this loop.
        for (const Entry& entry : std::exchange(phase, {})) {
            entry.sink->Close();
        }
    }
    std::erase(LivingClocks(), this);
}

FrameClock& FrameClock::Current() {
    if (LivingClocks().empty()) {
        throw InvalidOperationException("No frame clock is running");
    }
    return *LivingClocks().back();
}

void FrameClock::BeginFrame(TimeSpan scaledDelta, TimeSpan realDelta) {
    ++frameCount_;
    // The order must match `Timeline`, whose values serve as indices.
    delta_ = {scaledDelta, realDelta};
    time_ = {time_[0] + scaledDelta, time_[1] + realDelta};
}

void FrameClock::RunUpdate() {
    Run(ClockPhase::EveryFrame);
    Run(ClockPhase::Timers);
    Run(ClockPhase::Routines);
    Run(ClockPhase::Continuations);
}

void FrameClock::RunLateUpdate() {
    Run(ClockPhase::LateUpdate);
}

void FrameClock::RunEndOfFrame() {
    Run(ClockPhase::EndOfFrame);
}

TimeSpan FrameClock::time(Timeline timeline) const {
    return time_[static_cast<size_t>(timeline)];
}

TimeSpan FrameClock::deltaTime(Timeline timeline) const {
    return delta_[static_cast<size_t>(timeline)];
}

DateTime FrameClock::Now(Timeline timeline) const {
    return start_ + time(timeline);
}

void FrameClock::Enqueue(const FrameJob& job, Erased::SinkPtr sink) {
    const TimeSpan now = time(job.timeline);
    // Saturates at the greatest time span, as adding a huge period to the current time would
    // overflow.
    const TimeSpan due = job.period > TimeSpan::MaxValue() - now ? TimeSpan::MaxValue() : now + job.period;
    phases_[static_cast<size_t>(job.phase)].push_back(
        {job, std::move(sink), frameCount_ + job.frames, due, 0});
}

void FrameClock::Run(ClockPhase phase) {
    std::vector<Entry>& entries = phases_[static_cast<size_t>(phase)];
    // Fixed before the loop: a job enqueued into this phase meanwhile waits for the next run of
    // the phase, even with `frames` 0.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = entries[i];
        const TimeSpan now = time(entry.job.timeline);
        if (entry.sink->IsClosed() || frameCount_ < entry.firstFrame || now < entry.due) {
            continue;
        }
        // Keeps the beat, but a long frame is not made up for with a burst of runs.
        entry.due = entry.due + entry.job.period;
        // With a period of 10 and a run due at 10, running at 12 sets 20, but running at 35 sets
        // 45.
        if (entry.due <= now) {
            entry.due = now + entry.job.period;
        }

        // The job may enqueue others, which moves `entry`.
        Erased::Sink& sink = *entry.sink;
        const bool repeats = entry.job.repeats;
        const int64_t runs = entry.runs++;
        try {
            sink.OnNext(&runs);
            if (!repeats) {
                sink.OnCompleted();
            }
        } catch (...) {
            // A single run that throws never reached its completion; left open, it would run
            // again. A repeating job stays.
            if (!repeats) {
                sink.Close();
            }
            ReportUnhandled(std::current_exception());
        }
    }

    // Freed only once the list is whole again: a dying handler may enqueue.
    std::vector<Erased::SinkPtr> finished;
    // Also collects jobs closed from outside before they were due.
    for (Entry& entry : entries) {
        if (entry.sink->IsClosed()) {
            finished.push_back(std::move(entry.sink));
        }
    }
    std::erase_if(entries, [](const Entry& entry) { return !entry.sink; });
}

Erased::SourcePtr Erased::OnFrameClock(const FrameJob& job) {
    // The clock is looked up on subscribing, so the source itself can be made while none is
    // running.
    return MakeSource([job](const SinkPtr& sink) { FrameClock::Current().Enqueue(job, sink); });
}

}  // namespace Tav
