/*
 * Tests at every update whether mouse button 0 went up or some touch ended, so several releases in
 * one frame still give one value.
 */
#include "rules/client/observable_extensions.h"

#include <algorithm>

#include "engine/input/input.h"

namespace Tav::Kel {

Observable<Unit> OnTap() {
    const auto wasReleased = [] {
        const auto hasEnded = [](const Touch& touch) { return touch.phase == TouchPhase::Ended; };
        return Input::GetMouseButtonUp(0) || std::ranges::any_of(Input::touches(), hasEnded);
    };
    return Observables::EveryUpdate().Where(wasReleased).AsUnitObservable();
}

}  // namespace Tav::Kel
