/*
 * Builds the solid for one shape element. ShapeBuilder finds the method by the element's name;
 * most methods make an outline to extrude or a profile to revolve about y, with the bevel and side
 * count fitted to the size. Build then finishes each solid the same way: colour blend, axis, taper
 * and roughness. Methods can influence these steps through `axis_` and `hasOwnColorBlend_`, so
 * they must run first. Attributes are read along the way, which also records them as known to the
 * caller's check for misspelt ones.
 */
#include "engine/graphics/models/shapes.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/resources/value_text.h"
#include "runtime/base/exceptions.h"
#include "runtime/base/parse.h"

namespace Tav {
namespace {

// The least value for lengths that must not be zero, and the least width of a disc's ring.
constexpr float kSmallest = 1e-4f;
constexpr float kLargest = 1e4f;
constexpr float kMostCells = 256;

// The bevel that a shape gets unless it is told otherwise. One too fine to be seen is not worth its
// triangles.
constexpr float kBevelShare = 0.14f;
constexpr float kLargestOwnBevel = 0.08f;
constexpr float kSmallestOwnBevel = 0.008f;

class ShapeBuilder {
public:
    ShapeBuilder(ShapeAttributes& attributes, const ShapeDetail& detail, uint32_t seed)
        : attributes_(attributes), detail_(detail), seed_(seed) {}

    Solid Build() {
        struct Kind {
            std::string_view name;
            Solid (ShapeBuilder::*build)();
        };
        static constexpr Kind kKinds[] = {
            {"Box", &ShapeBuilder::Box},         {"Wedge", &ShapeBuilder::Wedge},
            {"Extrude", &ShapeBuilder::Prism},   {"Cylinder", &ShapeBuilder::Cylinder},
            {"Cone", &ShapeBuilder::Cone},       {"Sphere", &ShapeBuilder::Sphere},
            {"Dome", &ShapeBuilder::Dome},       {"Capsule", &ShapeBuilder::Capsule},
            {"Torus", &ShapeBuilder::Torus},     {"Lathe", &ShapeBuilder::Lathe},
            {"Tube", &ShapeBuilder::Tube},       {"Rock", &ShapeBuilder::Rock},
            {"Plane", &ShapeBuilder::Plane},     {"Disc", &ShapeBuilder::Disc},
            {"Polygon", &ShapeBuilder::Polygon},
        };
        const AssetElement& element = attributes_.element;
        const Kind* kind = std::ranges::find(kKinds, element.name, &Kind::name);
        if (kind == std::end(kKinds)) element.Fail(fmt::format("there is no shape <{}>", element.name));
        // The blend comes before the axis matrix and so follows the shape's own y. `axis_` is read
        // after the shape is built, because Wedge changes that default. Deform comes last and
        // works along the turned axes.
        Solid solid = (this->*kind->build)();
        if (!hasOwnColorBlend_) BlendColorsUpward(solid);
        solid.Transform(AxisMatrix(attributes_.Get<std::string>("axis", axis_)));
        Deform(solid);
        return solid;
    }

private:
    // The fallback has to lie in the range as well.
    float Length(std::string_view name, float fallback) {
        return attributes_.GetWithin(name, fallback, kSmallest, kLargest);
    }
    float OptionalLength(std::string_view name, float fallback = 0) {
        return attributes_.GetWithin(name, fallback, 0.0f, kLargest);
    }

    Vector3 Size() {
        const Vector3 size = attributes_.Get("size", Vector3::one);
        // Written as a negation so that NaN fails too.
        if (!(size.x > 0 && size.y > 0 && size.z > 0)) attributes_.element.Fail("a size must be above zero");
        return size;
    }

