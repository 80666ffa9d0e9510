// What only some nodes and components need, and so is made on first use. For the engine's own use.
#pragma once

#include <map>

#include "engine/scene/component.h"
#include "runtime/base/disposable.h"
#include "runtime/reactive/subject.h"

namespace Tav {

struct NodeEvents {
    explicit NodeEvents(bool isActive) : wasActive(isActive) {}

    /// Fires only if the activity differs from what was last announced.
    void AnnounceActivity(bool isActive);
    void AnnounceDestruction();

    bool wasActive;
    Subject<> enabled;
    Subject<> disabled;
    Subject<> destroyed;
    CompositeDisposable disposables;
};

struct ComponentExtras {
    /// The running routines. An entry is null during its routine's first step.
    std::map<RoutineId, Disposable> routines;
    RoutineId lastRoutineId = 0;
    CompositeDisposable disposables;
};

}  // namespace Tav
