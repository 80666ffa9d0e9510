/*
 * Drives the library's per-frame callbacks and its clock from one component, on a node that
 * outlives scene changes. Handlers enter and leave an event through waiting sets that Fire merges
 * before it calls anything, so a handler may add or remove others while it runs. PumpHandler and
 * ScheduledAction end a callback by emptying its function, which works even in the middle of a
 * firing.
 */
#include "services/sound/internals/update_pump.h"

#include "engine/system/time.h"

namespace Tav {
namespace {

/// Tests false again once its engine has stopped.
Handle<UpdatePumpBehaviour> pump;

}  // namespace

// The latest request wins: each of the two methods withdraws the opposite one, so a handler never
// waits in both sets.
void PumpEvent::AddHandler(const PumpAction& handler) {
    toAdd_.insert(handler);
    toRemove_.erase(handler);
}

void PumpEvent::RemoveHandler(const PumpAction& handler) {
    toRemove_.insert(handler);
    toAdd_.erase(handler);
}

void PumpEvent::Fire() {
    handlers_.insert(toAdd_.begin(), toAdd_.end());
    toAdd_.clear();
    for (auto handler = handlers_.begin(); handler != handlers_.end();) {
        // Runs after the merge, so an action that was cancelled before its first firing is dropped
        // uncalled.
        const bool isGone = !**handler || toRemove_.contains(*handler);
        handler = isGone ? handlers_.erase(handler) : std::next(handler);
    }
    // Cleared before the calls, so that removals made during them are kept for the next firing.
    toRemove_.clear();

    for (const PumpAction& handler : handlers_) {
        // A copy, because the call may empty the original.
        if (const std::function<void()> function = *handler) function();
    }
}

// Paused at 100 and resumed at 130, the clock shows 100 throughout the pause and 105 at 135.
float UpdatePumpBehaviour::realGameTime() const {
    return static_cast<float>(pauseStartedTime_.value_or(Time::realtimeSinceStartup()) - timeDifference_);
}

void UpdatePumpBehaviour::OnUpdate() {
    if (!firstScene_->isLoaded() && firstScene_->rootNodes().empty()) {
        firstScene_ = Scenes::loaded().front();
        levelLoadedEvent.Fire();
    }
    updateEvent.Fire();
}

void UpdatePumpBehaviour::OnApplicationPause(bool paused) {
    const double now = Time::realtimeSinceStartup();
    // Adds nothing when a pause begins, as no start is stored yet. A repeated pause only moves the
    // time so far into the difference, and the clock stays put.
    timeDifference_ += now - pauseStartedTime_.value_or(now);
    pauseStartedTime_ = paused ? std::optional(now) : std::nullopt;
}

UpdatePumpBehaviour& UpdatePump::Instance() {
    if (!pump) {
        SceneNode& node = SceneNode::Create("ZZZ_MessagePump");
        KeepAcrossScenes(node);
        pump = &node.AddComponent<UpdatePumpBehaviour>();
    }
    return *pump;
}

void UpdatePump::Destroy() {
    if (pump) DestroyImmediate(&pump->sceneNode());
    pump = nullptr;
}

// Tests the pump directly, because Instance() would create one just to remove a handler from it.
void PumpHandler::Unregister() {
    if (pump) ((*pump).*event_).RemoveHandler(action_);
}

void ScheduledAction::Schedule(float time, std::function<void()> callback) {
    Cancel();
    if (time <= 0) {
        callback();
        return;
    }
    // The function holds a bare pointer to itself; an owning one would form a cycle and keep it
    // alive.
    const PumpAction action = Make<std::function<void()>>();
    *action = [own = action.get(), targetTime = UpdatePump::Now() + time, callback = std::move(callback)] {
        // With the clock at 10 and a time of 2.5, the first frame at or after 12.5 passes.
        if (UpdatePump::Now() < targetTime) return;
        *own = nullptr;
        // The action is already empty here, so a callback that throws is not called again. Its
        // captures survive in the copy that Fire runs.
        callback();
    };
    UpdatePump::Instance().updateEvent.AddHandler(action);
    pending_ = action;
}

void ScheduledAction::Cancel() {
    if (const PumpAction action = pending_.lock()) *action = nullptr;
}

}  // namespace Tav
