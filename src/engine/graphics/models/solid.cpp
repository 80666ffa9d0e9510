/*
 * Turns flat outlines and 3D paths into triangle meshes with normals. Tidy cleans an outline, and
 * Contour turns its corners into a row of points with normals; Revolve and Extrude place copies of
 * that row in space, while Sweep does the same with a circle. JoinGrid stitches the copies into a
 * sheet and works on the vertices added last, so a sheet has to be joined before its caps are
 * appended. Flat ends go through AddCap and FillPolygon. Transform, Taper, Roughen and Facet then
 * change a finished solid in place.
 */
#include "engine/graphics/models/solid.h"

#include <algorithm>
#include <numeric>

#include "runtime/base/exceptions.h"

namespace Tav {
namespace {

/// With no more sides than this, a revolved shape is a prism rather than round.
constexpr int kMostFacetedSides = 6;
/// The share of an edge that the rounding at either of its ends may take.
constexpr float kLargestCut = 0.499f;

// Positive when b points to the left of a. Turn directions, signed areas and the ear test below
// all rest on this sign.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

Vector2 Turned(Vector2 v, float radians) {
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

// Positive for a counter-clockwise polygon: the unit square from (0,0) by way of (1,0) gives +1,
// and the same points reversed give -1.
float SignedArea(std::span<const Vector2> polygon) {
    float twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) twice += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return twice / 2;
}

/// Drops repeated points, and makes a closed outline run counter-clockwise.
void Tidy(std::vector<Vector2>& points, bool isClosed) {
    points.erase(std::unique(points.begin(), points.end(), Vector2::Approximately), points.end());
    if (isClosed && points.size() > 1 && Vector2::Approximately(points.front(), points.back()))
        points.pop_back();
    // Counted after the repeats are gone, so three points of which two coincide are too few for a
    // closed outline.
    if (points.size() < (isClosed ? 3u : 2u)) throw ArgumentException("the outline has too few points");
    // Contour takes the right-hand side as outside, which holds for a closed outline only when it
    // runs counter-clockwise. An open one keeps its order, so the caller's direction decides which
    // side faces out.
    if (isClosed && SignedArea(points) < 0) std::ranges::reverse(points);
}

struct ContourPoint {
    Vector2 position;
    Vector2 normal;
    Vector2 inset;  ///< Where it lies once the outline is shrunk by the bevel of the caps.
};

// Appends the points that stand for one corner: one with a blended normal for a gentle turn, two
// at the same place for a hard edge, or an arc for a rounded convex corner. Both edges must have
// length, which Tidy sees to.
void AddCorner(std::vector<ContourPoint>& contour, Vector2 corner, Vector2 incoming, Vector2 outgoing,
               const Rounding& rounding, float inset) {
    const Vector2 from = incoming.normalized();
    const Vector2 to = outgoing.normalized();
    const Vector2 fromNormal(from.y, -from.x);
    const Vector2 toNormal(to.y, -to.x);
    // Signed angle between the edges: positive for a left turn, which is a convex corner here, and
    // negative for a concave one.
    const float turn = std::atan2(Cross(from, to), Vector2::Dot(from, to));
    const Vector2 bisector = Turned(fromNormal, turn / 2);
    // Moving both edges inward by the inset moves their meeting point by inset / cos(turn / 2), so
    // a right angle with an inset of 0.1 moves it by 0.141. The floor of 0.25 keeps a needle-sharp
    // corner from moving more than four times the inset.
    const Vector2 miter = corner - bisector * (inset / std::max(std::cos(turn / 2), 0.25f));

    if (std::abs(turn) * Mathf::Rad2Deg <= rounding.smoothAngle) {
        // The longer edge has more say, so that a flat side beside a curve stays flat.
        const Vector2 blended = fromNormal * incoming.magnitude() + toNormal * outgoing.magnitude();
        contour.push_back({corner, blended.normalized(), miter});
        return;
    }
    if (turn <= 0 || rounding.radius <= 0) {
        contour.push_back({corner, fromNormal, miter});
        contour.push_back({corner, toNormal, miter});
        return;
    }
    const float slope = std::abs(std::tan(turn / 2));
    // Each corner may use just under half of its shorter edge, so the arcs at the two ends of an
    // edge cannot overlap.
    const float room = std::min(incoming.magnitude(), outgoing.magnitude()) * kLargestCut;
    // An arc of this radius starts radius * slope before the corner. At a right angle the slope is
    // 1, so edges of length 1 allow a radius of at most 0.499.
    const float radius = std::min(rounding.radius, room / slope);
    const Vector2 center = corner - from * (radius * slope) - fromNormal * radius;
    // Segments are counted per right angle: with 4 of them, a turn of 45 degrees gets 2 steps. At
    // least one step is needed, since the loop divides by this number.
    const int steps =
        std::max(1, Mathf::RoundToInt(static_cast<float>(rounding.segments) * turn / (Mathf::PI / 2)));
    for (int step = 0; step <= steps; ++step) {
        const Vector2 normal =
            Turned(fromNormal, turn * static_cast<float>(step) / static_cast<float>(steps));
        // The inset arc shares the center of the outer one. Once the inset uses up the radius, the
        // whole arc shrinks to the miter point, and AddCap later drops the repeats.
        contour.push_back(
            {center + normal * radius, normal, radius > inset ? center + normal * (radius - inset) : miter});
    }
}

/// The outside lies to the right of the way the points run. A closed contour ends on its first point again.
std::vector<ContourPoint> Contour(std::span<const Vector2> points, bool isClosed, const Rounding& rounding,
                                  float inset = 0) {
    std::vector<ContourPoint> contour;
    const size_t count = points.size();
    for (size_t i = 0; i < count; ++i) {
        Vector2 incoming = points[i] - points[(i + count - 1) % count];
        Vector2 outgoing = points[(i + 1) % count] - points[i];
        // An open end has just one edge. Using it twice makes the turn zero, so the end gets a
        // single point with that edge's normal.
        if (!isClosed && i == 0) incoming = outgoing;
        if (!isClosed && i == count - 1) outgoing = incoming;
        AddCorner(contour, points[i], incoming, outgoing, rounding, inset);
    }
    if (isClosed) contour.push_back(contour.front());
    return contour;
}

/// Fills the polygon with the vertices that `place` makes of its corners.
template <class Place>
void AddCap(Solid& solid, std::vector<Vector2> corners, Place place) {
    // Hard corners and collapsed arcs leave repeated points, and a closed contour repeats its
    // first one. They must go before the vertices are made, because FillPolygon pairs corners with
    // vertices by index.
    corners.erase(std::unique(corners.begin(), corners.end(), Vector2::Approximately), corners.end());
    if (Vector2::Approximately(corners.front(), corners.back())) corners.pop_back();
    const size_t first = solid.vertices.size();
    for (const Vector2 corner : corners) solid.vertices.push_back(place(corner));
    solid.FillPolygon(first, corners);
}

/// Angles start at +z and grow toward +x, as a heading does.
Vector3 Around(Vector2 point, float radians) {
    return {point.x * std::sin(radians), point.y, point.x * std::cos(radians)};
}

}  // namespace

Bounds Solid::bounds() const {
    std::vector<Vector3> points(vertices.size());
    std::ranges::transform(vertices, points.begin(), &SolidVertex::position);
    return Bounds::Around(points);
}

// The vertices must already be in place, as their positions decide whether the triangle is kept.
// The test compares twice the area with the square of the longer edge from a, so it judges shape
// more than size. It is what removes the collapsed halves of grid cells at a pole.
void Solid::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vector3 origin = vertices[a].position;
    const Vector3 ab = vertices[b].position - origin;
    const Vector3 ac = vertices[c].position - origin;
    if (Vector3::Cross(ab, ac).magnitude() > 1e-5f * std::max(ab.sqrMagnitude(), ac.sqrMagnitude()) + 1e-9f) {
        triangles.insert(triangles.end(), {a, b, c});
    }
}

