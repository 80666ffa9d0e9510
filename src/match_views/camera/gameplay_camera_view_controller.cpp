/*
 * Computes the pose and the orthographic size of the camera rig from the world, the screen and the
 * player's setting. UpdateCamera runs once in the constructor and then in the camera phase of
 * every update, and picks one of the two views. The choice is made afresh each time, so a changed
 * setting or a revival takes effect at the next update, without a blend. The shake is separate: an
 * animator plays it on the main camera's node below the rig.
 */
#include "match_views/camera/gameplay_camera_view_controller.h"

#include "engine/animation/animator.h"
#include "engine/resources/resources.h"
#include "engine/system/screen.h"
#include "foundation/math/conversions.h"
#include "match_views/camera/gameplay_camera_view.h"
#include "match_views/view_lifecycle.h"
#include "shell/persistent_settings.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

constexpr int32_t followsDeadUnitMS = 3000;
/// Between 9:16 and 3:4.
constexpr float widestNarrowAspect = 0.6625f;
/// How far beyond its target the fixed view looks.
constexpr float fixedViewLead = 3;

// The orthographic size is half the visible height. A width of 10 at aspect 0.5 gives 10 / 1 = 10:
// a height of 20 and, times 0.5, the width of 10.
float OrthoSizeForWidth(float visibleWidth, float aspect) {
    return visibleWidth / (2 * aspect);
}

}  // namespace

GameplayCameraViewController::GameplayCameraViewController(ReadOnlyWorldProperty world,
                                                           GameplayCameraView& gameplayCameraView,
                                                           Ptr<PersistentSettings> persistentSettings)
    : world_(std::move(world)),
      view_(&gameplayCameraView),
      persistentSettings_(std::move(persistentSettings)) {
    // A scene that stays loaded serves several matches.
    cameraAnimator_ = &view_->cameraMain()->sceneNode().GetOrAddComponent<Animator>();
    cameraAnimator_->controller = Resources::Load<AnimatorController>("VFX/Animations/CameraAnimation");
    // Places the rig before the first update comes, so the world property must already hold a
    // world.
    UpdateCamera();
    ViewLifecycle::EveryUpdate(ViewLifecycle::Phase::Camera).Subscribe(*this, [this] { UpdateCamera(); });
}

void GameplayCameraViewController::ShakeCamera() {
    cameraAnimator_->SetTrigger("shake");
}

void GameplayCameraViewController::UpdateCamera() {
    const World& world = *world_.Value();
    const Player& own = world.self();
    const float side = own.state().teamIndex == 0 ? 1 : -1;
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    // Strictly more than the limit: a unit that died at 10000 is still followed at 13000 and no
    // longer at 13001.
    const bool isLongDead = own.simulatedActivity() == PlayerActivity::IsDead &&
                            world.timestampSimMS() - own.state().timestampDeadMS > followsDeadUnitMS;
    if (!persistentSettings_->cameraFollows.Value() || isLongDead) {
        ShowArena(side, aspect);
    } else {
        Follow(ToEngine(own.state().position), side, aspect);
    }
}

void GameplayCameraViewController::ShowArena(float side, float aspect) {
    const CameraSettings& settings = Require(view_->settings());
    // Mirrors z only: with side -1 a position of (0, 20, -10) becomes (0, 20, 10). The offset is
    // added unmirrored.
    view_->SetPosition(Vector3::Scale(settings.LookAtPosition, {1, 1, side}) + settings.LookAtOffset);
    view_->LookAt(settings.LookAtTarget + settings.LookAtOffset + Vector3(0, 0, fixedViewLead * side));
    // At aspect 0.5625 a width of 18 gives size 16; at 0.75 the second setting is used as it is.
    view_->SetOrthoSize(aspect <= widestNarrowAspect
                            ? OrthoSizeForWidth(settings.LookAtFixedSize_16_9, aspect)
                            : settings.LookAtFixedSize_4_3);
}

void GameplayCameraViewController::Follow(Vector3 unitPosition, float side, float aspect) {
    const CameraSettings& settings = Require(view_->settings());
    const Vector3 toRig =
        Quaternion::AngleAxis(settings.FollowAngle, Vector3::right) * settings.FollowPosition;
    const Vector3 target = unitPosition + settings.FollowOffset;
    view_->SetPosition(target + toRig * side + settings.FollowOffset);
    // Comes after the position, since the rotation is worked out from where the rig stands.
    view_->LookAt(target);
    view_->SetOrthoSize(OrthoSizeForWidth(settings.FollowFixedSize, aspect));
}

}  // namespace Tav::Kel
