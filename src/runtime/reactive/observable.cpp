/*
 * Makes the streams driven by frames and time, by putting typed handles around erased sources.
 * Nothing is scheduled here until someone subscribes.
 */
#include "runtime/reactive/observable.h"

#include "runtime/reactive/frame_clock.h"

namespace Tav::Observables {
namespace {

Observable<int64_t> Every(ClockPhase phase) {
    // The default job waits one frame and has no period, so it ticks in each frame from the next
    // one on.
    return Observable<int64_t>(Erased::OnFrameClock({.phase = phase, .repeats = true}));
}

}  // namespace

Observable<int64_t> EveryUpdate() {
    return Every(ClockPhase::EveryFrame);
}

Observable<int64_t> EveryLateUpdate() {
    return Every(ClockPhase::LateUpdate);
}

Observable<int64_t> EveryEndOfFrame() {
    return Every(ClockPhase::EndOfFrame);
}

Observable<int64_t> Timer(TimeSpan dueTime, Ptr<IScheduler> scheduler) {
    return Observable<int64_t>(Erased::Timer(dueTime, std::move(scheduler)));
}

Observable<int64_t> Timer(TimeSpan dueTime, TimeSpan period, Ptr<IScheduler> scheduler) {
    return Observable<int64_t>(Erased::Timer(dueTime, period, std::move(scheduler)));
}

Observable<int64_t> Interval(TimeSpan period, Ptr<IScheduler> scheduler) {
    // The period is also the due time, so no tick comes at once.
    return Timer(period, period, std::move(scheduler));
}

Observable<Unit> NextFrame() {
    return Observable<Unit>(Erased::AsUnit(Erased::AfterFrames(1)));
}

}  // namespace Tav::Observables
