/*
 * Tests rays, spheres and points against boxes, spheres and cylinders. The box shape turns its
 * center and half sizes into two corners and leaves its ray and sphere tests to free functions,
 * while the sphere shape does its own arithmetic. A ray meets a box axis by axis: the latest entry
 * into a range picks the face, and the other two coordinates must then lie on it.
 */
#include "simulation/paths/obstacles.h"

namespace Tav::Kel {
namespace {

/// Where a ray enters the range of a box on one axis.
struct SlabEntry {
    float t = -1;      ///< The fraction of the ray.
    float normal = 0;  ///< 0 when the ray starts inside the range.
};

/// False when the ray ends before it reaches the range.
bool EnterSlab(float origin, float delta, float low, float high, SlabEntry& entry) {
    if (origin < low) {
        // The gap is positive, so a zero or opposite delta leaves here and the division below is
        // never by zero. From 0 with delta 10 and low 4, t is 0.4.
        if (low - origin > delta) return false;
        entry = {(low - origin) / delta, -1};
    } else if (origin > high) {
        if (high - origin < delta) return false;
        entry = {(high - origin) / delta, 1};
    }
    // A start inside the range keeps t at -1, below that of an axis the ray has to enter.
    return true;
}

}  // namespace

namespace Paths {

bool BoxBounds::Contains(UVector3 point) const {
    const UVector3 offset = point - center;
    return UMathf::Abs(offset.x) < extents.x && UMathf::Abs(offset.y) < extents.y &&
           UMathf::Abs(offset.z) < extents.z;
}

bool BoxBounds::IntersectRay(UVector3 rayBegin, UVector3 rayDelta, HitInfo& hit) const {
    return PhysUtils::TestRayAABBIntersection(rayBegin, rayDelta, center - extents, center + extents,
                                              hit.hitPos, hit.hitNormal);
}

bool BoxBounds::IntersectSphere(UVector3 position, float radius) const {
    return PhysUtils::TestSphereAABBIntersection(position, radius, center - extents, center + extents);
}

bool SphereBounds::Contains(UVector3 point) const {
    return UVector3::Distance(point, center) <= radius_;
}

bool SphereBounds::IntersectRay(UVector3 rayBegin, UVector3 rayDelta, HitInfo& hit) const {
    hit = {};
    const UVector3 direction = rayDelta.normalized();
    const UVector3 toCenter = center - rayBegin;
    const float toClosest = UVector3::Dot(direction, toCenter);
    // By Pythagoras. With toClosest 5, the center 3 off the line and radius 5, this is 25 + (25 -
    // 34) = 16: half the chord is 4, and the hit lies 5 - 4 = 1 along the ray. A ray that only
    // grazes the sphere gives 0 and misses.
    const float halfChordSq = toClosest * toClosest + (radius_ * radius_ - toCenter.sqrMagnitude());
    if (halfChordSq <= 0) return false;

    const float halfChord = UMathf::Sqrt(halfChordSq);
    const bool liesBehind = toClosest + halfChord < 0;
    if (liesBehind) return false;

    hit.hitPos = rayBegin + direction * (toClosest - halfChord);
    hit.hitNormal = (hit.hitPos - center).normalized();
    return (hit.hitPos - rayBegin).sqrMagnitude() <= rayDelta.sqrMagnitude();
}

bool SphereBounds::IntersectSphere(UVector3 position, float radius) const {
    return UVector3::Distance(position, center) < radius_ + radius;
}

}  // namespace Paths

namespace PhysUtils {

bool TestRayAABBIntersection(UVector3 rayOrigin, UVector3 rayDelta, UVector3 boundsMin, UVector3 boundsMax,
                             UVector3& hitPos, UVector3& hitNormal) {
    hitPos = hitNormal = UVector3::zero;
    SlabEntry x, y, z;
    if (!EnterSlab(rayOrigin.x, rayDelta.x, boundsMin.x, boundsMax.x, x) ||
        !EnterSlab(rayOrigin.y, rayDelta.y, boundsMin.y, boundsMax.y, y) ||
        !EnterSlab(rayOrigin.z, rayDelta.z, boundsMin.z, boundsMax.z, z)) {
        return false;
    }
    if (x.normal == 0 && y.normal == 0 && z.normal == 0) {
        hitPos = rayOrigin;
        hitNormal = -rayDelta.normalized();
        return true;
    }

    // The ray can only hit the face of the range that it enters last.
    const auto withinX = [&] { return hitPos.x >= boundsMin.x && hitPos.x <= boundsMax.x; };
    const auto withinY = [&] { return hitPos.y >= boundsMin.y && hitPos.y <= boundsMax.y; };
    const auto withinZ = [&] { return hitPos.z >= boundsMin.z && hitPos.z <= boundsMax.z; };
    // At least one axis was entered by now, so the largest t is a real entry. On a tie x goes
    // before y, and y before z.
    if (x.t >= y.t && x.t >= z.t) {
        hitPos = rayOrigin + rayDelta * x.t;
        hitNormal.x = x.normal;
        // x is left out, since rounding could put it just off its own face.
        return withinY() && withinZ();
    }
    if (y.t >= z.t) {
        hitPos = rayOrigin + rayDelta * y.t;
        hitNormal.y = y.normal;
        return withinX() && withinZ();
    }
    hitPos = rayOrigin + rayDelta * z.t;
    hitNormal.z = z.normal;
    return withinX() && withinY();
}

UVector3 GetClosestPointInAABB(UVector3 point, UVector3 min, UVector3 max) {
    return {UMathf::Clamp(point.x, min.x, max.x), UMathf::Clamp(point.y, min.y, max.y),
            UMathf::Clamp(point.z, min.z, max.z)};
}

bool TestSphereAABBIntersection(UVector3 sphereCenter, float sphereRadius, UVector3 boundsMin,
                                UVector3 boundsMax) {
    const UVector3 closest = GetClosestPointInAABB(sphereCenter, boundsMin, boundsMax);
    // A center inside the box is its own closest point, so the distance is 0 and a positive radius
    // intersects.
    return (closest - sphereCenter).sqrMagnitude() < sphereRadius * sphereRadius;
}

bool TestPointCylinderIntersection(UVector3 cylinderStart, UVector3 cylinderEnd, float cylinderLengthSq,
                                   float cylinderRadiusSq, UVector3 testPoint) {
    const UVector3 axis = cylinderEnd - cylinderStart;
    const UVector3 p = testPoint - cylinderStart;
    // In float, unlike UVector3::Dot.
    const float along = axis.x * p.x + axis.y * p.y + axis.z * p.z;
    if (along < 0 || along > cylinderLengthSq) return false;
    // The squared distance from the axis. For an axis of length 4 and a point 2 along it and 3
    // away, along is 8 and this is 13 - 64 / 16 = 9. It holds only if cylinderLengthSq is the
    // squared length of the axis.
    return p.z * p.z + (p.x * p.x + p.y * p.y) - along * along / cylinderLengthSq <= cylinderRadiusSq;
}

}  // namespace PhysUtils
}  // namespace Tav::Kel
