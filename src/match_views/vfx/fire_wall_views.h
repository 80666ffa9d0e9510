// The views of a wall of fire and of the ground before it. Their owner sets their time; no arena has one.
#pragma once

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/scene/transform.h"

namespace Tav::Kel {

/// What both views offer.
class FireWallPart : public Component {
public:
    Vector3 position() const { return transform().position(); }
    void SetPosition(Vector3 value) { transform().SetPosition(value); }
    Vector3 forward() const { return transform().forward(); }
    void SetForward(Vector3 value) { transform().SetForward(value); }
    bool active() const { return sceneNode().activeSelf(); }
    void SetActive(bool value) { sceneNode().SetActive(value); }

    /// Destroys the node.
    void Dispose();
};

class FireWallView final : public FireWallPart {
public:
    Handle<Animation> fireAnim;  ///< Its default clip is "anim_fire_wall", and stands still.

    /// Normalised.
    float time() const { return wallState().normalizedTime(); }
    void SetTime(float value) { wallState().SetNormalizedTime(value); }

private:
    void OnStart() override;
    AnimationState& wallState() const;
};

class FireWallPlaneView final : public FireWallPart {
public:
    Handle<SceneNode> normalObject;
    Handle<SceneNode> highlightedObject;
    Handle<Animator> AlphaAnimator;

    /// Plays the state "idle" from that normalised time.
    void SetTime(float value) { AlphaAnimator->Play("idle", 0, value); }
    bool highlighted() const { return highlightedObject->activeSelf(); }
    void SetHighlighted(bool value);

private:
    void OnStart() override { SetTime(0); }
};

using IFireWallView = FireWallView;
using IFireWallPlaneView = FireWallPlaneView;
using IFireWallViewFactory = std::function<IFireWallView&()>;
using IFireWallPlaneViewFactory = std::function<IFireWallPlaneView&()>;

void RegisterFireWallViews(TypeRegistry& types);

}  // namespace Tav::Kel
