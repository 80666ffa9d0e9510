// The parts of a level scene that act during a match, and the root of its geometry.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_event.h"

namespace Tav {
class Animator;
class BoxCollider;
}  // namespace Tav

namespace Tav::Kel {

/// Implemented by the view of a vehicle, so that a gate knows one when it sees it.
class IVehicleView {
public:
    virtual ~IVehicleView() = default;
};

class GateInfo : public Component {
public:
    Handle<Animator> gameAnimator;
    Handle<BoxCollider> gateCollider;
    Handle<SceneNode> activationFx;
    LayerMask layerMask;
    SceneEvent onTriggerStay;  ///< Once in each frame in which a vehicle is inside the opened gate.

    void OpenGate();

private:
    void OnUpdate() override;

    bool isOpen_ = false;
};

/// Shows its content while its tag is visible. The set of visible tags outlives the scene and the match.
class LevelElement : public Component {
public:
    std::string elementTag;
    Handle<SceneNode> content;

    static void SetElementsWithTagVisible(const std::string& tag, bool visible);

private:
    void OnUpdate() override;
};

enum class TrackSurfaceType { Sand, Snow, Oil, Unknown };

class TrackSurfaceTypeSelector : public Component {
public:
    TrackSurfaceType SurfaceType = TrackSurfaceType::Sand;
};

class GeometrySceneInfo : public Component {
public:
    Handle<SceneNode> rootGeometry;

    Handle<SceneNode> GetRootGeometry() const { return rootGeometry; }
    /// Those of the active geometry, each once, in the order of first appearance.
    std::vector<TrackSurfaceType> GetSurfaceTypes() const;
};

}  // namespace Tav::Kel
