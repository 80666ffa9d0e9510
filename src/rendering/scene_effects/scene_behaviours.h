// Components that each do one small thing for the scene or template that carries them.
#pragma once

#include "engine/graphics/mesh.h"
#include "engine/scene/component.h"
#include "runtime/base/ordered_map.h"

namespace Tav {

class AudioMixerSnapshot;
class TrailRenderer;
class TypeRegistry;

/// When it starts, it gives the renderers beside it a smoothly shaded copy of their mesh, and deactivates its
/// node.
class PrepareMesh : public Component {
public:
    /// Vertices in one place share the mean of their normals. Colours, tangents and further uv sets are
    /// dropped. It compares all pairs of vertices, so it is for small meshes.
    static Ptr<Mesh> WeldNormals(const Mesh& source);

private:
    void OnStart() override;
};

/// Keeps the renderers below some nodes on another layer while it is enabled.
class ChangeObjectLayerOnEnable : public Component {
public:
    int NewLayer = 0;
    std::vector<Handle<SceneNode>> TargetObjects;

    void AddLayerObject(SceneNode& node);
    /// Puts its renderers back on their own layers.
    void RemoveLayerObject(SceneNode& node);

private:
    void OnEnable() override;
    void OnDisable() override;

    OrderedMap<Handle<SceneNode>, int> ownLayers_;
    bool isInitialized_ = false;
};

/// Clears a trail when it is disabled, so that a pooled object draws no line from where it last was.
class TrailRendererRespawn : public Component {
public:
    Handle<TrailRenderer> Renderer;

private:
    void OnDisable() override;
};

/// Holds the mixer in one snapshot from its awakening until it is destroyed.
class PauseMenuAudioeffectController : public Component {
public:
    Ptr<AudioMixerSnapshot> snapshotPauseMenuActive;
    Ptr<AudioMixerSnapshot> snapshotPauseMenuInactive;
    float transitionTime = 0.2f;

private:
    void OnAwake() override;
    void OnDestroy() override;
};

/// Starts the clip player beside it part of the way in.
class AnimationRandomeFrame : public Component {
public:
    float startTime = 0;  ///< A fraction of the clip.

private:
    void OnAwake() override;
};

/// Marks a wheel for authors. It does nothing, like the two below.
class WheelDummy : public Component {
public:
    float size = 1;
};

class PEDestoryTimed : public Component {};
class TestCompression : public Component {};

void RegisterSceneBehaviours(TypeRegistry& types);

}  // namespace Tav
