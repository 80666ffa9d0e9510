/*
 * Collects the vertices and triangles of a graphic, clips them to half planes and copies them into
 * a mesh. `AddClipped` sends each source triangle through `Cut` once for each limit and adds what
 * remains as a fan of triangles. Indices refer to vertices already in the builder, so vertices
 * have to be added before the triangles that name them.
 */
#include "engine/canvas/vertex_builder.h"

#include "engine/graphics/mesh.h"
#include "runtime/base/exceptions.h"

namespace Tav {
namespace {

// Bounds the corners of a `Polygon`: in exact arithmetic three corners and four cuts give at most
// seven, and the array leaves slack for rounding.
constexpr std::size_t kMostLimits = 4;

/// A triangle after some cuts. Each adds one corner, or more where rounding has made it slightly concave.
struct Polygon {
    std::array<UIVertex, 16> corners;
    int count = 0;
};

UIVertex Between(const UIVertex& from, const UIVertex& to, float share) {
    return {Vector3::Lerp(from.position, to.position, share), Color::Lerp(from.color, to.color, share),
            Vector2::Lerp(from.uv, to.uv, share)};
}

// Walks the edges, keeping each corner inside the limit and adding a point where an edge crosses
// it. `kept` must not be `whole`, as it is emptied first.
void Cut(const Polygon& whole, HalfPlane limit, Polygon& kept) {
    const auto depthOf = [&](const UIVertex& vertex) {
        return Vector2::Dot(limit.normal, vertex.position.xy()) - limit.offset;
    };
    kept.count = 0;
    for (int i = 0; i < whole.count; ++i) {
        const UIVertex& from = whole.corners[i];
        const UIVertex& to = whole.corners[(i + 1) % whole.count];
        const float fromDepth = depthOf(from);
        const float toDepth = depthOf(to);
        if (fromDepth >= 0) {
            kept.corners[kept.count++] = from;
        }
        // A corner exactly on the limit gives a product of 0, so it is kept once, without a second
        // point on top of it. Depths of 3 and -1 put the crossing at 3 / 4 of the edge.
        if (fromDepth * toDepth < 0) {
            kept.corners[kept.count++] = Between(from, to, fromDepth / (fromDepth - toDepth));
        }
    }
}

}  // namespace

std::array<HalfPlane, 4> HalfPlane::Around(Rect rect) {
    // The upper bounds are negated along with their normals: x <= 5 becomes -x >= -5.
    return {{{Vector2::right, rect.xMin()},
             {Vector2::up, rect.yMin()},
             {Vector2::left, -rect.xMax()},
             {Vector2::down, -rect.yMax()}}};
}

void VertexBuilder::Clear() {
    vertices.clear();
    indices.clear();
}

void VertexBuilder::AddTriangle(int a, int b, int c) {
    // Checked before anything is stored, so a refused triangle leaves the indices as they were.
    if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= vertexCount()) {
        throw ArgumentOutOfRangeException("A triangle names a vertex that has not been added");
    }
    for (const int index : {a, b, c}) {
        indices.push_back(static_cast<std::uint32_t>(index));
    }
}

void VertexBuilder::AddQuad(Rect area, Rect uv, Color32 color) {
    // Taken before the vertices are added, because the builder may already hold others.
    const int first = vertexCount();
    AddVertex({{area.xMin(), area.yMin(), 0}, color, {uv.xMin(), uv.yMin()}});
    AddVertex({{area.xMin(), area.yMax(), 0}, color, {uv.xMin(), uv.yMax()}});
    AddVertex({{area.xMax(), area.yMax(), 0}, color, {uv.xMax(), uv.yMax()}});
    AddVertex({{area.xMax(), area.yMin(), 0}, color, {uv.xMax(), uv.yMin()}});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

void VertexBuilder::AddClipped(const VertexBuilder& source, std::span<const HalfPlane> limits) {
    if (limits.size() > kMostLimits) {
        throw ArgumentException("Too many half planes");
    }
    std::array<Polygon, 2> buffers;
    // `source` must be another builder, since the indices added below would keep this loop going.
    // An incomplete triple at the end is ignored.
    for (std::size_t i = 0; i + 2 < source.indices.size(); i += 3) {
        Polygon* shape = &buffers[0];
        Polygon* spare = &buffers[1];
        for (shape->count = 0; shape->count < 3; ++shape->count) {
            shape->corners[shape->count] = source.vertices[source.indices[i + shape->count]];
        }
        for (const HalfPlane& limit : limits) {
            Cut(*shape, limit, *spare);
            // The result of each cut becomes the input of the next, so `shape` holds the final
            // polygon, even without limits.
            std::swap(shape, spare);
        }
        if (shape->count < 3) {
            continue;
        }
        const int first = vertexCount();
        vertices.insert(vertices.end(), shape->corners.begin(), shape->corners.begin() + shape->count);
        // The remains are convex, so a fan from the first corner covers them: five corners give
        // (0, 1, 2), (0, 2, 3) and (0, 3, 4).
        for (int corner = 2; corner < shape->count; ++corner) {
            AddTriangle(first, first + corner - 1, first + corner);
        }
    }
}

void VertexBuilder::FillMesh(Mesh& mesh) const {
    // Emptied first, because the vertices are appended and the indices count from 0.
    mesh.Clear();
    MeshData& data = mesh.Edit();
    for (const UIVertex& vertex : vertices) {
        data.vertices.push_back(vertex.position);
        data.normals.push_back(vertex.normal);
        data.colors.push_back(vertex.color);
        data.uv[0].emplace_back(vertex.uv);
    }
    data.triangles = indices;
}

}  // namespace Tav
