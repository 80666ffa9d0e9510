/*
 * Lets a finger spin a previewed model and brings it back to its front view. While a drag lasts,
 * its pixels become a turning speed; on release, a routine either coasts on at that speed and then
 * snaps home, or waits and snaps home directly. The state gates the calls, and one serial slot
 * holds the running routine.
 */
#include "rendering/model_viewer/model_uis.h"

#include "engine/animation/animator.h"
#include "engine/scene/transform.h"
#include "engine/system/time.h"
#include "rendering/model_viewer/model_renderer.h"
#include "runtime/tasks/routine.h"

namespace Tav {
namespace {

// Speeds are degrees a second, and times are seconds.
constexpr float kSpeedPerPixel = 25;
// Reached by a drag of 24 pixels in one call at a screen scale of 1, since 24 * 25 = 600.
constexpr float kMaxSpeed = 600;
constexpr float kRestSpeed = 0.2f;
constexpr float kDamping = 2;
constexpr float kFlickTime = 0.25f;
constexpr float kSnapDelayAfterDrag = 1.3f;
constexpr float kSnapDelayAfterCoasting = 0.7f;
constexpr float kSnapRate = 0.1f;

}  // namespace

AnimatedModelUI::AnimatedModelUI(SceneNode& model, Ptr<IModelRenderer> renderer)
    : animator_(model.GetComponentInChildren<Animator>()), renderer_(AddTo(std::move(renderer), *this)) {}

void AnimatedModelUI::Trigger(const char* name) {
    if (animator_) animator_->SetTrigger(name);
}

VehicleModelUi::VehicleModelUi(SceneNode& model, Ptr<IModelRenderer> renderer)
    : AnimatedModelUI(model, std::move(renderer)),
      model_(&model),
      routine_(AddTo(Make<SerialDisposable>(), *this)) {}

void VehicleModelUi::StartDrag() {
    // Stops a coast or snap still under way, which would otherwise turn the model against the drag
    // and set the state to Idle in the middle of it.
    routine_->Set(nullptr);
    state_ = RotateModelState::Dragging;
}

void VehicleModelUi::Drag(float angle) {
    if (state_ != RotateModelState::Dragging) return;
    rotateSpeed_ = Mathf::Clamp(angle * kSpeedPerPixel / PreviewScreenScale(1), -kMaxSpeed, kMaxSpeed);
    timeDrag_ = Time::time();
    Turn(rotateSpeed_);
}

void VehicleModelUi::StopDrag() {
    if (state_ != RotateModelState::Dragging) return;
    // A finger that has not moved for over a quarter of a second means the model was placed, not
    // flicked.
    const bool hadRested = Time::time() - timeDrag_ > kFlickTime;
    state_ = hadRested ? RotateModelState::Shaping : RotateModelState::Rotating;
    routine_->Set(StartRoutine(hadRested ? SnapToFront(kSnapDelayAfterDrag) : Coast(rotateSpeed_)));
}

void VehicleModelUi::Turn(float speed) {
    if (!model_) return;
    Transform& pose = model_->transform();
    // Multiplied from the left, so the turn is about the parent's vertical axis even if the model
    // is tilted.
    pose.SetLocalRotation(Quaternion::AngleAxis(-speed * Time::deltaTime(), Vector3::up) *
                          pose.localRotation());
}

Routine VehicleModelUi::Coast(float speed) {
    const float sign = Mathf::Sign(speed);
    speed = std::abs(speed);
    do {
        co_yield WaitFrame{};
        // The loss is proportional, but at least 1 a frame so that the loop ends. At 60 frames a
        // second, 600 drops to 580, and below 30 the minimum takes over.
        speed -= std::max(speed * kDamping * Time::deltaTime(), 1.0f);
        Turn(sign * speed);
    } while (speed > kRestSpeed);
    co_yield SnapToFront(kSnapDelayAfterCoasting);
}

Routine VehicleModelUi::SnapToFront(float delay) {
    co_yield WaitForSeconds{delay};
    // Each frame blends on from the last, so the model is home long before the weight reaches 1.
    for (float weight = 0; weight < 1;) {
        co_yield WaitFrame{};
        if (!model_) break;
        weight += Time::deltaTime() * kSnapRate;
        Transform& pose = model_->transform();
        pose.SetLocalRotation(Quaternion::Lerp(pose.localRotation(), Quaternion::identity, weight));
    }
    // Reached about 10 seconds after the delay, or at once if the model is gone.
    state_ = RotateModelState::Idle;
}

}  // namespace Tav