    template <class Point, int Dimensions>
    std::vector<Point> Points(std::string_view name) {
        const auto text = attributes_.Require<std::string>(name);
        // The words are views into `text`, which must outlive them.
        const std::vector<std::string_view> words = SplitWords(text, " ,;\t\r\n");
        if (words.size() % Dimensions != 0) {
            attributes_.element.Fail(fmt::format("each point of '{}' has {} numbers", name, Dimensions));
        }
        std::vector<Point> points(words.size() / Dimensions);
        for (size_t i = 0; i < words.size(); ++i) {
            // The numbers fill the points in turn: of "0 0, 1 2", word 2 becomes the x of point 1.
            // BuildShape gives a FormatException from here the element's location.
            points[i / Dimensions][static_cast<int>(i % Dimensions)] = Parse<float>(words[i]);
        }
        return points;
    }

    std::vector<Vector2> Outline() {
        std::vector<Vector2> outline = Points<Vector2, 2>("outline");
        if (attributes_.Get("symmetric", false)) {
            // Walks back from the last point to the first, so the mirrored half carries on round
            // the outline: (1, 0), (1, 2) is followed by (-1, 2), (-1, 0).
            for (size_t i = outline.size(); i-- > 0;) outline.push_back({-outline[i].x, outline[i].y});
        }
        return outline;
    }

    Rounding Bevel(float thinnest) const {
        // A thickness of 0.3 gives a bevel of 0.042, a thickness of 1 is held to 0.08, and 0.05
        // would give 0.007, which is dropped to 0.
        const float own = std::min(thinnest * kBevelShare, kLargestOwnBevel);
        const float bevel = detail_.bevel.value_or(own < kSmallestOwnBevel ? 0 : own);
        // A bevel that was asked for is limited too: at just under half the thickness, those from
        // opposite sides cannot meet.
        return {std::min(bevel, thinnest * 0.499f), detail_.segments, detail_.smoothAngle};
    }

    int Sides(float radius) const {
        if (detail_.sides) return *detail_.sides;
        return radius < 0.08f ? 8 : radius < 0.3f ? 12 : radius < 0.8f ? 16 : 24;
    }

    static float Thinnest(std::span<const Vector2> points) {
        // Bounds work on 3D points; z plays no part in the result.
        std::vector<Vector3> flat(points.begin(), points.end());
        const Vector3 size = Bounds::Around(flat).size();
        return std::min(size.x, size.y);
    }

    Solid Extruded(std::vector<Vector2> outline, float depth) {
        // Rounded corners get at least 3 segments, even where the bevel has fewer.
        const Rounding corners{OptionalLength("corner"), std::max(detail_.segments, 3), detail_.smoothAngle};
        // Measured before the outline is moved away.
        const Rounding edges = Bevel(std::min(depth, Thinnest(outline)));
        return Extrude(std::move(outline), depth, corners, edges);
    }

    // `radius` only chooses the number of sides; the size itself comes from the profile.
    Solid Revolved(std::vector<Vector2> profile, bool isClosed, const Rounding& rounding, float radius) {
        const float arc = attributes_.GetWithin("arc", 360.0f, 1.0f, 360.0f);
        return Revolve(std::move(profile), isClosed, rounding, Sides(radius), arc);
    }

    /// Part of a circle around `center`, between two angles from the level in degrees.
    static void AddArc(std::vector<Vector2>& points, Vector2 center, float radius, float from, float to,
                       int steps) {
        // Both ends are included, which makes `steps` + 1 points. From -90 to 90 in 8 steps with
        // radius 0.5, the arc runs from (0, -0.5) through (0.5, 0) to (0, 0.5).
        for (int step = 0; step <= steps; ++step) {
            const float degrees = Mathf::Lerp(from, to, static_cast<float>(step) / static_cast<float>(steps));
            points.push_back(center +
                             Vector2(std::cos(degrees * Mathf::Deg2Rad), std::sin(degrees * Mathf::Deg2Rad)) *
                                 radius);
        }
    }

    // A radius of 0.5 has 16 sides and so 4 steps a quarter. At least 2 keep a shape with few
    // sides round in profile.
    int QuarterSteps(float radius) const { return std::max(Sides(radius) / 4, 2); }

