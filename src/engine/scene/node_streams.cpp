/*
 * Feeds a node's streams when the scene system changes its activity or destroys it, and ties
 * subscriptions to a node or component so that they end with it.
 */
#include "engine/scene/node_streams.h"

#include "engine/scene/node_events.h"
#include "engine/scene/scene_system.h"
#include "engine/system/guarded.h"

namespace Tav {

void NodeEvents::AnnounceActivity(bool isActive) {
    // The new state is stored before anyone is told, so a subscriber that switches the node again
    // is compared with the value just announced.
    if (std::exchange(wasActive, isActive) != isActive) {
        Guarded([&] { (isActive ? enabled : disabled).OnNext(); });
    }
}

void NodeEvents::AnnounceDestruction() {
    Guarded([&] { destroyed.OnNext(); });
    // Completion follows the last value, and the node's own subscriptions are disposed after both,
    // so that they still receive them.
    for (const Subject<>* stream : {&enabled, &disabled, &destroyed}) {
        Guarded([&] { stream->OnCompleted(); });
    }
    Guarded([&] { disposables.Dispose(); });
}

Observable<Unit> WhenEnabled(SceneNode& node) {
    return node.events().enabled;
}

Observable<Unit> WhenDisabled(SceneNode& node) {
    return node.events().disabled;
}

Observable<Unit> WhenDestroyed(SceneNode& node) {
    return node.events().destroyed;
}

void AddTo(Disposable disposable, SceneNode& node) {
    if (node.isDestroyed()) {
        Require(disposable).Dispose();
    } else {
        node.events().disposables.Add(std::move(disposable));
    }
}

void AddTo(Disposable disposable, Component& component) {
    if (component.isDestroyed()) {
        Require(disposable).Dispose();
    } else {
        SceneSystem::ExtrasOf(component).disposables.Add(std::move(disposable));
    }
}

}  // namespace Tav
