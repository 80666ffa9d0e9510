// The sound library's own frames and clock. Pump time is real time that stands still in the background.
#pragma once

#include <functional>

#include "engine/scene/scene.h"
#include "runtime/base/ordered_map.h"

namespace Tav {

/// Its identity is the pointer's. One whose function has been emptied is dropped, and never called again.
using PumpAction = Ptr<std::function<void()>>;

/// Adding and removing take effect from the next firing. A handler that is added twice is kept once.
class PumpEvent {
public:
    void AddHandler(const PumpAction& handler);
    void RemoveHandler(const PumpAction& handler);
    /// A handler that throws ends the firing.
    void Fire();

private:
    OrderedSet<PumpAction> handlers_;
    OrderedSet<PumpAction> toAdd_;
    OrderedSet<PumpAction> toRemove_;
};

class UpdatePumpBehaviour final : public Component {
public:
    PumpEvent updateEvent;
    /// Fires when the first scene, to which the others are added, has been replaced.
    PumpEvent levelLoadedEvent;

    /// Seconds.
    float realGameTime() const;

private:
    void OnAwake() override { firstScene_ = Scenes::loaded().front(); }
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;

    double timeDifference_ = 0;  ///< Spent in the background so far.
    std::optional<double> pauseStartedTime_;
    Ptr<Scene> firstScene_;
};

namespace UpdatePump {
/// Made on first use.
UpdatePumpBehaviour& Instance();
void Destroy();

inline float Now() {
    return Instance().realGameTime();
}
}  // namespace UpdatePump

/// A member's handler for the pump. It is never called once its owner is gone.
class PumpHandler {
public:
    explicit PumpHandler(std::function<void()> function,
                         PumpEvent UpdatePumpBehaviour::* event = &UpdatePumpBehaviour::updateEvent)
        : action_(Make<std::function<void()>>(std::move(function))), event_(event) {}
    PumpHandler(const PumpHandler&) = delete;
    PumpHandler& operator=(const PumpHandler&) = delete;
    ~PumpHandler() { *action_ = nullptr; }

    void Register() { (UpdatePump::Instance().*event_).AddHandler(action_); }
    void Unregister();

private:
    PumpAction action_;
    PumpEvent UpdatePumpBehaviour::* event_;
};

/// One callback that waits in pump time. The pump owns it meanwhile, and so whatever it has captured.
class ScheduledAction {
public:
    /// Replaces a pending callback. Without any time to wait, it is called at once.
    void Schedule(float time, std::function<void()> callback);
    void Cancel();

private:
    WeakPtr<std::function<void()>> pending_;
};

}  // namespace Tav
