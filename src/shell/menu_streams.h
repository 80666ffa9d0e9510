// What the menus share for combining conditions, counting down and reading named constants.
#pragma once

#include "content/fwd.h"
#include "runtime/reactive/observable.h"

namespace Tav::Kel {

Observable<bool> Not(const Observable<bool>& condition);

// Silent until both inputs have emitted; then one value for each emission of either, repeats included.
Observable<bool> And(const Observable<bool>& condition, const Observable<bool>& otherCondition);
Observable<bool> Or(const Observable<bool>& condition, const Observable<bool>& otherCondition);

/// The values of `condition` while `predicate` accepts the latest of `otherCondition`. The last value is
/// passed on again each time `otherCondition` emits one that is accepted.
template <class T, class U, class Predicate>
Observable<T> Where(const Observable<T>& condition, const Observable<U>& otherCondition,
                    Predicate predicate) {
    return condition
        .CombineLatest(otherCondition, [](const T& value, const U& other) { return std::pair(value, other); })
        .Where([predicate](const std::pair<T, U>& latest) { return predicate(latest.second); })
        .Select([](const std::pair<T, U>& latest) { return latest.first; });
}

template <class T>
Observable<T> Where(const Observable<T>& condition, const Observable<bool>& otherCondition) {
    return Where(condition, otherCondition, [](bool holds) { return holds; });
}

namespace TimerUtility {

/// -1 at once, then the ticks that all countdowns share, so that they change in the same frame.
Observable<int64_t> EverySecond();

}  // namespace TimerUtility

// The default stands in for an empty value; one that is no number throws.
float AsFloat(const CommonRef& commonRef, float defaultValue);
int32_t AsInt(const CommonRef& commonRef, int32_t defaultValue);

}  // namespace Tav::Kel
