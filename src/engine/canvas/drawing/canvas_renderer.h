// Draws canvases into the active target. Each frame walks their trees, but only graphics that changed are
// transformed again, and a frame in which none did reuses the last one's batches and device mesh.
#pragma once

#include <map>
#include <memory>

#include "engine/canvas/drawing/batches.h"
#include "engine/scene/handle.h"

namespace Tav {

class Backdrop;
class GlyphAtlas;
class Mesh;

class CanvasRenderer {
public:
    explicit CanvasRenderer(GlyphAtlas& glyphs);
    ~CanvasRenderer();

    /// `camera` names the pass whose last frame may be reused; null is the one on top.
    void Draw(std::span<Canvas* const> roots, const Camera* camera);

private:
    struct Pass {
        Handle<const Camera> camera;
        std::vector<Drawable> drawables;
        std::vector<Batch> batches;
        Ptr<Mesh> mesh;
    };

    void PrepareGraphics();
    void ListDrawables();
    const ScreenGeometry& Project(const CanvasItem& item);
    void Submit(const Pass& pass);
    void SubmitBatches(std::span<const Batch> batches, Mesh& mesh, bool hasShrunkCopy);
    Backdrop& backdrop();

    GlyphAtlas& glyphs_;
    std::map<std::int32_t, Pass> passes_;  ///< By the camera's instance id.
    Ptr<Material> plainMaterial_;
    Ptr<Material> greyMaterial_;
    std::unique_ptr<Backdrop> backdrop_;
    std::uint64_t lastStamp_ = 0;

    // Kept for their memory.
    std::vector<CanvasItem> items_;
    std::vector<Drawable> drawables_;
    VertexBuilder unclipped_;
};

}  // namespace Tav
