/*
 * Builds timers and the operators that delay or thin out a stream. Each operator returns a source
 * that sets up fresh state for every subscriber, relays the input into it, and lets a second
 * stream, such as a timer or a frame signal, decide when values go on. The subscriptions belong to
 * `out`, so closing it withdraws the waiting work. Value operations are captured by reference and
 * must outlive the source.
 */
#include "runtime/reactive/frame_clock.h"
#include "runtime/reactive/operators.h"

namespace Tav::Erased {
namespace {

/// The latest value of a stream, waiting for its moment.
class Pending {
public:
    explicit Pending(const ValueOps& ops) : value_(ops) {}

    bool isWaiting() const { return isWaiting_; }

    void Hold(const void* value) {
        value_.Set(value);
        isWaiting_ = true;
    }

    void Flush(Sink& out) {
        // Cleared before delivery, so a value held by the subscriber's own handler waits for the
        // next flush.
        if (std::exchange(isWaiting_, false)) {
            // A copy, since the subscriber may cause the next value while it still reads this one.
            const Box value(value_);
            out.OnNext(value.Get());
        }
    }

private:
    Box value_;
    bool isWaiting_ = false;
};

/// Runs `action` when `signal` emits, unless `out` has closed by then.
void Upon(const SourcePtr& signal, const SinkPtr& out, std::function<void()> action) {
    // The empty completion keeps a finished signal from completing `out`; its errors still pass
    // through. The action runs on every emission, not just the first.
    Relay(signal, out, [action = std::move(action)](const void*) { action(); }, [] {});
}

IScheduler& OrScaled(const Ptr<IScheduler>& scheduler) {
    return scheduler ? *scheduler : *Schedulers::Scaled();
}

}  // namespace

SourcePtr Timer(TimeSpan dueTime, Ptr<IScheduler> scheduler) {
    return MakeSource([dueTime, scheduler](const SinkPtr& out) {
        out->Own(OrScaled(scheduler).Schedule(dueTime, [out] {
            const int64_t zero = 0;
            out->OnNext(&zero);
            out->OnCompleted();
        }));
    });
}

SourcePtr Timer(TimeSpan dueTime, TimeSpan period, Ptr<IScheduler> scheduler) {
    return MakeSource([dueTime, period, scheduler](const SinkPtr& out) {
        const auto tickFrom = [out, period, scheduler](int64_t next) {
            out->Own(OrScaled(scheduler).SchedulePeriodic(period, [out, next]() mutable {
                const int64_t tick = next++;
                out->OnNext(&tick);
            }));
        };
        // A periodic run first fires after one period, so equal times need only that. Otherwise a
        // single timer gives 0 and the periodic run counts from 1: due after 5 with period 2, the
        // ticks come at 5, 7 and 9.
        if (dueTime == period) {
            tickFrom(0);
            return;
        }
        Upon(Timer(dueTime, scheduler), out, [out, tickFrom] {
            tickFrom(1);
            const int64_t zero = 0;
            out->OnNext(&zero);
        });
    });
}

SourcePtr AfterFrames(int frames) {
    return OnFrameClock({.frames = std::max(frames, 1)});
}

SourcePtr DelayUntil(SourcePtr source, const ValueOps& ops, SourcePtr signal) {
    return MakeSource([source, &ops, signal](const SinkPtr& out) {
        const auto onNext = [out, &ops, signal](const void* value) {
            Box held(ops);
            held.Set(value);
            // The incoming pointer may not outlast this call, hence the boxed copy. Each value
            // subscribes to the signal separately, and a signal that emits twice would deliver it
            // twice.
            Upon(signal, out, [out, held] { out->OnNext(held.Get()); });
        };
        Relay(source, out, onNext, [out, signal] { Upon(signal, out, [out] { out->OnCompleted(); }); });
    });
}

SourcePtr Sample(SourcePtr source, const ValueOps& ops, SourcePtr ticks) {
    return MakeSource([source, &ops, ticks](const SinkPtr& out) {
        const auto pending = std::make_shared<Pending>(ops);
        const auto completed = std::make_shared<bool>(false);
        Relay(
            source, out, [pending](const void* value) { pending->Hold(value); },
            [completed] { *completed = true; });
        Upon(ticks, out, [out, pending, completed] {
            pending->Flush(*out);
            // Completion waits for a tick so that the last value is not lost. With 1 and 2 held
            // between ticks, only 2 is delivered; a value arriving during the flush waits for
            // another tick.
            if (*completed && !pending->isWaiting()) {
                out->OnCompleted();
            }
        });
    });
}

SourcePtr ThrottleFirst(SourcePtr source, SourcePtr reopen) {
    return MakeSource([source, reopen](const SinkPtr& out) {
        Relay(source, out, [out, reopen, isOpen = std::make_shared<bool>(true)](const void* value) {
            // Closed before subscribing to `reopen`, so a signal that fires at once still reopens
            // it, and before delivery, so values caused by the subscriber are normally dropped.
            if (std::exchange(*isOpen, false)) {
                Upon(reopen, out, [isOpen] { *isOpen = true; });
                out->OnNext(value);
            }
        });
    });
}

SourcePtr ThrottleToEndOfFrame(SourcePtr source, const ValueOps& ops) {
    const SourcePtr endOfFrame = OnFrameClock({.phase = ClockPhase::EndOfFrame, .frames = 0});
    return MakeSource([source, &ops, endOfFrame](const SinkPtr& out) {
        const auto pending = std::make_shared<Pending>(ops);
        const auto onNext = [out, pending, endOfFrame](const void* value) {
            // Only the first value of a batch subscribes to the end of the frame; later ones just
            // replace what is held.
            if (!pending->isWaiting()) {
                Upon(endOfFrame, out, [out, pending] { pending->Flush(*out); });
            }
            pending->Hold(value);
        };
        Relay(source, out, onNext, [out, pending] {
            // Completion does not wait for the frame to end: the held value goes out now, ahead of
            // it.
            pending->Flush(*out);
            out->OnCompleted();
        });
    });
}

}  // namespace Tav::Erased
