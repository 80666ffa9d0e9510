// A large mesh that stands still, cut into square tiles on its x-z plane, so that each camera draws only the
// tiles it can see, still in one call. What is drawn is exactly the mesh's triangles in those tiles, in the
// mesh's own order, so that the picture is the one the whole mesh would give.
#pragma once

#include "engine/graphics/renderer.h"

namespace Tav {

/// The indices of the triangles of `mesh`, grouped by the square of `size` on the mesh's x-z plane that holds
/// their centre, row by row from the lowest z and each row from the lowest x, ascending within a tile; empty
/// squares give no tile. Throws if `size` is not positive or the mesh does not fit together.
std::vector<std::vector<uint32_t>> TilesOf(const MeshData& mesh, float size);

/// Only for a mesh that does not change: it is cut when first drawn, and again for another mesh or tile size.
class TiledMeshRenderer : public Renderer {
public:
    /// "mesh" in XML.
    Ptr<Mesh> sharedMesh;
    float tileSize = 8;  ///< In the node's units.

    Bounds bounds() const override;
    RenderGeometry PrepareGeometry(const Camera& camera) override;

protected:
    /// Throws for a tile size that is not positive.
    void OnLoaded() override;

private:
    struct Tile {
        std::vector<uint32_t> triangles;
        Bounds bounds;  ///< In the node's space.
    };
    /// The tiles that one camera saw together, joined.
    struct Shown {
        std::vector<bool> tiles;
        Ptr<Mesh> mesh;
    };
    /// Cameras that take turns, such as a shadow map's and the screen's, each keep theirs.
    static constexpr size_t kShownKept = 4;

    void Split();
    Ptr<Mesh> Join(const std::vector<bool>& tiles) const;

    Ptr<Mesh> splitMesh_;
    float splitSize_ = 0;
    std::vector<Tile> tiles_;
    std::vector<Shown> shown_;  ///< The latest first.
    std::vector<bool> seen_;    ///< This pass's, kept so that a frame allocates nothing.
};

}  // namespace Tav