// With 2 rows of 3 columns starting at vertex 0, the first cell becomes triangles 0-3-4 and 0-4-1.
// Rows and columns are not wrapped around, so a closed sheet needs its first row or column
// repeated at the end.
void Solid::JoinGrid(size_t rows, size_t columns) {
    const size_t first = vertices.size() - rows * columns;
    for (size_t row = 0; row + 1 < rows; ++row) {
        for (size_t column = 0; column + 1 < columns; ++column) {
            const auto corner = static_cast<uint32_t>(first + row * columns + column);
            const auto above = static_cast<uint32_t>(corner + columns);
            AddTriangle(corner, above, above + 1);
            AddTriangle(corner, above + 1, corner + 1);
        }
    }
}

// Cuts off ears: a convex corner with no other corner inside its triangle is emitted and removed
// until fewer than three remain. `corners` supplies the flat shape, while the triangles refer to
// the vertices from `first` on, in the same order.
void Solid::FillPolygon(size_t first, std::span<const Vector2> corners) {
    std::vector<uint32_t> open(corners.size());
    std::iota(open.begin(), open.end(), 0u);
    // The ear test takes a left turn as convex, so a clockwise polygon is walked backwards.
    if (SignedArea(corners) < 0) std::ranges::reverse(open);
    const auto earAt = [&](size_t i) {
        return std::array{open[(i + open.size() - 1) % open.size()], open[i], open[(i + 1) % open.size()]};
    };
    const auto isEar = [&](size_t i) {
        const auto ear = earAt(i);
        const Vector2 a = corners[ear[0]], b = corners[ear[1]], c = corners[ear[2]];
        // A corner lying on the border of the triangle also blocks the ear. The three corners of
        // the ear itself are left out by index, as they always touch it.
        return Cross(b - a, c - b) > 0 && std::ranges::none_of(open, [&](uint32_t other) {
                   const Vector2 p = corners[other];
                   return std::ranges::count(ear, other) == 0 && Cross(b - a, p - a) >= 0 &&
                          Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
               });
    };
    while (open.size() >= 3) {
        // An outline that crosses itself may have no ear; cutting the last corner still ends the loop.
        size_t tip = 0;
        while (tip + 1 < open.size() && !isEar(tip)) ++tip;
        const auto [a, b, c] = earAt(tip);
        const auto base = static_cast<uint32_t>(first);
        AddTriangle(base + a, base + b, base + c);
        open.erase(open.begin() + static_cast<ptrdiff_t>(tip));
    }
}

