/*
 * Builds and updates the meshes of glows around rectangles, drawn either through one shared batch
 * or through a renderer of the glow's own. Both kinds lay out 16 vertices and 18 triangles with
 * the same helpers, and the batch gives an enabled glow a slot, which is a run of 16 vertices
 * starting at `slot * 16`. A new size or plane setting just marks the shape stale, and the late
 * update writes it together with any movement, while the colours of an enabled glow are written at
 * once. `WriteVertices` sizes the vertex arrays, so it has to run before a slot is painted.
 */
#include "rendering/scene_effects/volumetric_glow.h"

#include "engine/engine.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/transform.h"
#include "rendering/helper_nodes.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

constexpr int kVertices = VolumetricGlow::GLOW_MESH_VERTICES;
constexpr float kEdgeScale = 200;

// clang-format off
constexpr uint32_t GLOW_MESH_TRIANGLES[] = {
    4, 5, 0,   0, 5, 1,    1, 5, 2,    2, 5, 6,     2, 6, 3,     3, 6, 7,
    4, 8, 5,   5, 8, 9,    5, 9, 6,    6, 9, 10,    6, 10, 7,    7, 10, 11,
    8, 12, 9,  9, 12, 13,  9, 13, 10,  10, 13, 14,  14, 15, 10,  10, 15, 11,
};

// The directions of the edges, in multiples of the rectangle's right and forward half-axes. They run once around it.
constexpr Vector2 kTop{-1, 0}, kRight{0, -1}, kBottom{1, 0}, kLeft{0, 1}, kNone;

/// The edges that each vertex of the 4 x 4 grid lies on. The four inner ones lie on none.
constexpr std::pair<Vector2, Vector2> kEdges[kVertices] = {
    {kTop, kLeft},    {kTop, kNone},    {kTop, kNone},    {kRight, kTop},
    {kLeft, kNone},   {kNone, kNone},   {kNone, kNone},   {kRight, kNone},
    {kLeft, kNone},   {kNone, kNone},   {kNone, kNone},   {kRight, kNone},
    {kLeft, kBottom}, {kBottom, kNone}, {kBottom, kNone}, {kBottom, kRight},
};
// clang-format on

bool IsInner(int vertex) {
    // Border vertices have an edge in `first`, and corners one in `second` too, so testing `first`
    // finds exactly 5, 6, 9 and 10.
    return kEdges[vertex].first == kNone;
}

/// A point of the rectangle's plane, from its middle, in multiples of its half-axes.
Vector3 InPlane(const Transform& pose, Vector2 point) {
    return pose.TransformVector({point.x / 2, 0, point.y / 2});
}

// Shifts the pattern to the slot's own vertices: in slot 2, vertex 5 becomes 37.
void AddTriangles(MeshData& mesh, int slot) {
    for (const uint32_t vertex : GLOW_MESH_TRIANGLES) mesh.triangles.push_back(slot * kVertices + vertex);
}

// `mesh.colors` must already reach the end of the slot; `WriteVertices` sees to that.
void Paint(MeshData& mesh, int slot, Color inner, Color outer) {
    for (int i = 0; i < kVertices; ++i) mesh.colors[slot * kVertices + i] = IsInner(i) ? inner : outer;
}

// The helper sits on the renderer's node and shares its material, so the matrix it sets for a
// camera reaches the material that draws the glow.
MeshRenderer& CreateGlowRenderer(const std::string& name, const Component& owner) {
    const Ptr<Material> material = CreateNamedMaterial("QRX/Volumetric Glow/Volumetric Glow", name);
    MeshRenderer& renderer = CreateHelperRenderer(name, owner, material);
    renderer.sceneNode().AddComponent<VolumetricGlowHelper>().material = material;
    return renderer;
}

// Shared by the static glows as an engine module. A slot's index fixes where its vertices lie, so
// a freed slot stays as a hole instead of being closed up.
struct GlowBatch : EngineModule {
    std::vector<StaticVolumetricGlow*> slots;  ///< Null where free.
    std::vector<int> freeSlots;
    Handle<MeshRenderer> renderer;

    // Reuses the slot freed last before it grows the list. The caller still has to write the
    // slot's vertices.
    int TakeSlot(StaticVolumetricGlow* glow) {
        if (freeSlots.empty()) {
            slots.push_back(glow);
            return static_cast<int>(slots.size()) - 1;
        }
        const int slot = freeSlots.back();
        freeSlots.pop_back();
        slots[slot] = glow;
        return slot;
    }

