// The geometry that models are assembled from. Every solid is built around the y axis with exact normals: a
// face keeps its own normal up to a bevel, and the bevel blends between those of its two faces, which makes
// even a one-step bevel look round. Triangles may wind either way; the normals say which side is out.
#pragma once

#include <span>
#include <vector>

#include "runtime/math/bounds.h"

namespace Tav {

struct SolidVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    float secondColor = 0;  ///< How much of the shape's second colour it takes, 0..1.
    float variation = 0;    ///< -1..1, scaled by the shape's `vary`.
};

struct Solid {
    std::vector<SolidVertex> vertices;
    std::vector<uint32_t> triangles;

    Bounds bounds() const;
    /// Leaves out a triangle without area.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// Joins the last `rows` times `columns` vertices, stored row by row, into a sheet.
    void JoinGrid(size_t rows, size_t columns);
    /// Covers a simple polygon, convex or not, whose corners are the vertices from `first` on.
    void FillPolygon(size_t first, std::span<const Vector2> corners);

    void Transform(const Matrix4x4& matrix);
    /// Scales and shifts the cross-section, from not at all at the low end of `axis` to fully at the high
    /// end.
    void Taper(int axis, Vector3 endScale, Vector3 endShift);
    /// Moves every corner by up to `amount` on each axis. The surface stays closed.
    void Roughen(float amount, uint32_t seed);
    /// Gives each triangle its own vertices and its own normal.
    void Facet();
};

/// How the corners of an outline are treated.
struct Rounding {
    float radius = 0;
    int segments = 1;        ///< For a right angle.
    float smoothAngle = 32;  ///< A gentler turn is part of a curve, not a corner.
};

/// The profile's points are (radius, y). An open profile runs from the bottom to the top.
Solid Revolve(std::vector<Vector2> profile, bool isClosed, const Rounding& rounding, int sides,
              float arcDegrees);
/// The outline's points are (x, z). `corners` rounds the outline, `edges` the rims of the two caps.
Solid Extrude(std::vector<Vector2> outline, float depth, Rounding corners, const Rounding& edges);
/// A round pipe through the points, whose radius changes evenly along it.
Solid Sweep(std::span<const Vector3> path, float startRadius, float endRadius, int sides);
/// A level sheet facing up. Its points are (x, z).
Solid FlatPolygon(std::vector<Vector2> outline);

/// -1..1, and the same on every machine for the same arguments.
float ShapeNoise(uint32_t seed, uint32_t index);

}  // namespace Tav