    Solid Box() {
        // The size stays in the model's axes; `axis` only chooses which edges `corner` rounds.
        const Matrix4x4 toModel = AxisMatrix(attributes_.Get<std::string>("axis", axis_));
        // Takes the size into the shape's own axes; the transpose of an axis matrix is its
        // inverse. With axis x, a size of (2, 3, 4) becomes an outline of 4 by 3 with a depth of
        // 2, and Build turns it back.
        const Vector3 half = Vector3::Abs(toModel.transpose().MultiplyVector(Size())) / 2;
        return Extruded({{-half.x, -half.z}, {half.x, -half.z}, {half.x, half.z}, {-half.x, half.z}},
                        half.y * 2);
    }

    Solid Wedge() {
        const Vector3 half = Size() / 2;
        // The triangle is a side view in (z, y), upright at -z and sloping down towards +z, so by
        // default it is extruded along x.
        axis_ = "x";
        return Extruded({{-half.z, -half.y}, {half.z, -half.y}, {-half.z, half.y}}, half.x * 2);
    }

    Solid Prism() { return Extruded(Outline(), Length("depth", 1)); }

    Solid Cylinder() { return Frustum(1); }
    Solid Cone() { return Frustum(0); }

    Solid Frustum(float topShare) {
        const float radius = Length("radius", 0.5f);
        // `topShare` only sets the default: 1 makes a cylinder and 0 a point, and `top` overrides
        // either.
        const float top = OptionalLength("top", radius * topShare);
        const float half = Length("height", 1) / 2;
        const float hole = OptionalLength("hole");
        // The hole must fit the narrower end, so a cone that ends in a point cannot have one.
        if (hole > 0 && hole >= std::min(radius, top)) attributes_.element.Fail("the hole is too wide");
        const float widest = std::max(radius, top);
        // With a hole, the wall between it and the widest end limits the bevel.
        const Rounding bevel = Bevel(std::min(2 * half, hole > 0 ? widest - hole : 1.5f * widest));
        // Runs from the bottom to the top. Without a hole it starts and ends on the axis and can
        // stay open; with one it is closed, which adds the inner wall.
        return Revolved({{hole, -half}, {radius, -half}, {top, half}, {hole, half}}, hole > 0, bevel, widest);
    }

    Solid Sphere() {
        const float radius = Length("radius", 0.5f);
        std::vector<Vector2> profile;
        AddArc(profile, {}, radius, -90, 90, 2 * QuarterSteps(radius));
        return Revolved(std::move(profile), false, kCurved, radius);
    }

    Solid Dome() {
        const float radius = Length("radius", 0.5f);
        // Starting at the centre gives the dome its floor.
        std::vector<Vector2> profile{Vector2::zero};
        AddArc(profile, {}, radius, 0, 90, QuarterSteps(radius));
        Solid solid = Revolved(std::move(profile), false, kCurved, radius);
        // The arc is a true quarter circle, so another height is reached by stretching: a height
        // of 1 on a radius of 0.5 doubles y.
        solid.Transform(Matrix4x4::Scale({1, Length("height", radius) / radius, 1}));
        return solid;
    }

    Solid Capsule() {
        const float radius = Length("radius", 0.25f);
        // By default 1 / 2 - 0.25 leaves 0.25 on either side of the middle. A height below twice
        // the radius gives a sphere, not overlapping caps.
        const float straight = std::max(Length("height", 1) / 2 - radius, 0.0f);
        std::vector<Vector2> profile;
        AddArc(profile, {0, -straight}, radius, -90, 0, QuarterSteps(radius));
        // The gap between the end of the first arc and the start of this one forms the straight
        // wall.
        AddArc(profile, {0, straight}, radius, 0, 90, QuarterSteps(radius));
        return Revolved(std::move(profile), false, kCurved, radius);
    }

