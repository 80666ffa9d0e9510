// Obstacle shapes and intersection tests. A "ray" is a start and a whole delta: nothing beyond it is hit.
#pragma once

#include "foundation/math/uvector3.h"

namespace Tav::Kel {

struct HitInfo {
    UVector3 hitPos;
    UVector3 hitNormal;
};

namespace Paths {

class Bounds {
public:
    const UVector3 center;
    const UVector3 extents;  ///< Half sizes of the box around the shape.

    virtual ~Bounds() = default;

    virtual bool Contains(UVector3 point) const = 0;
    /// `hit` is overwritten on a miss too.
    virtual bool IntersectRay(UVector3 rayBegin, UVector3 rayDelta, HitInfo& hit) const = 0;
    /// Touching is no intersection.
    virtual bool IntersectSphere(UVector3 position, float radius) const = 0;

protected:
    Bounds(UVector3 center, UVector3 extents) : center(center), extents(extents) {}
};

/// Axis-aligned. A point on a face is outside; a ray that starts inside or on a face hits at its start.
class BoxBounds final : public Bounds {
public:
    BoxBounds(UVector3 center, UVector3 extents) : Bounds(center, extents) {}

    bool Contains(UVector3 point) const override;
    bool IntersectRay(UVector3 rayBegin, UVector3 rayDelta, HitInfo& hit) const override;
    bool IntersectSphere(UVector3 position, float radius) const override;
};

/// A point on the surface is inside. A ray that starts inside hits the surface behind its start, if it is
/// long enough to have reached it.
class SphereBounds final : public Bounds {
public:
    SphereBounds(UVector3 center, float radius) : Bounds(center, {radius, radius, radius}), radius_(radius) {}

    bool Contains(UVector3 point) const override;
    bool IntersectRay(UVector3 rayBegin, UVector3 rayDelta, HitInfo& hit) const override;
    bool IntersectSphere(UVector3 position, float radius) const override;

private:
    float radius_;
};

}  // namespace Paths

namespace PhysUtils {

bool TestRayAABBIntersection(UVector3 rayOrigin, UVector3 rayDelta, UVector3 boundsMin, UVector3 boundsMax,
                             UVector3& hitPos, UVector3& hitNormal);
UVector3 GetClosestPointInAABB(UVector3 point, UVector3 min, UVector3 max);
bool TestSphereAABBIntersection(UVector3 sphereCenter, float sphereRadius, UVector3 boundsMin,
                                UVector3 boundsMax);

/// Touching faces do not intersect.
inline bool TestAABBsIntersection(UVector3 aMin, UVector3 aMax, UVector3 bMin, UVector3 bMax) {
    return aMin.x < bMax.x && aMax.x > bMin.x && aMin.z < bMax.z && aMax.z > bMin.z && aMin.y < bMax.y &&
           aMax.y > bMin.y;
}

/// The end caps and the mantle count as inside.
bool TestPointCylinderIntersection(UVector3 cylinderStart, UVector3 cylinderEnd, float cylinderLengthSq,
                                   float cylinderRadiusSq, UVector3 testPoint);

}  // namespace PhysUtils
}  // namespace Tav::Kel
