/*
 * Turns jumps of a number into a timed count. Source values only set the target, while a periodic
 * timer does the stepping and sends what is to be shown. Each subscriber gets its own emitter and
 * timer, and disposing the subscription ends them together.
 */
#include "meta_screens/shell_store_vehicles/currency_emitter.h"

#include "runtime/base/arithmetic.h"

namespace Tav::Kel {
namespace {

/// The state of one subscriber.
class Emitter {
public:
    Emitter(Observer<int> out, int steps) : out_(std::move(out)), steps_(steps) {}

    bool animationEnable = true;

    void SetTarget(int target) {
        // Only a different target restarts the run; a repeated one lets it continue.
        if (target != finalValue_) idx_ = 0;
        finalValue_ = target;
        if (!std::exchange(hasValue_, true)) {
            value_ = target;
            out_.OnNext(target);
        }
    }

    void Step() {
        if (!hasValue_ || !animationEnable) return;
        int shown = finalValue_;
        // From 0 to 100 in 4 steps, the ticks work out 0, 25, 50 and 75, and the next one takes
        // the branch without division and lands exactly on 100. That branch also makes 100 the
        // start of the next run. With `steps` at 0 or below it is taken at once, so nothing
        // divides by zero.
        if (idx_ < steps_) {
            shown = WrapAdd(value_, WrapMul(WrapSub(finalValue_, value_), idx_++) / steps_);
        } else {
            value_ = finalValue_;
        }
        if (std::exchange(lastValue_, shown) != shown) out_.OnNext(shown);
    }

private:
    Observer<int> out_;
    int steps_;
    int lastValue_ = 0;   ///< Of the last step.
    int value_ = 0;       ///< Where the run starts.
    int finalValue_ = 0;  ///< Where it ends.
    int idx_ = 0;
    bool hasValue_ = false;
};

}  // namespace

Observable<int> CurrencyEmmiter(const Observable<int>& source, const Observable<Unit>& enableAnimation,
                                const Observable<Unit>& disableAnimation, int steps, TimeSpan interval) {
    return Observables::Create<int>([=](const Observer<int>& out) -> Disposable {
        const auto emitter = Make<Emitter>(out, steps);
        const auto subscriptions = Make<CompositeDisposable>();
        subscriptions->Add(Schedulers::Scaled()->SchedulePeriodic(interval, [emitter] { emitter->Step(); }));
        subscriptions->Add(source.Subscribe([emitter](int target) { emitter->SetTarget(target); },
                                            [out](std::exception_ptr error) { out.OnError(error); },
                                            [out] { out.OnCompleted(); }));
        enableAnimation.Subscribe(*subscriptions, [emitter] { emitter->animationEnable = true; });
        disableAnimation.Subscribe(*subscriptions, [emitter] { emitter->animationEnable = false; });
        return subscriptions;
    });
}

}  // namespace Tav::Kel
