/*
 * Does the geometry for colliders: bounds, overlap tests and ray casts on boxes and spheres in
 * world space. The three public functions look at `isSphere` and pick the matching helper. Shapes
 * that just touch count as overlapping. The code expects half extents that are not negative and
 * rotations of unit length. Rays are cast without a limit first, and `CastRay` then drops hits
 * outside the allowed distance.
 */
#include "engine/physics/shapes.h"

namespace Tav {
namespace {

using Axes = std::array<Vector3, 3>;

Axes AxesOf(const ColliderShape& box) {
    return {box.rotation * Vector3::right, box.rotation * Vector3::up, box.rotation * Vector3::forward};
}

/// Half the length of the box's shadow on a line, in units of `direction`'s length.
float Reach(const ColliderShape& box, const Axes& axes, Vector3 direction) {
    float reach = 0;
    for (int i = 0; i < 3; ++i) {
        // Each edge adds its share whatever its sign. A cube with half extents of 1, turned 45
        // degrees about the up axis, reaches 0.71 + 0.71 = 1.41 to the right.
        reach += box.halfExtents[i] * std::abs(Vector3::Dot(axes[static_cast<size_t>(i)], direction));
    }
    return reach;
}

/// Two boxes are apart exactly when a face normal, or the cross product of two edges, separates them.
bool BoxesOverlap(const ColliderShape& a, const ColliderShape& b) {
    const Axes axesA = AxesOf(a);
    const Axes axesB = AxesOf(b);
    const auto separates = [&](Vector3 direction) {
        // The gap and both reaches grow with the length of `direction`, so it need not be
        // normalized.
        const float gap = std::abs(Vector3::Dot(b.center - a.center, direction));
        // Parallel edges have a cross product near zero, which would compare only rounding noise.
        // Nothing is lost by skipping it, as the face normals cover that case.
        return direction.sqrMagnitude() > 1e-6f &&
               gap > Reach(a, axesA, direction) + Reach(b, axesB, direction);
    };
    for (size_t i = 0; i < 3; ++i) {
        if (separates(axesA[i]) || separates(axesB[i])) {
            return false;
        }
        for (const Vector3& edge : axesB) {
            if (separates(Vector3::Cross(axesA[i], edge))) {
                return false;
            }
        }
    }
    return true;
}

bool BoxOverlapsSphere(const ColliderShape& box, const ColliderShape& sphere) {
    const Vector3 local = Quaternion::Inverse(box.rotation) * (sphere.center - box.center);
    // In the box's frame, this is how far the sphere's center lies beyond the faces on each axis,
    // and 0 where it is within. For half extents of 1 and a center at (3, 0.5, 0) it is (2, 0, 0),
    // so a radius of 2 just touches.
    const Vector3 outside = Vector3::Max(Vector3::Abs(local) - box.halfExtents, Vector3::zero);
    return outside.magnitude() <= sphere.halfExtents.x;
}

std::optional<RaycastHit> CastAtSphere(const ColliderShape& sphere, const Ray& ray) {
    // The distance to the point on the ray nearest the center; this holds for a direction of
    // length 1.
    const float closest = Vector3::Dot(sphere.center - ray.origin, ray.direction);
    const float missSquared = (ray.GetPoint(closest) - sphere.center).sqrMagnitude();
    const float halfChordSquared = sphere.halfExtents.x * sphere.halfExtents.x - missSquared;
    if (halfChordSquared < 0) {
        return std::nullopt;
    }
    // Steps back from the nearest point by half the chord. With radius 5, a miss of 3 and a
    // nearest point at 10, half the chord is 4 and the entry is at 6. For a start inside the
    // sphere this is negative, and `CastRay` drops it.
    const float distance = closest - std::sqrt(halfChordSquared);
    const Vector3 point = ray.GetPoint(distance);
    return RaycastHit{nullptr, point, (point - sphere.center).normalized(), distance};
}

std::optional<RaycastHit> CastAtBox(const ColliderShape& box, const Ray& ray) {
    const Quaternion toLocal = Quaternion::Inverse(box.rotation);
    // In this frame the box is axis-aligned around the origin. Rotating keeps lengths, so the
    // distance found also holds for the world ray.
    const Ray local(toLocal * (ray.origin - box.center), toLocal * ray.direction);
    const std::optional<float> distance = Bounds(Vector3::zero, box.halfExtents * 2).IntersectRay(local);
    if (!distance) {
        return std::nullopt;
    }
    // On the face that was hit this is about 0, and on the other axes it is below 0 unless the
    // point lies at an edge. The largest value therefore names the face; a tie goes to the lower
    // axis.
    const Vector3 beyondFace = Vector3::Abs(local.GetPoint(*distance)) - box.halfExtents;
    int face = 0;
    for (int axis = 1; axis < 3; ++axis) {
        face = beyondFace[axis] > beyondFace[face] ? axis : face;
    }
    Vector3 normal;
    // Faces against the ray: one travelling along +x enters through the -x side.
    normal[face] = -Mathf::Sign(local.direction[face]);
    return RaycastHit{nullptr, ray.GetPoint(*distance), box.rotation * normal, *distance};
}

}  // namespace

Bounds BoundsOf(const ColliderShape& shape) {
    if (shape.isSphere) {
        return {shape.center, shape.halfExtents * 2};
    }
    const Axes axes = AxesOf(shape);
    // The reach along each world axis gives the tightest upright box around the rotated one. It is
    // doubled below because `Bounds` takes the full size.
    const Vector3 extents(Reach(shape, axes, Vector3::right), Reach(shape, axes, Vector3::up),
                          Reach(shape, axes, Vector3::forward));
    return {shape.center, extents * 2};
}

bool Overlap(const ColliderShape& a, const ColliderShape& b) {
    if (a.isSphere && b.isSphere) {
        return Vector3::Distance(a.center, b.center) <= a.halfExtents.x + b.halfExtents.x;
    }
    if (a.isSphere || b.isSphere) {
        return a.isSphere ? BoxOverlapsSphere(b, a) : BoxOverlapsSphere(a, b);
    }
    return BoxesOverlap(a, b);
}

std::optional<RaycastHit> CastRay(const ColliderShape& shape, const Ray& ray, float maxDistance) {
    const std::optional<RaycastHit> hit = shape.isSphere ? CastAtSphere(shape, ray) : CastAtBox(shape, ray);
    // A negative distance means the entry lies behind the origin. Hits exactly at `maxDistance`
    // count.
    return hit && hit->distance >= 0 && hit->distance <= maxDistance ? hit : std::nullopt;
}

}  // namespace Tav
