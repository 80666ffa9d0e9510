/*
 * Independent components that do their work in lifecycle callbacks: welding a mesh's normals,
 * moving nodes to another layer and back, clearing a trail, and starting an audio transition or a
 * clip. Only the layer component keeps state between calls, a map from each node to its own layer,
 * which is filled before that layer is changed.
 */
#include "rendering/scene_effects/scene_behaviours.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_mixer.h"
#include "engine/graphics/line_renderer.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

Ptr<Mesh> PrepareMesh::WeldNormals(const Mesh& source) {
    const MeshData& original = source.data();
    MeshData welded = original;
    welded.tangents.clear();
    welded.colors.clear();
    welded.uv = {original.uv[0]};

    // The normals set how far both loops run, so a mesh without normals comes back without them.
    std::vector<bool> isGrouped(original.normals.size());
    for (size_t first = 0; first < isGrouped.size(); ++first) {
        if (isGrouped[first]) continue;
        std::vector<size_t> group;
        Vector3 sum;
        for (size_t other = 0; other < isGrouped.size(); ++other) {
            if (!Vector3::Approximately(original.vertices.at(first), original.vertices.at(other))) continue;
            group.push_back(other);
            isGrouped[other] = true;
            // Summed from the original normals, not from those already written. At a cube corner,
            // +X, +Y and +Z add up to (1, 1, 1), and all three vertices get about (0.58, 0.58,
            // 0.58).
            sum += original.normals[other];
        }
        for (const size_t vertex : group) welded.normals[vertex] = sum.normalized();
    }
    return Make<Mesh>(std::move(welded));
}

void PrepareMesh::OnStart() {
    auto* rigid = GetComponent<MeshRenderer>();
    auto* skinned = GetComponent<SkinnedMeshRenderer>();
    // The skinned renderer's mesh wins if both are there, and both then get the same welded copy.
    // Without a mesh, the node stays active.
    const Ptr<Mesh> source = skinned ? skinned->sharedMesh : rigid ? rigid->sharedMesh : nullptr;
    if (!source) return;
    const Ptr<Mesh> welded = WeldNormals(*source);
    if (rigid) rigid->sharedMesh = welded;
    if (skinned) skinned->sharedMesh = welded;
    sceneNode().SetActive(false);
}

void ChangeObjectLayerOnEnable::AddLayerObject(SceneNode& node) {
    for (const Renderer* renderer : node.GetComponentsInChildren<Renderer>()) {
        SceneNode& drawn = renderer->sceneNode();
        // try_emplace keeps the first layer noted: if a node from layer 3 was moved to 8 and is
        // added again, 3 stays on record.
        ownLayers_.try_emplace(&drawn, drawn.layer());
        // While this node is inactive, the layer is only noted, and OnEnable applies it.
        if (sceneNode().activeInHierarchy()) drawn.SetLayer(NewLayer);
    }
}

void ChangeObjectLayerOnEnable::RemoveLayerObject(SceneNode& node) {
    // Inactive ones are included, so that a renderer switched off since it was added still gets
    // its layer back.
    for (const Renderer* renderer : node.GetComponentsInChildren<Renderer>(/*includeInactive=*/true)) {
        const auto found = ownLayers_.find(Handle<SceneNode>(&renderer->sceneNode()));
        if (found == ownLayers_.end()) continue;
        found->first->SetLayer(found->second);
        ownLayers_.erase(found);
    }
}

void ChangeObjectLayerOnEnable::OnEnable() {
    // TargetObjects is read at the first enabling only; renderers that come later need
    // AddLayerObject.
    if (!std::exchange(isInitialized_, true)) {
        for (const Handle<SceneNode>& target : TargetObjects) AddLayerObject(*target);
    }
    for (const auto& [node, ownLayer] : ownLayers_) {
        if (node) node->SetLayer(NewLayer);
    }
}

void ChangeObjectLayerOnEnable::OnDisable() {
    for (const auto& [node, ownLayer] : ownLayers_) {
        if (node) node->SetLayer(ownLayer);
    }
}

void TrailRendererRespawn::OnDisable() {
    if (Renderer) Renderer->Clear();
}

// Tied to awakening and destruction, so disabling the component leaves the mixer where it is.
void PauseMenuAudioeffectController::OnAwake() {
    Require(snapshotPauseMenuActive).TransitionTo(transitionTime);
}

void PauseMenuAudioeffectController::OnDestroy() {
    Require(snapshotPauseMenuInactive).TransitionTo(transitionTime);
}

void AnimationRandomeFrame::OnAwake() {
    Animation& player = Require(GetComponent<Animation>());
    player.Play();  // First, since it rewinds.
    // Normalized time counts in clip lengths: 0.25 puts a 4 second clip at 1 second.
    for (AnimationState& state : player.states()) state.SetNormalizedTime(startTime);
}

void RegisterSceneBehaviours(TypeRegistry& types) {
    using PauseAudio = PauseMenuAudioeffectController;
    types.Class<PrepareMesh, Component>("PrepareMesh");
    types.Class<ChangeObjectLayerOnEnable, Component>("ChangeObjectLayerOnEnable")
        .Member<&ChangeObjectLayerOnEnable::NewLayer>("NewLayer")
        .Member<&ChangeObjectLayerOnEnable::TargetObjects>("TargetObjects");
    types.Class<TrailRendererRespawn, Component>("TrailRendererRespawn")
        .Member<&TrailRendererRespawn::Renderer>("Renderer");
    types.Class<PauseAudio, Component>("PauseMenuAudioeffectController")
        .Member<&PauseAudio::snapshotPauseMenuActive>("snapshotPauseMenuActive")
        .Member<&PauseAudio::snapshotPauseMenuInactive>("snapshotPauseMenuInactive")
        .Member<&PauseAudio::transitionTime>("transitionTime");
    types.Class<AnimationRandomeFrame, Component>("AnimationRandomeFrame")
        .Member<&AnimationRandomeFrame::startTime>("startTime");
    types.Class<WheelDummy, Component>("WheelDummy").Member<&WheelDummy::size>("size");
    types.Class<PEDestoryTimed, Component>("PEDestoryTimed");
    types.Class<TestCompression, Component>("TestCompression");
}

}  // namespace Tav