void Solid::Transform(const Matrix4x4& matrix) {
    // The inverse transpose keeps normals at right angles to the surface under uneven scaling.
    // Doubling x turns the direction (1, 1, 0) into (0.5, 1, 0), whereas the plain matrix would
    // tilt it the wrong way.
    const Matrix4x4 forNormals = matrix.inverse().transpose();
    for (SolidVertex& vertex : vertices) {
        vertex.position = matrix.MultiplyPoint3x4(vertex.position);
        vertex.normal = forNormals.MultiplyVector(vertex.normal).normalized();
    }
}

void Solid::Taper(int axis, Vector3 endScale, Vector3 endShift) {
    const Bounds box = bounds();
    const float length = box.size()[axis];
    // A solid that is flat along the axis has no low and high end to blend between, and the
    // division below would fail.
    if (length <= 0) return;
    for (SolidVertex& vertex : vertices) {
        const float along = (vertex.position[axis] - box.min()[axis]) / length;
        for (const int across : {(axis + 1) % 3, (axis + 2) % 3}) {
            // The floor keeps a cross-section from closing to a point or turning inside out, and
            // keeps the division of the normal finite.
            const float scale = std::max(Mathf::Lerp(1, endScale[across], along), 1e-3f);
            // How far the surface moves sideways per unit along the axis, taken from the position
            // before it changes. At x = 1, halving the end of a solid of length 2 gives -0.25, so
            // a normal of (1, 0) at the low end gains 0.25 along the axis.
            const float slope =
                (vertex.position[across] * (endScale[across] - 1) + endShift[across]) / length;
            vertex.position[across] = vertex.position[across] * scale + endShift[across] * along;
            vertex.normal[across] /= scale;
            vertex.normal[axis] -= vertex.normal[across] * slope;
        }
        vertex.normal = vertex.normal.normalized();
    }
}

