/*
 * Draws one big mesh in pieces chosen for each pass. `Split` cuts the triangle indices into tiles
 * with a box each; `PrepareGeometry` flags the tiles that the current culling sees and answers
 * with a mesh that `Join` builds from them, or with one kept from an earlier pass with the same
 * flags. Tiles and kept meshes belong to the mesh and tile size of the last `Split`, so a change
 * of either must go through it first.
 */
#include "engine/graphics/tiled_mesh_renderer.h"

#include <map>

#include "engine/graphics/graphics_system.h"
#include "engine/scene/transform.h"
#include "runtime/base/exceptions.h"
#include "runtime/math/mathf.h"

namespace Tav {
namespace {

/// A tile's place: row, then column, so that the map orders tiles as promised.
using Cell = std::pair<int, int>;

void CheckTileSize(float size) {
    // Written as a negation so that a NaN is refused too.
    if (!(size > 0)) throw ArgumentException(fmt::format("A tile must be larger than nothing, not {}", size));
}

/// Appends vertex `from` of `source`, in every channel that `source` has, to `target`.
void CopyVertex(const MeshData& source, uint32_t from, MeshData& target) {
    const auto copy = [from](const auto& channel, auto& into) {
        // A missing channel stays empty in the target, so the channels present keep one entry for
        // each vertex.
        if (!channel.empty()) into.push_back(channel[from]);
    };
    copy(source.vertices, target.vertices);
    copy(source.normals, target.normals);
    copy(source.tangents, target.tangents);
    copy(source.colors, target.colors);
    for (size_t set = 0; set < source.uv.size(); ++set) copy(source.uv[set], target.uv[set]);
    copy(source.boneWeights, target.boneWeights);
}

/// The given triangles of `mesh` in the given order, with the vertices they use renumbered as they first
/// come.
MeshData PartOf(const MeshData& mesh, const std::vector<uint32_t>& triangles) {
    MeshData part;
    // Bone weights are copied unchanged, so the bind poses they refer to must keep their places.
    part.bindPoses = mesh.bindPoses;
    std::vector<uint32_t> renumbered(mesh.vertices.size(), UINT32_MAX);
    part.triangles.reserve(triangles.size() * 3);
    for (const uint32_t triangle : triangles) {
        for (uint32_t corner = 0; corner < 3; ++corner) {
            const uint32_t vertex = mesh.triangles[triangle * 3 + corner];
            if (renumbered[vertex] == UINT32_MAX) {
                // The number is taken before `CopyVertex` adds the vertex. Corners 7 9 4 and 4 9 2
                // become 0 1 2 and 2 1 3.
                renumbered[vertex] = static_cast<uint32_t>(part.vertices.size());
                CopyVertex(mesh, vertex, part);
            }
            part.triangles.push_back(renumbered[vertex]);
        }
    }
    return part;
}

}  // namespace

std::vector<std::vector<uint32_t>> TilesOf(const MeshData& mesh, float size) {
    CheckTileSize(size);
    mesh.Validate();
    std::map<Cell, std::vector<uint32_t>> cells;
    const std::vector<uint32_t>& corners = mesh.triangles;
    for (uint32_t triangle = 0; triangle < corners.size() / 3; ++triangle) {
        const uint32_t first = triangle * 3;
        const Vector3 centre = (mesh.vertices[corners[first]] + mesh.vertices[corners[first + 1]] +
                                mesh.vertices[corners[first + 2]]) /
                               3;
        // Rounds down, not towards zero, or the tiles on both sides of 0 would fall together: with
        // size 8, x = -1 lies in column -1 and x = 1 in column 0.
        cells[{Mathf::FloorToInt(centre.z / size), Mathf::FloorToInt(centre.x / size)}].push_back(triangle);
    }
    std::vector<std::vector<uint32_t>> tiles;
    tiles.reserve(cells.size());
    for (auto& [cell, triangles] : cells) tiles.push_back(std::move(triangles));
    return tiles;
}

void TiledMeshRenderer::OnLoaded() {
    CheckTileSize(tileSize);
}

Bounds TiledMeshRenderer::bounds() const {
    return (sharedMesh ? sharedMesh->bounds() : Bounds()).Transformed(transform().localToWorldMatrix());
}

void TiledMeshRenderer::Split() {
    tiles_.clear();
    // The flags of the kept meshes count through the old tiles and mean nothing for new ones.
    shown_.clear();
    splitMesh_ = sharedMesh;
    splitSize_ = tileSize;
    if (!sharedMesh) return;
    const MeshData& mesh = sharedMesh->data();
    for (std::vector<uint32_t>& triangles : TilesOf(mesh, tileSize)) {
        // Starts at a real corner, as a box begun at the origin would always reach back to it. A
        // triangle may overhang its tile's square, and the box then does as well.
        Bounds around(mesh.vertices[mesh.triangles[triangles.front() * 3]], Vector3::zero);
        for (const uint32_t triangle : triangles) {
            for (uint32_t corner = 0; corner < 3; ++corner) {
                around.Encapsulate(mesh.vertices[mesh.triangles[triangle * 3 + corner]]);
            }
        }
        tiles_.push_back({std::move(triangles), around});
    }
}

Ptr<Mesh> TiledMeshRenderer::Join(const std::vector<bool>& tiles) const {
    std::vector<uint32_t> triangles;
    for (size_t i = 0; i < tiles_.size(); ++i) {
        if (tiles[i])
            triangles.insert(triangles.end(), tiles_[i].triangles.begin(), tiles_[i].triangles.end());
    }
    // Where two surfaces meet at one depth, the one drawn later wins, so the mesh's order is kept.
    std::ranges::sort(triangles);
    auto mesh = Make<Mesh>(PartOf(sharedMesh->data(), triangles));
    mesh->name = sharedMesh->name + " (in view)";
    return mesh;
}

RenderGeometry TiledMeshRenderer::PrepareGeometry(const Camera&) {
    // Comes before `seen_` is sized, since a new cut can change the number of tiles.
    if (splitMesh_ != sharedMesh || splitSize_ != tileSize) Split();
    const Matrix4x4 localToWorld = transform().localToWorldMatrix();
    const std::optional<ViewCulling>& culling = GraphicsSystem::Get().state.culling;
    seen_.resize(tiles_.size());
    for (size_t i = 0; i < tiles_.size(); ++i) {
        seen_[i] = !culling || culling->Sees(tiles_[i].bounds.Transformed(localToWorld));
    }
    // Also the way out without a mesh, when there are no tiles.
    if (std::ranges::find(seen_, true) == seen_.end()) return {nullptr, localToWorld};

    auto found = std::ranges::find(shown_, seen_, &Shown::tiles);
    if (found == shown_.end()) {
        if (shown_.size() == kShownKept) shown_.pop_back();
        shown_.push_back({seen_, Join(seen_)});
        found = shown_.end() - 1;
    }
    // Brings the entry to the front and keeps the order of the rest, A B C with C found becoming C
    // A B, so that `pop_back` drops the one unused for longest.
    std::rotate(shown_.begin(), found, found + 1);
    return {shown_.front().mesh.get(), localToWorld};
}

}  // namespace Tav
