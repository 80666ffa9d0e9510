/*
 * Reports changes of a component's enabled flag to the scene system and keeps track of its
 * routines. These are held in the extras under increasing ids; an entry is there while its routine
 * runs and is removed when the routine is stopped, so finding the id means that it is running.
 */
#include "engine/scene/component.h"

#include "engine/scene/node_events.h"
#include "engine/scene/scene_system.h"
#include "engine/system/engine_log.h"
#include "runtime/base/exceptions.h"
#include "runtime/tasks/routine.h"

namespace Tav {

Component::Component() = default;
Component::~Component() = default;

SceneNode& Component::ThrowDetached() const {
    throw NullReferenceException(fmt::format(
        "The {} {}", ShortTypeName(typeid(*this)),
        isDestroyed() ? "has been destroyed, but is still being used" : "is not attached to a node yet"));
}

void Component::SetEnabled(bool enabled) {
    // Only a real change on an attached component refreshes activity; without a node the flag is
    // merely stored.
    if (std::exchange(enabled_, enabled) != enabled && node_) {
        GetModule<SceneSystem>().RefreshActivity(*this);
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!sceneNode().activeInHierarchy()) {
        EngineLog::Error(fmt::format("A routine cannot start on {}: the node is inactive", ToString()));
        return 0;
    }
    ComponentExtras& extras = SceneSystem::ExtrasOf(*this);
    const RoutineId id = ++extras.lastRoutineId;
    // Entered before the first step runs, so that this step can already find or stop its own id.
    extras.routines[id] = nullptr;
    Disposable running = Tav::StartRoutine(std::move(routine), [this, id] { StopRoutine(id); });
    // The first step may have ended the routine or stopped it.
    if (const auto entry = extras.routines.find(id); entry != extras.routines.end()) {
        entry->second = std::move(running);
    }
    return id;
}

void Component::StopRoutine(RoutineId id) {
    if (extras_) {
        // Taken out before disposal, so a nested call with the same id finds nothing. The pointer
        // is still null while the first step runs.
        if (const auto entry = extras_->routines.extract(id); entry && entry.mapped()) {
            entry.mapped()->Dispose();
        }
    }
}

void Component::StopAllRoutines() {
    // Begins again at the first entry each time, as disposing a routine may change the map.
    while (extras_ && !extras_->routines.empty()) {
        StopRoutine(extras_->routines.begin()->first);
    }
}

bool Component::IsRoutineRunning(RoutineId id) const {
    return extras_ && extras_->routines.contains(id);
}

std::string Component::ToString() const {
    return fmt::format("{} ({})", node_ ? node_->name() : "null", ShortTypeName(typeid(*this)));
}

}  // namespace Tav