void Solid::Roughen(float amount, uint32_t seed) {
    for (SolidVertex& vertex : vertices) {
        // Keyed by place, so that vertices which coincide move alike. The odd offset keeps round numbers away
        // from the edges of the cells.
        uint32_t key = seed;
        for (int axis = 0; axis < 3; ++axis) {
            // Cells are 0.005 wide. A coordinate of 0.5 gives 100.371 and falls in cell 100, as
            // does one that rounding has left slightly below 0.5.
            key = key * 7919 + static_cast<uint32_t>(Mathf::FloorToInt(vertex.position[axis] * 200 + 0.371f));
        }
        vertex.position += Vector3(ShapeNoise(key, 0), ShapeNoise(key, 1), ShapeNoise(key, 2)) * amount;
    }
}

void Solid::Facet() {
    std::vector<SolidVertex> separate;
    for (size_t i = 0; i < triangles.size(); i += 3) {
        const SolidVertex &a = vertices[triangles[i]], &b = vertices[triangles[i + 1]],
                          &c = vertices[triangles[i + 2]];
        Vector3 normal = Vector3::Cross(b.position - a.position, c.position - a.position);
        normal /= std::max(normal.magnitude(), 1e-20f);
        // The winding does not tell which side is out, so the old normals of the three corners
        // choose the sign.
        normal *= Mathf::Sign(Vector3::Dot(normal, a.normal + b.normal + c.normal));
        for (const SolidVertex* corner : {&a, &b, &c}) separate.emplace_back(*corner).normal = normal;
    }
    // Replaced only after the loop, which still reads the shared vertices. Each triangle now owns
    // three consecutive ones, so the indices simply count up.
    vertices = std::move(separate);
    std::iota(triangles.begin(), triangles.end(), 0u);
}

