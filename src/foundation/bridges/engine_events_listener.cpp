/*
 * Keeps one listener component on a hidden node and passes its frame callbacks to the bus given
 * last, while stopping merely deactivates the node.
 */
#include "foundation/bridges/engine_events_listener.h"

namespace Tav {
namespace {

/// Tests false again once its engine has stopped.
Handle<EngineEventsListener> listener;
ApplicationSuspendSource applicationSuspend;

}  // namespace

void EngineEventsListener::StartListeningEngineEvents(Ptr<EventAggregator> instance) {
    if (!listener) {
        SceneNode& node = SceneNode::Create("EngineEventsListener");
        node.hidden = true;
        listener = &node.AddComponent<EngineEventsListener>();
        KeepAcrossScenes(node);
    }
    listener->instance_ = std::move(instance);
    listener->sceneNode().SetActive(true);
}

void EngineEventsListener::StopListeningEngineEvents() {
    if (listener) listener->sceneNode().SetActive(false);
}

void EngineEventsListener::SetApplicationSuspendSource(ApplicationSuspendSource source) {
    applicationSuspend = std::move(source);
}

void EngineEventsListener::OnStart() {
    // Read once per listener, so a source set after this point waits for the next engine's
    // listener.
    if (!applicationSuspend) return;
    suspension_ =
        applicationSuspend().Subscribe([this](bool suspending) { Send(OnSuspendingEvent{suspending}); });
}

void EngineEventsListener::OnUpdate() {
    // The local pointer keeps the bus alive even if a handler replaces `instance_`. Updates go
    // first, so what their handlers post can leave in the same frame.
    if (const Ptr<EventAggregator> bus = instance_) {
        bus->Send(UpdateEvent{});
        bus->DeliverPosted();
    }
}

}  // namespace Tav
