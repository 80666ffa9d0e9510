// The one per-frame stream of a match's views. Within a frame, every subscriber of a phase has run before the
// first of the next: the camera sees units that have moved, and the HUD sees both.
#pragma once

#include "runtime/reactive/observable.h"

namespace Tav::Kel::ViewLifecycle {

enum class Phase { View, Camera, HUD, Cheats };

/// Fires once a frame.
Observable<Phase> EveryUpdate(Phase phase);

}  // namespace Tav::Kel::ViewLifecycle
