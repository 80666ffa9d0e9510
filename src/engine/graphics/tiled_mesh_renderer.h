// A large mesh that stands still, cut into square tiles on its x-z plane, so that each camera draws only the
// tiles it can see, still in one call. What is drawn is exactly the mesh's triangles in those tiles.
#pragma once

#include "engine/graphics/renderer.h"

namespace Tav {

/// The triangles of `mesh` grouped by the square of `size` on the mesh's x-z plane that holds their centre,
/// row by row from the lowest z, each row from the lowest x; empty squares give no tile. A tile keeps only
/// the vertices that its triangles use, in their first order, with every channel. Throws if `size` is not
/// positive or the mesh does not fit together.
std::vector<MeshData> SplitIntoTiles(const MeshData& mesh, float size);

/// Only for a mesh that does not change: it is cut once, when first drawn, and again only for another mesh.
class TiledMeshRenderer : public Renderer {
public:
    /// "mesh" in XML.
    Ptr<Mesh> sharedMesh;
    float tileSize = 8;  ///< In the node's units.

    Bounds bounds() const override;
    RenderGeometry PrepareGeometry(const Camera& camera) override;

private:
    struct Tile {
        MeshData data;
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
    std::vector<Tile> tiles_;
    std::vector<Shown> shown_;  ///< The latest first.
};

}  // namespace Tav