    // Free slots are left out: their old vertices stay in the mesh, but no triangle refers to
    // them.
    void RebuildTriangles() {
        if (!renderer) return;
        MeshData& mesh = renderer->sharedMesh->Edit();
        mesh.triangles.clear();
        for (int slot = 0; slot < std::ssize(slots); ++slot) {
            if (slots[slot]) AddTriangles(mesh, slot);
        }
    }
};

}  // namespace

// A disabled glow has no slot or material to write to; `OnEnable` sends the stored colour later.
void VolumetricGlow::SetInnerColor(Color color) {
    inner_ = color;
    if (isActiveAndEnabled()) WriteColors();
}

void VolumetricGlow::SetOuterColor(Color color) {
    outer_ = color;
    if (isActiveAndEnabled()) WriteColors();
}

void VolumetricGlow::SetGlowSize(float size) {
    size_ = std::max(size, 0.0f);
    isShapeStale_ = true;
}

void VolumetricGlow::SetRestrictToGlowPlane(bool restrict) {
    isRestricted_ = restrict;
    isShapeStale_ = true;
}

void VolumetricGlow::OnLateUpdate() {
    // Clearing both the flag and the transform's mark lets one write answer both causes.
    if (!std::exchange(isShapeStale_, false) && !transform().hasChanged()) return;
    transform().SetHasChanged(false);
    WriteShape();
}

// The absolute half-axes add up to the half extents of an axis-aligned box, and the band may reach
// out by its size in any direction. A level 4 by 2 rectangle with a glow of 1 gets extents (3, 1,
// 2), so a box of 6 by 2 by 4.
Bounds VolumetricGlow::worldBounds() const {
    const Vector3 extents =
        Vector3::Abs(InPlane(transform(), {1, 0})) + Vector3::Abs(InPlane(transform(), {0, 1}));
    return {transform().position(), (extents + Vector3::one * size_) * 2};
}

// The arrays never shrink here, since other slots may lie beyond this one. The tangent holds the
// first edge and the glow's width, the normal holds the second edge, and the plane's real normal
// is therefore split over two sets of texture coordinates.
void VolumetricGlow::WriteVertices(MeshData& mesh, int slot) const {
    const size_t count = std::max<size_t>(mesh.vertices.size(), (slot + 1) * kVertices);
    mesh.vertices.resize(count);
    mesh.normals.resize(count);
    mesh.tangents.resize(count);
    mesh.colors.resize(count);
    mesh.uv[0].resize(count);
    mesh.uv[1].resize(count);

    const Transform& pose = transform();
    const Vector3 normal = pose.up();
    for (int i = 0; i < kVertices; ++i) {
        const int at = slot * kVertices + i;
        // Four vertices share a corner: vertex 6 is in column 2 and row 1, which gives (1, -1).
        const Vector2 corner(i % 4 < 2 ? -1 : 1, i / 4 < 2 ? -1 : 1);
        mesh.vertices[at] = pose.position() + InPlane(pose, corner);
        mesh.tangents[at] = Vector4(InPlane(pose, kEdges[i].first) * kEdgeScale, IsInner(i) ? 0 : size_);
        mesh.normals[at] = InPlane(pose, kEdges[i].second) * kEdgeScale;
        mesh.uv[0][at] = Vector4(normal.xy());
        mesh.uv[1][at] = {normal.z, isRestricted_ ? 1.0f : 0.0f, 0, 0};
    }
}

MeshRenderer* StaticVolumetricGlow::batch() {
    return GetModule<GlowBatch>().renderer;
}

void StaticVolumetricGlow::OnEnable() {
    GlowBatch& glows = GetModule<GlowBatch>();
    if (glows.slots.empty()) {
        glows.renderer = &CreateGlowRenderer("Batched [StaticVolumetricGlow]", *this);
        // Glows of other scenes may join the batch, so it must outlive the scene of the glow that
        // made it.
        KeepAcrossScenes(glows.renderer->sceneNode());
        // `WriteShape` extends the bounds it finds, so they have to start at a glow.
        glows.renderer->sharedMesh->SetBounds(worldBounds());
    }
    // The slot comes first because both writes aim at it, the shape before the colours because it
    // sizes their array, and the triangles last so that they refer to existing vertices.
    slot_ = glows.TakeSlot(this);
    transform().SetHasChanged(false);
    WriteShape();
    WriteColors();
    glows.RebuildTriangles();
}

