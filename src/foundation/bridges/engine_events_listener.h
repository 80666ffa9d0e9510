// Feeds the engine's frames and the application's pause and focus to an event bus, and sends what was posted
// to it.
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "foundation/events/event_aggregator.h"
#include "runtime/base/disposable.h"
#include "runtime/reactive/observable.h"

namespace Tav {

struct UpdateEvent {};
struct LateUpdateEvent {};

struct OnPauseEvent {
    bool paused = false;
};

struct OnFocusEvent {
    bool HasFocus = false;
};

struct OnSuspendingEvent {
    bool Suspending = false;
};

/// The platform's notice that the application goes to the background (true) or returns (false).
using ApplicationSuspendSource = std::function<Observable<bool>()>;

/// There is one listener, on a hidden node that lasts across scenes, and it serves one bus at a time.
class EngineEventsListener final : public Component {
public:
    static void StartListeningEngineEvents(Ptr<EventAggregator> instance);
    /// No frame steps run until the next start, and posted messages wait.
    static void StopListeningEngineEvents();
    /// The composition names the platform's notice, which the listener subscribes to when it starts.
    /// Without one no suspension is sent.
    static void SetApplicationSuspendSource(ApplicationSuspendSource source);

private:
    void OnStart() override;
    void OnDestroy() override { suspension_ = nullptr; }
    void OnUpdate() override;
    void OnLateUpdate() override { Send(LateUpdateEvent{}); }
    void OnApplicationPause(bool paused) override { Send(OnPauseEvent{paused}); }
    void OnApplicationFocus(bool focused) override { Send(OnFocusEvent{focused}); }

    template <class T>
    void Send(T message) const {
        if (const Ptr<EventAggregator> bus = instance_) bus->Send(message);
    }

    Ptr<EventAggregator> instance_;
    Disposable suspension_;
};

}  // namespace Tav
