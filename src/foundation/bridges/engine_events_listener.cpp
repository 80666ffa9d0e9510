#include "foundation/bridges/engine_events_listener.h"

#include "engine/system/application.h"

namespace Tav {
namespace {

/// Tests false again once its engine has stopped.
Handle<EngineEventsListener> listener;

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

void EngineEventsListener::OnStart() {
    suspension_ =
        Application::pauseChanges().Subscribe([this](bool paused) { Send(OnSuspendingEvent{paused}); });
}

void EngineEventsListener::OnUpdate() {
    if (const Ptr<EventAggregator> bus = instance_) {
        bus->Send(UpdateEvent{});
        bus->DeliverPosted();
    }
}

}  // namespace Tav