void StaticVolumetricGlow::OnDisable() {
    if (slot_ < 0) return;
    GlowBatch& glows = GetModule<GlowBatch>();
    glows.slots[slot_] = nullptr;
    glows.freeSlots.push_back(std::exchange(slot_, -1));
    // While other glows remain, dropping this one's triangles is enough. After the last one both
    // lists are emptied, so the next glow to be enabled finds no slots and makes a new renderer.
    if (glows.freeSlots.size() < glows.slots.size()) return glows.RebuildTriangles();
    glows.slots.clear();
    glows.freeSlots.clear();
    DestroyHelper(glows.renderer);
}

void StaticVolumetricGlow::WriteColors() {
    Paint(Require(batch()).sharedMesh->Edit(), slot_, innerColor(), outerColor());
}

void StaticVolumetricGlow::WriteShape() {
    Mesh& mesh = *Require(batch()).sharedMesh;
    WriteVertices(mesh.Edit(), slot_);
    // The vertices alone would leave the band out.
    Bounds bounds = mesh.bounds();
    // Extended rather than replaced, as the mesh holds the other glows too.
    bounds.Encapsulate(worldBounds());
    mesh.SetBounds(bounds);
}

void DynamicVolumetricGlow::OnEnable() {
    renderer_ = &CreateGlowRenderer(name() + " [DynamicVolumetricGlow]", *this);
    renderer_->sharedMaterial()->EnableKeyword("DYNAMIC_COLORS_ON");
    transform().SetHasChanged(false);
    // The real colours live in the material, so a later change of colour leaves the mesh alone.
    WriteColors();
    WriteShape();
    MeshData& mesh = renderer_->sharedMesh->Edit();
    Paint(mesh, 0, Color::green, Color::red);  // Tells the shader which of the material's colours to take.
    AddTriangles(mesh, 0);
}

void DynamicVolumetricGlow::OnDisable() {
    DestroyHelper(renderer_);
}

void DynamicVolumetricGlow::WriteColors() {
    renderer_->sharedMaterial()->SetColor("_InnerColor", innerColor());
    renderer_->sharedMaterial()->SetColor("_OuterColor", outerColor());
}

void DynamicVolumetricGlow::WriteShape() {
    WriteVertices(renderer_->sharedMesh->Edit(), 0);
    renderer_->sharedMesh->SetBounds(worldBounds());
}

// The inverse of projection times view is the inverted view, which is the camera-to-world matrix,
// times the inverted projection. The material holds one such matrix, so it is set again for the
// camera about to draw.
void VolumetricGlowHelper::OnWillRenderObject(Camera& camera) {
    const Matrix4x4 projection = Graphics::GetGpuProjectionMatrix(camera.projectionMatrix(), true);
    Require(material).SetMatrix("ENGINE_MATRIX_I_VP", camera.cameraToWorldMatrix() * projection.inverse());
}

// The properties go through the setters, so a negative size becomes 0 here too and a new one marks
// the shape stale.
void RegisterVolumetricGlow(TypeRegistry& types) {
    types.Class<VolumetricGlow, Component>("VolumetricGlow")
        .Property<&VolumetricGlow::innerColor, &VolumetricGlow::SetInnerColor>("innerColor")
        .Property<&VolumetricGlow::outerColor, &VolumetricGlow::SetOuterColor>("outerColor")
        .Property<&VolumetricGlow::glowSize, &VolumetricGlow::SetGlowSize>("glowSize")
        .Property<&VolumetricGlow::restrictToGlowPlane, &VolumetricGlow::SetRestrictToGlowPlane>(
            "restrictToGlowPlane");
    types.Class<StaticVolumetricGlow, VolumetricGlow>("StaticVolumetricGlow");
    types.Class<DynamicVolumetricGlow, VolumetricGlow>("DynamicVolumetricGlow");
    types.Class<VolumetricGlowHelper, Component>("VolumetricGlowHelper")
        .Member<&VolumetricGlowHelper::material>("material");
}

}  // namespace Tav
