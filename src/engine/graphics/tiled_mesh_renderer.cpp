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

Cell CellOf(Vector3 a, Vector3 b, Vector3 c, float size) {
    const Vector3 centre = (a + b + c) / 3;
    return {Mathf::FloorToInt(centre.z / size), Mathf::FloorToInt(centre.x / size)};
}

/// Appends vertex `from` of `source`, in every channel that `source` has, to `target`.
void CopyVertex(const MeshData& source, uint32_t from, MeshData& target) {
    const auto copy = [from](const auto& channel, auto& into) {
        if (!channel.empty()) into.push_back(channel[from]);
    };
    copy(source.vertices, target.vertices);
    copy(source.normals, target.normals);
    copy(source.tangents, target.tangents);
    copy(source.colors, target.colors);
    for (size_t set = 0; set < source.uv.size(); ++set) copy(source.uv[set], target.uv[set]);
    copy(source.boneWeights, target.boneWeights);
}

/// The given triangles of `mesh`, with the vertices they use renumbered in their first order.
MeshData TileOf(const MeshData& mesh, const std::vector<uint32_t>& triangles) {
    MeshData tile;
    tile.bindPoses = mesh.bindPoses;
    std::vector<uint32_t> renumbered(mesh.vertices.size(), UINT32_MAX);
    tile.triangles.reserve(triangles.size() * 3);
    for (const uint32_t triangle : triangles) {
        for (uint32_t corner = 0; corner < 3; ++corner) {
            const uint32_t vertex = mesh.triangles[triangle * 3 + corner];
            if (renumbered[vertex] == UINT32_MAX) {
                renumbered[vertex] = static_cast<uint32_t>(tile.vertices.size());
                CopyVertex(mesh, vertex, tile);
            }
            tile.triangles.push_back(renumbered[vertex]);
        }
    }
    return tile;
}

/// Appends `part` to `whole`, whose channels it shares.
void Append(const MeshData& part, MeshData& whole) {
    const auto base = static_cast<uint32_t>(whole.vertices.size());
    const auto append = [](const auto& channel, auto& into) {
        into.insert(into.end(), channel.begin(), channel.end());
    };
    append(part.vertices, whole.vertices);
    append(part.normals, whole.normals);
    append(part.tangents, whole.tangents);
    append(part.colors, whole.colors);
    for (size_t set = 0; set < part.uv.size(); ++set) append(part.uv[set], whole.uv[set]);
    append(part.boneWeights, whole.boneWeights);
    for (const uint32_t index : part.triangles) whole.triangles.push_back(base + index);
}

}  // namespace

std::vector<MeshData> SplitIntoTiles(const MeshData& mesh, float size) {
    if (!(size > 0)) throw ArgumentException(fmt::format("A tile must be larger than nothing, not {}", size));
    mesh.Validate();
    std::map<Cell, std::vector<uint32_t>> cells;
    const std::vector<uint32_t>& corners = mesh.triangles;
    for (uint32_t triangle = 0; triangle < corners.size() / 3; ++triangle) {
        const uint32_t first = triangle * 3;
        cells[CellOf(mesh.vertices[corners[first]], mesh.vertices[corners[first + 1]],
                     mesh.vertices[corners[first + 2]], size)]
            .push_back(triangle);
    }
    std::vector<MeshData> tiles;
    tiles.reserve(cells.size());
    for (const auto& [cell, triangles] : cells) tiles.push_back(TileOf(mesh, triangles));
    return tiles;
}

Bounds TiledMeshRenderer::bounds() const {
    return (sharedMesh ? sharedMesh->bounds() : Bounds()).Transformed(transform().localToWorldMatrix());
}

void TiledMeshRenderer::Split() {
    tiles_.clear();
    shown_.clear();
    splitMesh_ = sharedMesh;
    if (!sharedMesh) return;
    for (MeshData& data : SplitIntoTiles(sharedMesh->data(), tileSize)) {
        const Bounds around = Bounds::Around(data.vertices);
        tiles_.push_back({std::move(data), around});
    }
}

Ptr<Mesh> TiledMeshRenderer::Join(const std::vector<bool>& tiles) const {
    MeshData joined;
    for (size_t i = 0; i < tiles_.size(); ++i) {
        if (tiles[i]) Append(tiles_[i].data, joined);
    }
    joined.bindPoses = sharedMesh->data().bindPoses;
    auto mesh = Make<Mesh>(std::move(joined));
    mesh->name = sharedMesh->name + " (in view)";
    return mesh;
}

RenderGeometry TiledMeshRenderer::PrepareGeometry(const Camera&) {
    if (splitMesh_ != sharedMesh) Split();
    const Matrix4x4 localToWorld = transform().localToWorldMatrix();
    const std::optional<ViewCulling>& culling = GraphicsSystem::Get().state.culling;
    std::vector<bool> seen(tiles_.size());
    for (size_t i = 0; i < tiles_.size(); ++i) {
        seen[i] = !culling || culling->Sees(tiles_[i].bounds.Transformed(localToWorld));
    }
    if (std::ranges::find(seen, true) == seen.end()) return {nullptr, localToWorld};

    auto found = std::ranges::find(shown_, seen, &Shown::tiles);
    if (found == shown_.end()) {
        if (shown_.size() == kShownKept) shown_.pop_back();
        shown_.push_back({seen, Join(seen)});
        found = shown_.end() - 1;
    }
    std::rotate(shown_.begin(), found, found + 1);
    return {shown_.front().mesh.get(), localToWorld};
}

}  // namespace Tav
