/*
 * Turns a graphic's rectangle, colour and gradient into vertices and spreads the word when they
 * are out of date. Setters and callbacks end in the three dirty marks, of which the vertex mark
 * sets `isDirty_` and hands the graphic to `CanvasSystem`. `Rebuild` later clears that flag and
 * runs `UpdateGeometry`, which refills `geometry_` by way of `OnPopulateMesh` and then tints it
 * with the gradient. The layout mark goes on to `Layout::MarkForRebuild`, while the material mark
 * only raises its event.
 */
#include "engine/canvas/graphic.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/drawing/screen_geometry.h"
#include "engine/canvas/layout/layout.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"
#include "engine/resources/value_text.h"
#include "engine/system/guarded.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

// Hex with alpha keeps each colour a single word, so `GradientFromText` can split the result at
// the space again.
std::string GradientToText(const VerticalGradient& gradient) {
    return fmt::format("#{} #{}", ToHtmlStringRGBA(gradient.top), ToHtmlStringRGBA(gradient.bottom));
}

VerticalGradient GradientFromText(std::string_view text) {
    // A colour with an alpha of its own is two words, so such colours are told apart by a comma.
    const auto colors = text.find(',') == text.npos ? SplitWords(text) : SplitWords(text, ",");
    if (colors.size() != 2) {
        throw FormatException("A gradient is two colours: the top one and the bottom one");
    }
    VerticalGradient gradient;
    TryParseEngineValue(colors[0], TypedPtrTo(gradient.top));
    TryParseEngineValue(colors[1], TypedPtrTo(gradient.bottom));
    return gradient;
}

}  // namespace

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

void Graphic::SetColor(Color color) {
    // The colour is baked into the vertices, so a new one needs a rebuild, unlike a new material.
    if (Change(color_, color)) {
        SetVerticesDirty();
    }
}

void Graphic::SetGradient(const VerticalGradient& gradient) {
    if (Change(gradient_, gradient)) {
        SetVerticesDirty();
    }
}

void Graphic::SetMaterial(Ptr<Material> material) {
    if (Change(material_, material)) {
        SetMaterialDirty();
    }
}

Ptr<Texture> Graphic::mainTexture() const {
    Ptr<Texture> texture = material_ ? material_->mainTexture() : nullptr;
    return texture ? texture : Texture2D::white();
}

Rect Graphic::GetPixelAdjustedRect() const {
    return rectTransform().rect();
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>(true);
}

void Graphic::SetVerticesDirty() {
    if (!isActiveAndEnabled()) {
        return;
    }
    // The flag keeps a graphic from being queued twice before its rebuild. The event below is
    // still raised for every call.
    if (!std::exchange(isDirty_, true)) {
        GetModule<CanvasSystem>().QueueRebuild(*this);
    }
    onVerticesDirty.Invoke();
}

void Graphic::SetMaterialDirty() {
    // The texture and the material are read for every drawing, so there is nothing to queue.
    if (isActiveAndEnabled()) {
        onMaterialDirty.Invoke();
    }
}

void Graphic::SetLayoutDirty() {
    if (isActiveAndEnabled()) {
        Layout::MarkForRebuild(rectTransform());
        onLayoutDirty.Invoke();
    }
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::Rebuild() {
    // The flag is cleared before the work, so a mark made during `UpdateGeometry` queues the
    // graphic again instead of being lost.
    if (std::exchange(isDirty_, false)) {
        Guarded([&] { UpdateGeometry(); });
    }
}

VertexBuilder& Graphic::EditGeometry() {
    isGeometryChanged_ = true;
    return geometry_;
}

void Graphic::UpdateGeometry() {
    VertexBuilder& builder = EditGeometry();
    builder.Clear();
    const Rect area = rectTransform().rect();
    // The builder is already cleared and marked as changed here, so a rectangle of negative size
    // ends up with no geometry rather than with its old one.
    if (area.width < 0 || area.height < 0) {
        return;
    }
    OnPopulateMesh(builder);
    if (gradient_ != VerticalGradient()) {
        for (UIVertex& vertex : builder.vertices) {
            // 0 at the bottom edge and 1 at the top. In a rectangle from y = -50 to 50, a vertex
            // at 25 gets 0.75: three quarters of the top colour, multiplied into its own.
            const float height = Mathf::InverseLerp(area.yMin(), area.yMax(), vertex.position.y);
            vertex.color = Color::Lerp(gradient_.bottom, gradient_.top, height) * vertex.color;
        }
    }
}

void Graphic::OnPopulateMesh(VertexBuilder& builder) {
    builder.AddQuad(rectTransform().rect(), {0, 0, 1, 1}, color_);
}

void Graphic::SetMesh(const Mesh& mesh) {
    const MeshData& data = mesh.data();
    data.Validate();
    VertexBuilder& builder = EditGeometry();
    // Resets every vertex to its defaults, which remain where the mesh brings no colours or uvs.
    builder.vertices.assign(data.vertices.size(), {});
    for (std::size_t i = 0; i < data.vertices.size(); ++i) {
        UIVertex& vertex = builder.vertices[i];
        vertex.position = data.vertices[i];
        vertex.color = data.colors.empty() ? vertex.color : data.colors[i];
        vertex.uv = data.uv[0].empty() ? vertex.uv : data.uv[0][i].xy();
    }
    builder.indices = data.triangles;
}

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
}

void Graphic::OnFieldsChanged() {
    SetAllDirty();
}

void Graphic::OnEnable() {
    culled_ = false;
    SetAllDirty();
}

void Graphic::OnDisable() {
    // Makes a rebuild that is still queued do nothing, and lets the next `SetVerticesDirty` queue
    // the graphic afresh.
    isDirty_ = false;
    // Called directly, because `SetLayoutDirty` does nothing for a graphic that is no longer
    // active and enabled.
    Layout::MarkForRebuild(rectTransform());
}

void RegisterGraphic(TypeRegistry& types) {
    types.Class<VerticalGradient>("VerticalGradient").Text<&GradientToText, &GradientFromText>();
    types.Class<Graphic, UIBehaviour>("Graphic")
        .Member<&Graphic::color_>("color")
        .Member<&Graphic::gradient_>("gradient")
        .Member<&Graphic::material_>("material")
        .Member<&Graphic::raycastTarget>("raycastTarget");
}

}  // namespace Tav