    Solid Torus() {
        const float radius = Length("radius", 0.5f);
        std::vector<Vector2> profile;
        // `radius` reaches to the middle of the ring and `thickness` is a diameter. The defaults
        // give a ring of radius 0.125 around 0.5, so 0.625 overall.
        AddArc(profile, {radius, 0}, Length("thickness", radius / 2) / 2, 0, 360, 8);
        return Revolved(std::move(profile), true, kCurved, radius);
    }

    Solid Lathe() {
        std::vector<Vector2> profile = Points<Vector2, 2>("profile");
        if (profile.empty()) attributes_.element.Fail("the profile has no points");
        const bool isClosed = attributes_.Get("closed", false);
        if (!isClosed) {
            // An open profile is put in order from bottom to top and then joined to the axis at
            // both ends: (0.3, 0), (0.2, 1) becomes (0, 0), (0.3, 0), (0.2, 1), (0, 1). A closed
            // one is used as written.
            if (profile.front().y > profile.back().y) std::ranges::reverse(profile);
            profile.insert(profile.begin(), {0, profile.front().y});
            profile.push_back({0, profile.back().y});
        }
        const float radius = std::ranges::max(profile, {}, &Vector2::x).x;
        const Rounding bevel = Bevel(Thinnest(profile) / 2);
        return Revolved(std::move(profile), isClosed, bevel, radius);
    }

    Solid Tube() {
        const float radius = Length("radius", 0.05f);
        Solid solid = Sweep(Points<Vector3, 3>("path"), radius, OptionalLength("top", radius), Sides(radius));
        // Blends by the solid's v, since height says nothing about a path that runs level.
        for (SolidVertex& vertex : solid.vertices) vertex.secondColor = 1 - vertex.uv.y;
        hasOwnColorBlend_ = true;
        return solid;
    }

    Solid Rock() {
        std::vector<Vector2> profile;
        const int sides = detail_.sides.value_or(7);
        // The default 7 sides give 4 steps from pole to pole.
        AddArc(profile, {}, 0.5f, -90, 90, std::max(sides * 2 / 3, 3));
        Solid solid = Revolve(std::move(profile), false, kCurved, sides, 360);
        // Roughened at unit size, by about 0.086 for 7 sides, and scaled after, so the bumps
        // stretch with the rock. Facet follows both, when the surface has its final form.
        solid.Roughen(0.6f / static_cast<float>(sides), seed_);
        solid.Transform(Matrix4x4::Scale(Size()));
        solid.Facet();
        return solid;
    }

    Solid Plane() {
        const Vector2 size = attributes_.Get("size", Vector2::one);
        const Vector2 cells = attributes_.Get("cells", Vector2::one);
        // This negated form also turns NaN away, before the rounding to whole cells.
        if (!(cells.x >= 1 && cells.y >= 1 && cells.x <= kMostCells && cells.y <= kMostCells)) {
            attributes_.element.Fail(fmt::format("a plane has 1 to {} cells a side", kMostCells));
        }
        const int columns = Mathf::RoundToInt(cells.x);
        const int rows = Mathf::RoundToInt(cells.y);
        Solid solid;
        // Each cell has four vertices of its own, so that neighbours can differ in colour: the
        // second colour alternates like a chessboard and the variation is one per cell.
        for (int cell = 0; cell < columns * rows; ++cell) {
            const int column = cell % columns;
            const int row = cell / columns;
            for (int corner = 0; corner < 4; ++corner) {
                // Bit 0 of `corner` moves along the columns and bit 1 along the rows. With 2 by 1
                // cells, corner 3 of cell 1 has uv (1, 1).
                const Vector2 uv(static_cast<float>(column + corner % 2) / static_cast<float>(columns),
                                 static_cast<float>(row + corner / 2) / static_cast<float>(rows));
                solid.vertices.push_back({{(uv.x - 0.5f) * size.x, 0, (uv.y - 0.5f) * size.y},
                                          Vector3::up,
                                          uv,
                                          static_cast<float>((column + row) % 2),
                                          ShapeNoise(seed_, cell)});
            }
            solid.JoinGrid(2, 2);
        }
        hasOwnColorBlend_ = true;
        return solid;
    }

