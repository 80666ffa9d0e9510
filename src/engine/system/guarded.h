// The boundary at which the engine calls game code: what is thrown there is logged and stops nothing else.
#pragma once

#include <exception>

#include "runtime/base/exceptions.h"

namespace Tav {

template <class Action>
void Guarded(Action&& action) noexcept {
    try {
        action();
    } catch (...) {
        ReportUnhandled(std::current_exception());
    }
}

}  // namespace Tav
