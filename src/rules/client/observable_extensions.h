// Stream operators that the view models share: repeating a value on a timer, and owning one object per value.
#pragma once

#include "runtime/reactive/observable.h"

namespace Tav::Kel {

/// Once both have emitted, every value of either stream repeats the latest value of `source`.
template <class T, class Tick>
Observable<T> Poll(const Observable<T>& source, const Observable<Tick>& interval) {
    return interval.CombineLatest(source, [](const Tick&, const T& value) { return value; });
}

/// Passes each value at once, and repeats the latest every `period` (of game time by default).
template <class T>
Observable<T> Poll(const Observable<T>& source, TimeSpan period, Ptr<IScheduler> scheduler = {}) {
    return Poll(source, Observables::Interval(period, std::move(scheduler)).StartWith(-1));
}

/// Maps each value to a disposable (which may be null) and passes that on. The one before is disposed before
/// the next is made, and the last when the subscriber leaves.
template <class T, class F>
auto SwitchDisposable(const Observable<T>& source, F valueSelector) {
    using Result = std::decay_t<std::invoke_result_t<F&, const T&>>;
    const auto own = [valueSelector = std::move(valueSelector)](const T& value) {
        return Observables::Create<Result>([valueSelector, value](const Observer<Result>& out) -> Disposable {
            const Result result = valueSelector(value);
            out.OnNext(result);
            return MakeDisposable([result] {
                if (result) result->Dispose();
            });
        });
    };
    return source.Select(own).Switch();
}

/// Keeps the disposable that `selector` made for the latest value, until the result is disposed.
template <class T, class F>
[[nodiscard]] Disposable ToSerialDisposable(const Observable<T>& source, F selector) {
    const auto current = Make<SerialDisposable>();
    const Disposable subscription =
        source.Subscribe([current, selector = std::move(selector)](const T& value) {
            current->Set(nullptr);
            current->Set(selector(value));
        });
    return MakeDisposable([subscription, current] {
        subscription->Dispose();
        current->Dispose();
    });
}

/// One value in each frame in which the mouse button or a touch was released.
Observable<Unit> OnTap();

}  // namespace Tav::Kel
