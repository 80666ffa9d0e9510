// Lets a displayed number count up or down to its new value.
#pragma once

#include "runtime/reactive/observable.h"

namespace Tav::Kel {

/// The first value passes at once. Each later one is approached in `steps` steps, one every `interval`, from
/// where the last finished run ended. Between `disableAnimation` and `enableAnimation` the number stands
/// still.
Observable<int> CurrencyEmmiter(const Observable<int>& source, const Observable<Unit>& enableAnimation,
                                const Observable<Unit>& disableAnimation, int steps, TimeSpan interval);

}  // namespace Tav::Kel
