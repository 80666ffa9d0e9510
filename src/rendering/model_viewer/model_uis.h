// What a screen does with a previewed model. Each owns its renderer. A model without an animator ignores the
// triggers.
#pragma once

#include "engine/scene/handle.h"
#include "rendering/model_viewer/model_ui.h"

namespace Tav {

// Binds a previewed model to what a screen may do with it: the base class owns the renderer and
// passes named triggers to the animator, one subclass adds turning by drag, and the other maps
// chest operations to triggers.
class Animator;
class Routine;
class SceneNode;

// StartDrag leads to Dragging. StopDrag leads to Rotating after a flick or to Shaping after a
// rest, and both end in Idle once the snap is over.
enum class RotateModelState { Idle = 0, Dragging = 1, Rotating = 2, Shaping = 3 };

class AnimatedModelUI : public WithCompositeDisposable, public virtual IModelUI {
public:
    AnimatedModelUI(SceneNode& model, Ptr<IModelRenderer> renderer);

    const Ptr<IModelRenderer>& modelRenderer() const override { return renderer_; }

protected:
    // The name must match a trigger of the model's animator.
    void Trigger(const char* name);

private:
    Handle<Animator> animator_;
    Ptr<IModelRenderer> renderer_;
};

class VehicleModelUi : public AnimatedModelUI, public IVehicleModelUI {
public:
    VehicleModelUi(SceneNode& model, Ptr<IModelRenderer> renderer);

    void StartDrag() override;
    void StopDrag() override;
    void Drag(float angle) override;
    void StartAppearance() override { Trigger("appearance"); }

    RotateModelState rotateState() const { return state_; }

private:
    /// For one frame, at that many degrees a second.
    void Turn(float speed);
    // Ends by running SnapToFront, with the state still Rotating.
    Routine Coast(float speed);
    Routine SnapToFront(float delay);

    Handle<SceneNode> model_;
    RotateModelState state_ = RotateModelState::Idle;
    // When Drag last ran, which tells a flick from a rest.
    float timeDrag_ = 0;
    // Signed and clamped by Drag; a flick hands it to Coast.
    float rotateSpeed_ = 0;
    // Holds one routine at a time; setting another disposes the one before.
    Ptr<SerialDisposable> routine_;
};

class ChestModelUI : public AnimatedModelUI, public IChestModelUI {
public:
    using AnimatedModelUI::AnimatedModelUI;

    void StartIdle() override { Trigger("idle"); }
    void StartIdlePopup() override { Trigger("idlePopup"); }
    void StartLocked() override { Trigger("locked"); }
    void StartReadyToOpen() override { Trigger("readyToOpen"); }
    void StartUnlocking() override { Trigger("unlocking"); }
    void DoAddingNew() override { Trigger("addingNew"); }
    void StartOpening() override { Trigger("opening"); }
    void DoSharing() override { Trigger("sharing"); }
    void StartOpened() override { Trigger("opened"); }
};

}  // namespace Tav
