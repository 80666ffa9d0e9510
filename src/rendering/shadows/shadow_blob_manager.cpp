/*
 * Keeps a list of casters, finds the ground below them by raycast and builds one mesh with a quad
 * for each caster that has ground in reach. The late update asks the casters where they are, casts
 * again for those that moved or changed size, and rebuilds the whole mesh if anything changed. The
 * renderer exists only between enabling and disabling, so colour and strength are stored and sent
 * again when it is made.
 */
#include "rendering/shadows/shadow_blob_manager.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "rendering/helper_nodes.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

// With a manager already in the scenes, both arguments are ignored.
ShadowBlobManager& ShadowBlobManager::Get(LayerMask groundLayerMask,
                                          std::span<IShadowBlobCaster* const> casters) {
    if (auto* existing = Scenes::FindFirst<ShadowBlobManager>()) return *existing;
    auto& manager = SceneNode::Create("ShadowBlobs").AddComponent<ShadowBlobManager>();
    manager.groundLayerMask = groundLayerMask;
    manager.AddCasters(casters);
    return manager;
}

// A caster already listed is skipped, so it gets one quad. Its reach is read once, here: a caster
// asking for 150 under a limit of 100 keeps 100, even if the limit is raised later.
void ShadowBlobManager::AddCaster(IShadowBlobCaster* caster) {
    if (!enabled() || std::ranges::count(blobs_, caster, &Blob::caster) > 0) return;
    blobs_.push_back({caster, std::min(Require(caster).GetShadowBlobMaxDistance(), maxRaycastDistance)});
}

void ShadowBlobManager::AddCasters(std::span<IShadowBlobCaster* const> casters) {
    for (IShadowBlobCaster* caster : casters) AddCaster(caster);
}

// No remaining blob would report the loss of this one, so the mesh is marked here. The `|=` keeps
// a mark that is already waiting.
void ShadowBlobManager::RemoveCaster(IShadowBlobCaster* caster) {
    isMeshStale_ |= std::erase_if(blobs_, [&](const Blob& blob) { return blob.caster == caster; }) > 0;
}

void ShadowBlobManager::SetShadowColor(Color color) {
    color_ = color;
    SetShadowStrength(strength_);
}

// The strength travels as the alpha, so the colour's own alpha has no effect.
void ShadowBlobManager::SetShadowStrength(float strength) {
    strength_ = strength;
    if (renderer_) renderer_->sharedMaterial()->SetColor("_ShadowParams", color_.WithAlpha(strength));
}

void ShadowBlobManager::OnEnable() {
    const Ptr<Shader> shader = Shader::Find("Hidden/ShadowBlob");
    // Without the shader there is nothing to draw with, and the disabled manager then turns
    // casters away.
    if (!shader) return SetEnabled(false);
    renderer_ = &CreateHelperRenderer("ShadowBlobsSattelite", *this, Make<Material>(shader));
    renderer_->sharedMaterial()->SetMainTexture(shadowBlobTexture);
    SetShadowStrength(strength_);
}

void ShadowBlobManager::OnDisable() {
    blobs_.clear();
    DestroyHelper(renderer_);
}

void ShadowBlobManager::OnLateUpdate() {
    // `|=` does not stop at the first true as `||` would, so all blobs are followed in the same
    // frame.
    for (Blob& blob : blobs_) isMeshStale_ |= Follow(blob);
    if (!std::exchange(isMeshStale_, false)) return;
    MeshData& mesh = renderer_->sharedMesh->Edit();
    mesh.Clear();
    for (const Blob& blob : blobs_) {
        if (blob.hitDistance) AddQuad(mesh, blob);
    }
}

// The comparison is with the place of the last cast, not of the last frame, so a slow drift adds
// up until it counts. A shift of 0.003 squares to 0.000009 and is still; one of 0.004 squares to
// 0.000016 and casts anew.
bool ShadowBlobManager::Follow(Blob& blob) const {
    constexpr float kStillSquared = 0.00001f;
    Vector3 position;
    float size = 0;
    blob.caster->GetShadowBlobPositionAndSize(position, size);
    const bool isStill = (position - blob.position).sqrMagnitude() <= kStillSquared && size == blob.size;
    if (!std::exchange(blob.isDirty, false) && isStill) return false;

    const std::optional<RaycastHit> hit =
        Physics::Raycast({position, Vector3::down}, blob.maxDistance, groundLayerMask);
    blob.position = position;
    blob.size = size;
    blob.hitDistance = hit ? std::optional(hit->distance) : std::nullopt;
    // Without a hit the old normal stays, which does no harm because `AddQuad` is called only for
    // blobs with a hit.
    if (hit) blob.hitNormal = hit->normal;
    return true;
}

void ShadowBlobManager::AddQuad(MeshData& mesh, const Blob& blob) const {
    const Vector3 center = blob.position + Vector3::down * *blob.hitDistance;
    const Vector3 side = followSlope ? Vector3::Cross(blob.hitNormal, Vector3::forward) : Vector3::right;
    const Vector3 forward = followSlope ? Vector3::Cross(blob.hitNormal, side) : Vector3::forward;
    // Full at the caster's height and gone at its reach: a hit 4 below with a reach of 10 gives
    // 0.6.
    const float fade = 1 - Mathf::InverseLerp(0, blob.maxDistance, *blob.hitDistance);

    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    // Two triangles that share the diagonal from 1 to 2. `first` is taken before the vertices are
    // added, so the third quad uses 8 to 11.
    for (const uint32_t corner : {0, 1, 2, 3, 2, 1}) mesh.triangles.push_back(first + corner);
    for (const Vector2 uv : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)}) {
        // Texture coordinates 0 and 1 become -1 and 1, so a size of 0.5 makes a quad one unit
        // wide. The normal is free to carry the coordinates and the fade.
        mesh.vertices.push_back(center + (side * (2 * uv.x - 1) + forward * (2 * uv.y - 1)) * blob.size);
        mesh.normals.emplace_back(uv, fade);
    }
}

void RegisterShadowBlobManager(TypeRegistry& types) {
    using Blobs = ShadowBlobManager;
    // Strength and colour are bound to their setters so that an edit reaches the material.
    types.Class<Blobs, Component>("ShadowBlobManager")
        .Member<&Blobs::groundLayerMask>("groundLayerMask")
        .Member<&Blobs::maxRaycastDistance>("maxRaycastDistance")
        .Member<&Blobs::shadowBlobTexture>("shadowBlobTexture")
        .Member<&Blobs::followSlope>("followSlope")
        .Property<&Blobs::shadowStrength, &Blobs::SetShadowStrength>("shadowStrength")
        .Property<&Blobs::shadowColor, &Blobs::SetShadowColor>("shadowColor");
}

}  // namespace Tav