Solid Revolve(std::vector<Vector2> profile, bool isClosed, const Rounding& rounding, int sides,
              float arcDegrees) {
    Tidy(profile, isClosed);
    std::vector<ContourPoint> contour = Contour(profile, isClosed, rounding);
    for (ContourPoint* end : {&contour.front(), &contour.back()}) {
        // At the axis all meridians meet in one point. If the normal there is nearly vertical it
        // is made exactly so, which lets them agree and gives a dome a smooth tip; with a smooth
        // angle of 32, the tip of a cone whose normal leans 45 degrees stays as it is.
        const bool isPole = std::abs(end->position.x) < kVectorEpsilon;
        const Vector2 axis(0, Mathf::Sign(end->normal.y));
        if (isPole && Vector2::Angle(end->normal, axis) <= rounding.smoothAngle) end->normal = axis;
    }

    Solid solid;
    const float arc = arcDegrees * Mathf::Deg2Rad;
    // `sides` counts a full turn, so 12 sides over 90 degrees make 3 steps.
    const int steps = std::max(1, Mathf::RoundToInt(static_cast<float>(sides) * arcDegrees / 360));
    // The arc is centred on +z: 90 degrees run from -45 to 45.
    const auto angleAt = [&](float step) { return arc * (step / static_cast<float>(steps) - 0.5f); };
    const auto addMeridian = [&](float step, float normalStep) {
        for (size_t i = 0; i < contour.size(); ++i) {
            const Vector2 uv(step / static_cast<float>(steps),
                             static_cast<float>(i) / static_cast<float>(contour.size() - 1));
            solid.vertices.push_back({Around(contour[i].position, angleAt(step)),
                                      Around(contour[i].normal, angleAt(normalStep)), uv});
        }
    };
    // Round shapes share each meridian between neighbouring sides. A full turn still has steps + 1
    // of them, so that the texture can run from 0 to 1 across the seam.
    if (sides > kMostFacetedSides) {
        for (int step = 0; step <= steps; ++step)
            addMeridian(static_cast<float>(step), static_cast<float>(step));
        solid.JoinGrid(steps + 1, contour.size());
    } else {
        // Each side of a prism gets two meridians of its own, both with the normal of its middle,
        // so the sides look flat. Joining happens inside the loop because JoinGrid sees just the
        // latest pair.
        for (int step = 0; step < steps; ++step) {
            const float middle = static_cast<float>(step) + 0.5f;
            addMeridian(middle - 0.5f, middle);
            addMeridian(middle + 0.5f, middle);
            solid.JoinGrid(2, contour.size());
        }
    }

    if (arcDegrees >= 360) return solid;
    std::vector<Vector2> section(contour.size());
    std::ranges::transform(contour, section.begin(), &ContourPoint::position);
    for (const float side : {-1.0f, 1.0f}) {
        // The cut faces a quarter turn beyond its own plane: an arc of 90 degrees ends at 45, and
        // its cap faces 135.
        const Vector3 normal = Around(Vector2::right, side * (arc + Mathf::PI) / 2);
        AddCap(solid, section,
               [&](Vector2 point) { return SolidVertex{Around(point, side * arc / 2), normal, point}; });
    }
    return solid;
}

Solid Extrude(std::vector<Vector2> outline, float depth, Rounding corners, const Rounding& edges) {
    Tidy(outline, true);
    // Stops just short of half the depth, so that the two bevels leave some wall between them.
    const float bevel = std::min(edges.radius, depth * kLargestCut);
    // A corner tighter than the bevel would have no arc left to shrink toward the cap. Raising it
    // to the bevel's radius makes the inset arc close to one point, which rounds the corner of the
    // solid like part of a ball.
    if (corners.radius <= bevel) corners = {bevel, edges.segments, corners.smoothAngle};
    const std::vector<ContourPoint> contour = Contour(outline, true, corners, bevel);

    Solid solid;
    const int steps = bevel > 0 ? edges.segments : 0;
    for (const float side : {-1.0f, 1.0f}) {
        // With one step the four rings are the lower rim, the lower and upper edge of the wall,
        // and the upper rim. Without a bevel one ring per side remains, at the full outline.
        for (int ring = 0; ring <= steps; ++ring) {
            // From the rim of the lower cap out to the wall, then from the wall in to the upper cap.
            const int step = side < 0 ? steps - ring : ring;
            const float angle =
                Mathf::PI / 2 * static_cast<float>(step) / static_cast<float>(std::max(steps, 1));
            const float outward = std::cos(angle);
            const float y = side * (depth / 2 - bevel + bevel * std::sin(angle));
            for (const ContourPoint& point : contour) {
                const Vector2 place = Vector2::Lerp(point.inset, point.position, outward);
                const Vector3 normal(point.normal.x * outward, side * std::sin(angle),
                                     point.normal.y * outward);
                solid.vertices.push_back({{place.x, y, place.y}, normal, place});
            }
        }
    }
    solid.JoinGrid(2 * (steps + 1), contour.size());

    std::vector<Vector2> cap(contour.size());
    std::ranges::transform(contour, cap.begin(), &ContourPoint::inset);
    for (const float side : {-1.0f, 1.0f}) {
        AddCap(solid, cap, [&](Vector2 point) {
            return SolidVertex{{point.x, side * depth / 2, point.y}, {0, side, 0}, point};
        });
    }
    return solid;
}

