/*
 * Checks the geometry that movement and collision rest on, with shapes and curves small enough to
 * work out by hand. Rays and spheres are tested against boxes and spheres, with care for what
 * counts as touching, then come thrown arcs, polylines, splines and the lookup of points and areas
 * in a level. A ray is a start and a full displacement, so its length limits what it can hit. The
 * cases share no state, and the ray tests go through one helper that compares position and normal
 * where a hit is expected.
 */
#include <gtest/gtest.h>

#include "simulation/paths/ballistics.h"
#include "simulation/paths/curves.h"
#include "simulation/paths/level_data.h"
#include "simulation/paths/obstacles.h"
#include "support/simulation/vector_matchers.h"

namespace Tav::Kel {
namespace {

struct RayCase {
    const char* what;
    UVector3 begin;
    UVector3 delta;
    std::optional<HitInfo> hit;
};

void ExpectHits(const Paths::Bounds& shape, std::initializer_list<RayCase> cases) {
    for (const RayCase& ray : cases) {
        SCOPED_TRACE(ray.what);
        HitInfo hit;
        EXPECT_EQ(shape.IntersectRay(ray.begin, ray.delta, hit), ray.hit.has_value());
        if (ray.hit) {
            EXPECT_THAT(hit.hitPos, IsAt(ray.hit->hitPos));
            EXPECT_THAT(hit.hitNormal, IsAt(ray.hit->hitNormal));
        }
    }
}

// The second argument is half the size, so the box spans -1 to 1. The ray from above reaches y = 1
// halfway along, at x = 0.5. A ray that starts inside is stopped on the spot, with a normal that
// points against its direction.
TEST(Obstacles, RayAgainstBox) {
    ExpectHits(Paths::BoxBounds(UVector3::zero, UVector3::one),
               {
                   {"from the left", {-3, 0, 0}, {4, 0, 0}, HitInfo{{-1, 0, 0}, {-1, 0, 0}}},
                   {"from above", {0, 3, 0}, {1, -4, 0}, HitInfo{{0.5f, 1, 0}, {0, 1, 0}}},
                   {"from the front", {0, 0, 3}, {0, 0, -2}, HitInfo{{0, 0, 1}, {0, 0, 1}}},
                   {"x wins on an edge", {2, 0, 2}, {-2, 0, -2}, HitInfo{{1, 0, 1}, {1, 0, 0}}},
                   {"from inside", {0.5f, 0, 0}, {0, 0, 9}, HitInfo{{0.5f, 0, 0}, {0, 0, -1}}},
                   {"too short", {-3, 0, 0}, {1.9f, 0, 0}, {}},
                   {"beside it", {-3, 0, 2}, {6, 0, 0}, {}},
                   {"past a corner", {-3, 0, 0}, {4, 0, 4}, {}},
               });
}

// From inside, the hit is where the line enters the sphere, here at -1, behind the start at 0.5. A
// ray without length has no direction, so the normal points from the centre to the point. Grazing
// the surface is no hit.
TEST(Obstacles, RayAgainstSphere) {
    ExpectHits(Paths::SphereBounds(UVector3::zero, 1),
               {
                   {"head on", {-3, 0, 0}, {4, 0, 0}, HitInfo{{-1, 0, 0}, {-1, 0, 0}}},
                   {"from inside", {0.5f, 0, 0}, {4, 0, 0}, HitInfo{{-1, 0, 0}, {-1, 0, 0}}},
                   {"a point inside", {0, 0.5f, 0}, {}, HitInfo{{0, 0.5f, 0}, {0, 1, 0}}},
                   {"too short", {-3, 0, 0}, {1.9f, 0, 0}, {}},
                   {"tangent", {-3, 1, 0}, {6, 0, 0}, {}},
                   {"wholly behind", {2, 0, 0}, {10, 0, 0}, {}},
               });
}

// A point on the surface is outside a box but inside a sphere. For two bodies, mere contact is no
// overlap: at distance 3, radii of 1 and 2 just meet and 2.1 is needed.
TEST(Obstacles, Touching) {
    const Paths::BoxBounds box(UVector3::zero, UVector3::one);
    const Paths::SphereBounds sphere(UVector3::zero, 1);
    EXPECT_FALSE(box.Contains(UVector3::up));
    EXPECT_TRUE(sphere.Contains(UVector3::up));
    for (const Paths::Bounds* shape : std::initializer_list<const Paths::Bounds*>{&box, &sphere}) {
        EXPECT_FALSE(shape->IntersectSphere({3, 0, 0}, 2));
        EXPECT_TRUE(shape->IntersectSphere({3, 0, 0}, 2.1f));
    }
    // These boxes are given by their lowest and highest corners, not by centre and half size, so
    // the two share just the face at y = 1.
    EXPECT_FALSE(PhysUtils::TestAABBsIntersection({}, UVector3::one, UVector3::up, {1, 2, 1}));
    // The 4 is the square of the axis length of 2 and has to agree with the axis. The rim itself
    // is inside, while {1, 1, 0.5} is 1.25 from the axis when squared, beyond 1.
    EXPECT_TRUE(PhysUtils::TestPointCylinderIntersection({}, {0, 2, 0}, 4, 1, {1, 2, 0}));
    EXPECT_FALSE(PhysUtils::TestPointCylinderIntersection({}, {0, 2, 0}, 4, 1, {0, 2.1f, 0}));
    EXPECT_FALSE(PhysUtils::TestPointCylinderIntersection({}, {0, 2, 0}, 4, 1, {1, 1, 0.5f}));
}

// The apex is 2 above the higher end. For a target at height 3 the rise is 5, which under a
// gravity of 10 needs an upward speed of 10 and takes 1 s, the speed divided by 10. Without
// gravity there is no arc, and the result is all zero.
TEST(Ballistics, ArrivesWithTheApexAboveTheHigherEnd) {
    for (const UVector3 target : {UVector3(8, 3, -2), UVector3(8, -3, 2), UVector3::zero}) {
        const LaunchData arc = Ballistics::CalculatePath(UVector3::zero, target, 2, -10);
        EXPECT_THAT(Ballistics::GetPositionAlongPath(arc, arc.arrivalTime), IsAt(target));
        const float apex = Ballistics::GetPositionAlongPath(arc, arc.launchVelocity.y / 10).y;
        EXPECT_NEAR(apex, std::max(target.y, 0.0f) + 2, 1e-4);
    }
    const LaunchData weightless = Ballistics::CalculatePath(UVector3::zero, UVector3::one, 2, 0);
    EXPECT_EQ(weightless.arrivalTime, 0);
    EXPECT_EQ(weightless.launchVelocity, UVector3::zero);
}

// Distances before the start or past the end are held to the ends. The point {7, 0, -4} is nearest
// to the corner, 3 and 4 away along the axes and so 5 in all.
TEST(CurvePolyline, FacesTheNextEdgeAtACorner) {
    const CurvePolyline curve({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}});
    EXPECT_EQ(curve.GetPoint(-1).tangent, UVector3::right);
    EXPECT_EQ(curve.GetPoint(4).tangent, UVector3::forward);
    EXPECT_THAT(curve.GetPoint(5).worldPosition, IsAt({4, 0, 1}));
    EXPECT_THAT(curve.GetPoint(99).worldPosition, IsAt({4, 0, 3}));