    Solid Disc() {
        const float radius = Length("radius", 0.5f);
        const float hole = attributes_.GetWithin("hole", 0.0f, 0.0f, radius - kSmallest);
        const float arc = attributes_.GetWithin("arc", 360.0f, 1.0f, 360.0f);
        Solid solid = Revolve({{radius, 0}, {hole, 0}}, false, kCurved, detail_.sides.value_or(32), arc);
        for (SolidVertex& vertex : solid.vertices) {
            // A disc is level, so the colour blends from the hole to the rim instead of by height.
            vertex.secondColor = Mathf::InverseLerp(hole, radius, vertex.position.magnitude());
            // Lays the texture flat across the whole disc: with radius 0.5, the rim point at x =
            // 0.5 gets uv (1, 0.5).
            vertex.uv = vertex.position.xz() / (2 * radius) + Vector2(0.5f, 0.5f);
        }
        hasOwnColorBlend_ = true;
        return solid;
    }

    Solid Polygon() { return FlatPolygon(Outline()); }

    static void BlendColorsUpward(Solid& solid) {
        const Bounds box = solid.bounds();
        for (SolidVertex& vertex : solid.vertices) {
            // The limits are swapped on purpose: the result is 0 at the top and 1 at the foot,
            // where the second colour is full.
            vertex.secondColor = Mathf::InverseLerp(box.max().y, box.min().y, vertex.position.y);
        }
    }

    /// Lays the shape's own y along an axis. An outline then reads as a side view (z, y) or a front view (x,
    /// y).
    Matrix4x4 AxisMatrix(std::string_view axis) const {
        if (axis == "y") return Matrix4x4::identity;
        // The shape's y goes to x, its x to z and its z to y.
        if (axis == "x") return {{{0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}}};
        // Swapping two axes is a reflection, so the winding reverses; the model builder compares
        // it with the normals and corrects it.
        if (axis == "z") return {{{1, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}};
        attributes_.element.Fail("an axis is x, y or z");
    }

    void Deform(Solid& solid) {
        if (attributes_.Has("taper") || attributes_.Has("shear")) {
            const Vector2 taper = attributes_.Get("taper", Vector2::one);
            const Vector2 shear = attributes_.Get("shear", Vector2::zero);
            // The first argument is the axis along which the change grows: 1 is y here, and 2 is z
            // for `nose`.
            solid.Taper(1, {taper.x, 1, taper.y}, {shear.x, 0, shear.y});
        }
        if (attributes_.Has("nose")) solid.Taper(2, Vector3(attributes_.Require<Vector2>("nose"), 1), {});
        const float roughness = OptionalLength("rough");
        if (roughness > 0) solid.Roughen(roughness, seed_);
        // Facets come after all movement of the vertices, so that their flat normals fit the final
        // surface.
        if (roughness > 0 || detail_.isFaceted) solid.Facet();
    }

    /// For the profiles of round things, where only a right angle is a corner.
    static constexpr Rounding kCurved{0, 1, 65};

    ShapeAttributes& attributes_;
    const ShapeDetail& detail_;
    uint32_t seed_;
    // The default for the `axis` attribute.
    std::string axis_ = "y";
    // Set by shapes that fill in `secondColor` themselves, to keep Build from overwriting it.
    bool hasOwnColorBlend_ = false;
};

}  // namespace

Solid BuildShape(ShapeAttributes& attributes, const ShapeDetail& detail, uint32_t seed) {
    try {
        // Errors from the geometry and number parsing do not know the element, so they are raised
        // again through it.
        return ShapeBuilder(attributes, detail, seed).Build();
    } catch (const ArgumentException& error) {
        attributes.element.Fail(error.Message());
    } catch (const FormatException& error) {
        attributes.element.Fail(error.Message());
    }
}

}  // namespace Tav
