// The triangles of one graphic, in its local space. Either winding is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/math/color.h"
#include "runtime/math/rect.h"

namespace Tav {

class Mesh;

struct UIVertex {
    Vector3 position;
    Color32 color{255, 255, 255};
    Vector2 uv;
    Vector3 normal{0, 0, -1};  ///< Only `FillMesh` uses it.
};

/// The points p with dot(normal, p) >= offset.
struct HalfPlane {
    Vector2 normal;
    float offset = 0;

    /// The four whose common part is `rect`.
    static std::array<HalfPlane, 4> Around(Rect rect);
};

struct VertexBuilder {
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;

    /// Keeps the memory.
    void Clear();
    int vertexCount() const { return static_cast<int>(vertices.size()); }
    void AddVertex(const UIVertex& vertex) { vertices.push_back(vertex); }
    /// Throws unless all three vertices have been added.
    void AddTriangle(int a, int b, int c);
    /// Adds the vertices lower left, upper left, upper right, lower right, and two triangles.
    void AddQuad(Rect area, Rect uv, Color32 color);
    /// Adds what lies within all of the half planes, at most four, of the triangles of another builder.
    void AddClipped(const VertexBuilder& source, std::span<const HalfPlane> limits);
    /// Replaces the content of `mesh`.
    void FillMesh(Mesh& mesh) const;
};

}  // namespace Tav
