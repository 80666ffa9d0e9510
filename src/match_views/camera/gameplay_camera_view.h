// The camera rig of an environment scene, and where its author wants it to stand.
#pragma once

#include "engine/graphics/camera.h"
#include "engine/resources/asset.h"
#include "engine/scene/transform.h"
#include "match/runtime/gameplay_scene_loader.h"

namespace Tav::Kel {

/// Input takes the screen's right and up for +x and +z, so the x of every position and offset stays 0.
class CameraSettings : public Asset {
public:
    // The fixed view of the whole arena.
    Vector3 LookAtPosition;
    Vector3 LookAtTarget;
    Vector3 LookAtOffset;            ///< Added to both.
    float LookAtFixedSize_16_9 = 0;  ///< The visible width on narrow screens.
    float LookAtFixedSize_4_3 = 0;   ///< Half the visible height on wider ones.

    // The view that follows the own unit.
    Vector3 FollowPosition;     ///< From the point looked at to the rig, before the tilt.
    Vector3 FollowOffset;       ///< From the unit to the point looked at; added to the rig a second time.
    float FollowAngle = 0;      ///< Degrees about x.
    float FollowFixedSize = 0;  ///< The visible width.
};

/// The rig is this node. The main camera is on a node below it, where the shake can move it.
class GameplayCameraView final : public Component, public IGameplayCameraView {
public:
    Handle<Camera> cameraMain() const override { return cameraMain_; }
    /// May be empty.
    Handle<Camera> cameraBack() const { return cameraBack_; }
    const Ptr<CameraSettings>& settings() const { return settings_; }

    float orthoSize() const { return cameraMain_->orthographicSize; }
    void SetOrthoSize(float size) { cameraMain_->orthographicSize = size; }
    float fieldOfView() const { return cameraMain_->fieldOfView; }
    void SetFieldOfView(float degrees) { cameraMain_->fieldOfView = degrees; }
    Vector3 position() const { return transform().position(); }
    void SetPosition(Vector3 position) { transform().SetPosition(position); }
    void LookAt(Vector3 point) { transform().LookAt(point); }

    /// Makes the glow camera when it is first wanted, if there is a template for one.
    void SetTutorialGlow(bool value);

    static void Register(TypeRegistry& types);

private:
    Handle<Camera> cameraMain_;
    Handle<Camera> cameraBack_;
    Handle<Camera> cameraTutorialGlowTemplate_;
    Ptr<CameraSettings> settings_;
    Handle<Camera> cameraTutorialGlow_;
};

/// The rig of a match's environment scene. Throws if it has none.
GameplayCameraView& CameraViewOf(const GameplaySceneHandler& sceneHandler);

}  // namespace Tav::Kel