    const CurveProjection corner = curve.ProjectWorldPoint({7, 0, -4});
    EXPECT_EQ(corner.curveDistance, 4);
    EXPECT_EQ(corner.offsetFromCurve, 5);
    EXPECT_EQ(corner.projection.tangent, UVector3::forward);
}

TEST(CurvePolyline, NeedsOneVertex) {
    const CurvePolyline point({UVector3::up});
    EXPECT_EQ(point.GetPoint(1).tangent, UVector3::zero);
    EXPECT_EQ(point.ProjectWorldPoint({0, 3, 0}).offsetFromCurve, 2);
    EXPECT_THROW(CurvePolyline({}), ArgumentOutOfRangeException);
}

// With three control points at zero the raw curve is 8 * t^3, just 1 at t = 0.5. By arc length,
// half of the way is 4, and a parameter above 1 is held to the end.
TEST(CubicSplineEvaluator, GoesByArcLength) {
    CubicSplineEvaluator evaluator(30);
    EXPECT_THAT(evaluator.EvaluateCubicSplineRaw(0.5f, {}, {}, {}, {8, 0, 0}), IsAt({1, 0, 0}));
    EXPECT_THAT(evaluator.EvaluateCubicSpline(0.5f, {}, {}, {}, {8, 0, 0}), IsAt({4, 0, 0}));
    EXPECT_THAT(evaluator.EvaluateCubicSpline(2, {}, {}, {}, {8, 0, 0}), IsAt({8, 0, 0}));
}

TEST(LevelManager, FindsPointsAndAreas) {
    using enum LevelData::AreaType;
    const LevelManager level({
        .areas = {{Unwalkable, {}, UVector3::one}, {Ground, {}, {5, 5, 5}}},
        .spawnPoints = {{0, {1, 0, 0}}, {0, {2, 0, 0}, {}, "boss"}, {1, {3, 0, 0}}, {0, {4, 0, 0}}},
        .supplyDropPoints = {{{1, 0, 0}, "a"}, {{2, 0, 0}, "a"}},
    });
    // An empty tag asks for the points without a tag, so the boss point is left out and the second
    // result is the one at x = 4.
    EXPECT_THAT(level.GetSpawnPoints(0, ""), testing::SizeIs(2));
    EXPECT_EQ(level.GetSpawnPoints(0, "")[1].position.x, 4);
    EXPECT_THAT([&] { level.GetSpawnPoints(1, "boss"); },
                testing::ThrowsMessage<InvalidOperationException>(
                    "No spawn points found for teamIndex 1 and tag 'boss'"));
    // The point lies in both areas, and 3 is their two types combined.
    EXPECT_EQ(static_cast<int>(level.GetAreaType(UVector3::one)), 3);
    EXPECT_EQ(level.GetAreaType({6, 0, 0}), None);
    // Two points share this name, and the first one is returned.
    EXPECT_EQ(level.GetSupplyDropPointByName("a")->position.x, 1);
}

}  // namespace
}  // namespace Tav::Kel
