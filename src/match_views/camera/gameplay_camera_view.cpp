/*
 * Makes the tutorial's glow camera on demand, finds the rig of an environment scene and registers
 * the rig with its settings. The glow camera is a copy of a template, made once below the main
 * camera and afterwards only switched on and off. CameraViewOf narrows the handler's general
 * camera view to the concrete type.
 */
#include "match_views/camera/gameplay_camera_view.h"

#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

void GameplayCameraView::SetTutorialGlow(bool value) {
    // Switching off a glow that was never on creates nothing, and switching it on again reuses the
    // first copy.
    if (value && !cameraTutorialGlow_ && cameraTutorialGlowTemplate_) {
        cameraTutorialGlow_ = &Instantiate(*cameraTutorialGlowTemplate_, &cameraMain_->sceneNode());
        // Zero offsets from the parent lay it exactly over the main camera, whatever pose the
        // template had, and it moves along when the shake moves that node.
        cameraTutorialGlow_->transform().SetLocalPosition(Vector3::zero);
        cameraTutorialGlow_->transform().SetLocalRotation(Quaternion::identity);
    }
    if (cameraTutorialGlow_) cameraTutorialGlow_->sceneNode().SetActive(value);
}

void GameplayCameraView::Register(TypeRegistry& types) {
    types.Class<CameraSettings, Asset>("CameraSettings")
        .Member<&CameraSettings::LookAtPosition>("LookAtPosition")
        .Member<&CameraSettings::LookAtTarget>("LookAtTarget")
        .Member<&CameraSettings::LookAtOffset>("LookAtOffset")
        .Member<&CameraSettings::LookAtFixedSize_16_9>("LookAtFixedSize_16_9")
        .Member<&CameraSettings::LookAtFixedSize_4_3>("LookAtFixedSize_4_3")
        .Member<&CameraSettings::FollowPosition>("FollowPosition")
        .Member<&CameraSettings::FollowOffset>("FollowOffset")
        .Member<&CameraSettings::FollowAngle>("FollowAngle")
        .Member<&CameraSettings::FollowFixedSize>("FollowFixedSize");
    types.Class<GameplayCameraView, Component>("GameplayCameraView")
        .Member<&GameplayCameraView::cameraMain_>("_cameraMain")
        .Member<&GameplayCameraView::cameraBack_>("_cameraBack")
        .Member<&GameplayCameraView::cameraTutorialGlowTemplate_>("_cameraTutorialGlowTemplate")
        .Member<&GameplayCameraView::settings_>("_settings");
}

GameplayCameraView& CameraViewOf(const GameplaySceneHandler& sceneHandler) {
    if (auto* view = As<GameplayCameraView>(sceneHandler.cameraView.get())) return *view;
    throw InvalidOperationException("The environment scene has no GameplayCameraView");
}

}  // namespace Tav::Kel
