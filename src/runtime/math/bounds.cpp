/*
 * Answers ray, box and frustum queries for boxes kept as a centre and half-size. Growing a box
 * goes through its two corners and back by `MinMax`, while overlap tests compare the distance
 * between centres with the extents. Transforming and frustum culling share one idea: the absolute
 * values of a direction, dotted with the extents, give the box's reach along it.
 */
#include "runtime/math/bounds.h"

namespace Tav {

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = Vector3::Dot(normal, ray.direction);
    if (std::abs(approach) < 1e-7f) return std::nullopt;
    // Works from either side: from y = 5 straight down to the plane y = 2, 3 / 1 gives 3.
    const float along = -GetDistanceToPoint(ray.origin) / approach;
    if (along < 0) return std::nullopt;
    return along;
}

Bounds Bounds::Around(std::span<const Vector3> points) {
    if (points.empty()) return {};
    Vector3 lower = points.front();
    Vector3 upper = lower;
    for (const Vector3& point : points) {
        lower = Vector3::Min(lower, point);
        upper = Vector3::Max(upper, point);
    }
    return MinMax(lower, upper);
}

std::array<Vector3, 8> Bounds::corners() const {
    std::array<Vector3, 8> result;
    for (int i = 0; i < 8; ++i) {
        const Vector3 side(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        result[i] = center + Vector3::Scale(extents, side);
    }
    return result;
}

void Bounds::Encapsulate(Vector3 point) {
    *this = MinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = MinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

bool Bounds::Contains(Vector3 point) const {
    return Intersects(Bounds(point, Vector3::zero));
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 gap = Vector3::Abs(center - other.center) - extents - other.extents;
    return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    return Vector3::Min(Vector3::Max(point, min()), max());
}

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
    float enter = -Mathf::Infinity;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float offset = center[axis] - ray.origin[axis];
        // Division by zero is avoided here: a ray parallel to these faces misses unless it starts
        // between them.
        if (ray.direction[axis] == 0) {
            if (std::abs(offset) > extents[axis]) return std::nullopt;
            continue;
        }
        const float middle = offset / ray.direction[axis];
        // The absolute value keeps `enter` at the nearer face whichever way the ray runs: centre
        // 5, extent 1 and direction 1 give 4 and 6.
        const float reach = extents[axis] / std::abs(ray.direction[axis]);
        enter = std::max(enter, middle - reach);
        exit = std::min(exit, middle + reach);
    }
    if (enter > exit || exit < 0) return std::nullopt;
    return enter;
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
    Bounds result;
    result.center = matrix.MultiplyPoint3x4(center);
    for (int axis = 0; axis < 3; ++axis) {
        result.extents[axis] = Vector3::Dot(Vector3::Abs(matrix.GetRow(axis).xyz()), extents);
    }
    return result;
}

ViewFrustum::ViewFrustum(const Matrix4x4& worldToClip) {
    for (int i = 0; i < 6; ++i) {
        // Clip space keeps -w <= x <= w, so row 3 plus row 0 bounds the left and row 3 minus row 0
        // the right.
        const Vector4 row = worldToClip.GetRow(3) + worldToClip.GetRow(i / 2) * (i % 2 == 0 ? 1 : -1);
        const float length = row.xyz().magnitude();
        if (length == 0) continue;  // A plane at infinity rejects nothing.
        planes[i].normal = row.xyz() / length;
        // Divided by the same length as the normal, so the plane stays put and distances come out
        // in world units.
        planes[i].distance = row.w / length;
    }
}

bool ViewFrustum::Intersects(const Bounds& bounds) const {
    for (const Plane& plane : planes) {
        const float reach = Vector3::Dot(Vector3::Abs(plane.normal), bounds.extents);
        if (plane.GetDistanceToPoint(bounds.center) < -reach) return false;
    }
    return true;
}

}  // namespace Tav
