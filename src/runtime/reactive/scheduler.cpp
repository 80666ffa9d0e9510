/*
 * Turns timed work into subscriptions to the frame clock. The frame scheduler packs each request
 * into a job for the timer phase on its own timeline, and closing the subscription withdraws the
 * action. A scheduler with no periodic run of its own gets one built from repeated one-shot
 * timers.
 */
#include "runtime/reactive/scheduler.h"

#include "runtime/reactive/frame_clock.h"
#include "runtime/reactive/operators.h"

namespace Tav {
namespace {

class FrameScheduler final : public IScheduler {
public:
    explicit FrameScheduler(Timeline timeline) : timeline_(timeline) {}

    DateTime Now() const override { return FrameClock::Current().Now(timeline_); }

    Disposable Schedule(std::function<void()> action) override {
        // Even work without a delay goes through the clock, as a job with a zero period, instead
        // of running here.
        return Enqueue(TimeSpan(), false, std::move(action));
    }

    Disposable Schedule(TimeSpan dueTime, std::function<void()> action) override {
        return Enqueue(dueTime, false, std::move(action));
    }

    Disposable SchedulePeriodic(TimeSpan period, std::function<void()> action) override {
        return Enqueue(period, true, std::move(action));
    }

private:
    Disposable Enqueue(TimeSpan period, bool repeats, std::function<void()> action) const {
        const FrameJob job{
            .phase = ClockPhase::Timers, .timeline = timeline_, .period = period, .repeats = repeats};
        return Erased::Subscribe(Erased::OnFrameClock(job),
                                 [action = std::move(action)](const void*) { action(); });
    }

    Timeline timeline_;
};

}  // namespace

Disposable IScheduler::SchedulePeriodic(TimeSpan period, std::function<void()> action) {
    // The timer source captures this pointer, so the scheduler outlives the subscription. Each
    // timer completes after its single run, and `Repeat` then subscribes anew, which calls
    // `Schedule` again.
    const Ptr<IScheduler> self = Share(this);
    return Erased::Subscribe(Erased::Repeat(Erased::Timer(period, self), std::nullopt),
                             [action = std::move(action)](const void*) { action(); });
}

const Ptr<IScheduler>& Schedulers::Scaled() {
    static const Ptr<IScheduler> scheduler = std::make_shared<FrameScheduler>(Timeline::Scaled);
    return scheduler;
}

const Ptr<IScheduler>& Schedulers::Real() {
    static const Ptr<IScheduler> scheduler = std::make_shared<FrameScheduler>(Timeline::Real);
    return scheduler;
}

}  // namespace Tav
