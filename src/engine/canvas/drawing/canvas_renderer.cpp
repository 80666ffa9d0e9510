/*
 * Turns the items of a canvas walk into batches and draws them in pixel coordinates. Draw first
 * lets the visible graphics rebuild themselves, then projects each to the screen and lists it with
 * its brush. The list is compared with the one kept for the same camera, and batches and mesh are
 * rebuilt only if it differs. Each graphic holds its own projected triangles, and a stamp that
 * changes with every projection stands for their content in the comparison.
 */
#include "engine/canvas/drawing/canvas_renderer.h"

#include "engine/canvas/drawing/backdrop.h"
#include "engine/canvas/text/glyph_atlas.h"
#include "engine/canvas/widgets/image.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"

namespace Tav {
namespace {

/// Enough for the glyph atlas to grow to its largest size within one frame.
constexpr int kMostAtlasRestarts = 4;

const PropertyId kMainTexture = "_MainTex";

// With a tolerance, the outer rectangle may fall short by that much on each side.
bool Encloses(Rect outer, Rect inner, float tolerance = 0) {
    return inner.xMin() >= outer.xMin() - tolerance && inner.xMax() <= outer.xMax() + tolerance &&
           inner.yMin() >= outer.yMin() - tolerance && inner.yMax() <= outer.yMax() + tolerance;
}

Rect BoundsOf(const VertexBuilder& triangles) {
    Vector2 min(Mathf::Infinity, Mathf::Infinity);
    Vector2 max = -min;
    for (const UIVertex& vertex : triangles.vertices) {
        min = Vector2::Min(min, vertex.position.xy());
        max = Vector2::Max(max, vertex.position.xy());
    }
    return triangles.vertices.empty() ? Rect() : Rect::MinMax(min, max);
}

// True also if there are no vertices at all.
bool IsInvisible(const VertexBuilder& triangles) {
    return std::ranges::all_of(triangles.vertices,
                               [](const UIVertex& vertex) { return vertex.color.a == 0; });
}

// Bounds say nothing of the corners of a turned shape, so only an upright one counts. The
// tolerance lets an edge at 0.2 pixels still pass for the screen's edge at 0.
bool CoversScreen(const ScreenGeometry& geometry) {
    constexpr float kRounding = 0.25f;
    const bool isUpright = geometry.toScreen.xAxis.y == 0 && geometry.toScreen.yAxis.x == 0;
    return isUpright && geometry.tint.a >= 1 && Encloses(geometry.bounds, WholeScreen(), kRounding);
}

}  // namespace

CanvasRenderer::CanvasRenderer(GlyphAtlas& glyphs) : glyphs_(glyphs) {}
// Defined here, where Backdrop is a complete type, as the unique_ptr needs for deleting it.
CanvasRenderer::~CanvasRenderer() = default;

void CanvasRenderer::Draw(std::span<Canvas* const> roots, const Camera* camera) {
    // The pass of a destroyed camera would otherwise keep its mesh and batches.
    std::erase_if(passes_, [](const auto& entry) { return entry.second.camera.isDestroyed(); });
    const std::int32_t passId = camera ? camera->instanceId() : 0;
    CollectItems(roots, WalkPurpose::Drawing, items_);
    if (items_.empty()) {
        passes_.erase(passId);
        return;
    }
    if (!plainMaterial_) {
        plainMaterial_ = Material::Create("UI/Default");
        greyMaterial_ = plainMaterial_->Clone();
        greyMaterial_->EnableKeyword("_UI_SATURATION_CONTROL");
        greyMaterial_->SetFloat("_Saturation", 0);
    }
    PrepareGraphics();
    ListDrawables();

    Pass& pass = passes_[passId];
    if (!pass.mesh) {
        pass = {.camera = camera, .mesh = Make<Mesh>()};
    }
    // The geometry pointers in the old list may be out of date, so they are compared but not
    // followed. BuildBatches reads them only after the new list has been copied over.
    if (drawables_ != pass.drawables) {
        pass.drawables = drawables_;
        pass.batches = BuildBatches(pass.drawables, pass.mesh->Edit());
    }
    Submit(pass);
}

// Rebuilding one graphic can change the atlas after others have already been rebuilt, so a round
// in which the generation moved is repeated for all the items. There are at most five rounds,
// after which drawing goes on with what there is.
void CanvasRenderer::PrepareGraphics() {
    for (int attempt = 0; attempt <= kMostAtlasRestarts; ++attempt) {
        const std::uint32_t generation = glyphs_.generation();
        for (const CanvasItem& item : items_) {
            // Touching counts, since a rectangle without a size may still show something.
            const Rect area = item.toScreen.MapRect(item.rect->rect());
            const Rect clip = item.clip;
            item.graphic->culled_ = area.xMax() < clip.xMin() || area.xMin() > clip.xMax() ||
                                    area.yMax() < clip.yMin() || area.yMin() > clip.yMax();
            if (!item.graphic->culled_ && !item.graphic->isDestroyed()) {
                item.graphic->OnWillDraw(item.canvasScale, item.zoom);
                item.graphic->Rebuild();
            }
        }
        // Otherwise some labels point at glyphs that are gone.
        if (generation == glyphs_.generation()) {
            return;
        }
    }
}

void CanvasRenderer::ListDrawables() {
    drawables_.clear();
    for (const CanvasItem& item : items_) {
        const Graphic& graphic = *item.graphic;
        if (graphic.culled_ || graphic.isDestroyed()) {
            continue;
        }
        const ScreenGeometry& geometry = Project(item);
        if (geometry.triangles.indices.empty()) {
            continue;
        }
        const bool isBlur = As<BackdropBlur>(&graphic) != nullptr;
        // A graphic's own material wins over the grey one, so greying by saturation reaches only
        // graphics without a material.
        const Ptr<Material>& own = graphic.material();
        Brush brush{own           ? own
                    : item.isGrey ? greyMaterial_
                                  : plainMaterial_,
                    isBlur ? nullptr : graphic.mainTexture()};
        // What an own material does with opaque input is not known here, so such a graphic is not
        // taken to hide the screen.
        const bool hidesScreen = !own && CoversScreen(geometry) && graphic.isOpaque();
        drawables_.push_back({&geometry, geometry.stamp, std::move(brush), hidesScreen});
    }
}

// Returns the stored triangles if the geometry, transform, clip and tint are as they were, and
// otherwise makes them anew under a new stamp.
const ScreenGeometry& CanvasRenderer::Project(const CanvasItem& item) {
    Graphic& graphic = *item.graphic;
    Affine2 toScreen = item.toScreen;
    if (graphic.snapsToPixels()) {
        // Rounded before the comparison, so a move from 10.1 to 10.4 changes nothing and the
        // stored triangles are reused.
        toScreen.origin = {std::round(toScreen.origin.x), std::round(toScreen.origin.y)};
    }
    if (!graphic.onScreen_) {
        graphic.onScreen_ = std::make_unique<ScreenGeometry>();
    }
    ScreenGeometry& projected = *graphic.onScreen_;
    // The exchange stands first so that the flag is cleared on every call, whichever of the other
    // values differ.
    if (!std::exchange(graphic.isGeometryChanged_, false) && projected.toScreen == toScreen &&
        projected.clip == item.clip && projected.tint == item.tint) {
        return projected;
    }
    projected.toScreen = toScreen;
    projected.clip = item.clip;
    projected.tint = item.tint;
    projected.stamp = ++lastStamp_;

    VertexBuilder& triangles = projected.triangles;
    // Works on a copy, since the graphic's own geometry has to stay in local units for the next
    // projection.
    triangles = graphic.geometry_;
    const bool isTinted = item.tint != Color::white;
    for (UIVertex& vertex : triangles.vertices) {
        vertex.position = Vector3(toScreen.MapPoint(vertex.position.xy()));
        vertex.color = isTinted ? Color32(item.tint * vertex.color) : vertex.color;
    }
    // An own material may show something even at zero vertex alpha, so only plain graphics are
    // dropped.
    if (!graphic.material() && IsInvisible(triangles)) {
        triangles.Clear();
    }
    projected.bounds = BoundsOf(triangles);
    // Cutting the triangles, unlike a scissor, lets masked graphics share batches with all others.
    if (item.clip != WholeScreen() && !Encloses(item.clip, projected.bounds)) {
        // Clipping reads one builder while it fills the other. The swap hands over the triangles
        // without copying them.
        std::swap(triangles, unclipped_);
        triangles.Clear();
        triangles.AddClipped(unclipped_, HalfPlane::Around(item.clip));
        projected.bounds = Rect::Intersection(projected.bounds, item.clip);
    }
    return projected;
}

void CanvasRenderer::Submit(const Pass& pass) {
    const Graphics::StateScope scope;
    if (!pass.camera) {
        Graphics::SetRenderTarget(nullptr);
    }
    const Rect screen = WholeScreen();
    // Vertices are already in pixels, so one projection from the screen's size serves all the
    // batches, also in the small copy.
    Graphics::SetMatrices(Matrix4x4::identity, Matrix4x4::Ortho(0, screen.width, 0, screen.height, -1, 1));

    // What lies under a blur that covers the screen is never seen sharp, so it is only drawn small.
    const auto cover =
        std::ranges::find_if(pass.batches.rbegin(), pass.batches.rend(),
                             [](const Batch& batch) { return batch.hidesScreen && batch.brush.isBlur(); });
    // The base of a reverse iterator is one past its element. If batch 2 of 0 to 4 is the cover, 0
    // and 1 go into the small copy, 2 is drawn blurred and 3 and 4 sharp. Without a cover this is
    // the first batch, and all are drawn sharp.
    const auto firstSharp = cover.base();
    if (cover != pass.batches.rend()) {
        {
            const Graphics::StateScope shrunk;
            backdrop().ShrinkActiveTarget();
            SubmitBatches({pass.batches.begin(), firstSharp - 1}, *pass.mesh, true);
        }
        // The inner scope has ended, so the blur itself goes to the real target.
        SubmitBatches({firstSharp - 1, firstSharp}, *pass.mesh, true);
    }
    SubmitBatches({firstSharp, pass.batches.end()}, *pass.mesh, false);
}

void CanvasRenderer::SubmitBatches(std::span<const Batch> batches, Mesh& mesh, bool hasShrunkCopy) {
    for (const Batch& batch : batches) {
        // Each blur among the sharp batches needs a fresh copy, as more may have been drawn since
        // the last. Under a cover, the small copy is itself the target and already up to date.
        if (batch.brush.isBlur() && !hasShrunkCopy) {
            const Graphics::StateScope scope;
            backdrop().ShrinkActiveTarget();
        }
        Material& material = *batch.brush.material;
        if (material.passCount() == 0) {
            continue;
        }
        const Ptr<Texture>* own = material.FindTexture(kMainTexture);
        // The material is shared, so its own texture is kept and put back after the draw.
        Ptr<Texture> ownTexture = own ? *own : nullptr;
        material.SetMainTexture(batch.brush.isBlur() ? backdrop().Blur() : batch.brush.texture);
        material.SetPass(0);
        Graphics::DrawMeshRange(mesh, Matrix4x4::identity, batch.firstIndex, batch.indexCount);
        material.SetMainTexture(std::move(ownTexture));
    }
}

Backdrop& CanvasRenderer::backdrop() {
    // Made at the first blur, so canvases without one need no extra textures.
    if (!backdrop_) {
        backdrop_ = std::make_unique<Backdrop>();
    }
    return *backdrop_;
}

}  // namespace Tav