Solid Sweep(std::span<const Vector3> path, float startRadius, float endRadius, int sides) {
    if (path.size() < 2) throw ArgumentException("the path has too few points");
    const size_t last = path.size() - 1;
    const auto legAt = [&](size_t leg) { return (path[leg + 1] - path[leg]).normalized(); };
    std::vector<Vector2> circle;
    for (int side = 0; side <= sides; ++side) {
        circle.push_back(
            Turned(Vector2::up, 2 * Mathf::PI * static_cast<float>(side) / static_cast<float>(sides)));
    }

    Solid solid;
    // The circle lies in the xy plane, so turning z onto the first leg sets it square to the path.
    const Quaternion startFrame = Quaternion::LookRotation(legAt(0));
    Quaternion frame = startFrame;
    for (size_t i = 0; i <= last; ++i) {
        const Vector3 incoming = legAt(i == 0 ? 0 : i - 1);
        const Vector3 outgoing = legAt(std::min(i, last - 1));
        const Vector3 joint = (incoming + outgoing).normalized();
        const float along = static_cast<float>(i) / static_cast<float>(last);
        for (size_t k = 0; k < circle.size(); ++k) {
            // The ring of the incoming leg, slid along that leg into the plane that halves the bend.
            const Vector3 spoke = frame * Vector3(circle[k]);
            // Makes the offset perpendicular to the joint direction, so both legs meet in one
            // shared ring. At a right-angled bend the spoke within the bend grows to 1.414, which
            // keeps the pipe's thickness along the legs. The floor limits the stretch at very
            // sharp bends.
            const float slide = Vector3::Dot(spoke, joint) / std::max(Vector3::Dot(incoming, joint), 0.25f);
            const Vector3 offset = spoke - incoming * slide;
            solid.vertices.push_back({path[i] + offset * Mathf::Lerp(startRadius, endRadius, along),
                                      offset.normalized(),
                                      {static_cast<float>(k) / static_cast<float>(sides), along}});
        }
        // Carries the frame over by the smallest turn instead of looking it up anew, so the pipe
        // does not twist. After the last point the turn is nil, and the end cap can use the frame
        // as it stands.
        frame = Quaternion::FromToRotation(incoming, outgoing) * frame;
    }
    solid.JoinGrid(path.size(), circle.size());
    // The caps are cut from the unit circle and scaled afterwards. A radius of zero thus still has
    // a polygon to fill, and AddTriangle drops its triangles.
    AddCap(solid, circle, [&](Vector2 point) {
        return SolidVertex{path.front() + startFrame * Vector3(point) * startRadius, -legAt(0), {0, 0}};
    });
    AddCap(solid, circle, [&](Vector2 point) {
        return SolidVertex{path.back() + frame * Vector3(point) * endRadius, legAt(last - 1), {0, 1}};
    });
    return solid;
}

Solid FlatPolygon(std::vector<Vector2> outline) {
    Tidy(outline, true);
    Solid solid;
    AddCap(solid, outline,
           [](Vector2 point) { return SolidVertex{{point.x, 0, point.y}, Vector3::up, point}; });
    return solid;
}

float ShapeNoise(uint32_t seed, uint32_t index) {
    uint32_t hash = seed * 0x9E3779B1u + index * 0x85EBCA77u + 0x165667B1u;
    hash = (hash ^ hash >> 15) * 0x2C1B3C6Du;
    hash = (hash ^ hash >> 12) * 0x297A2D39u;
    // The top 24 bits fit a float exactly. Dividing by 2^23 spreads them from 0 to just under 2,
    // so the result includes -1 but never reaches 1.
    return static_cast<float>((hash ^ hash >> 15) >> 8) / (1 << 23) - 1;
}

}  // namespace Tav
