// Rays, planes, axis-aligned boxes and view volumes. Surfaces count as inside, and touching as intersecting.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "runtime/math/matrix.h"
#include "runtime/math/vector.h"

namespace Tav {

struct Ray {
    Vector3 origin;
    Vector3 direction;  ///< Unit length.

    Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// The points p with dot(normal, p) + distance = 0.
struct Plane {
    Vector3 normal;  ///< Unit length.
    float distance = 0;

    Plane() = default;
    Plane(Vector3 normal, float distance) : normal(normal.normalized()), distance(distance) {}
    Plane(Vector3 normal, Vector3 point)
        : normal(normal.normalized()), distance(-Vector3::Dot(this->normal, point)) {}

    /// Positive on the side that the normal points to.
    float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    /// How far along the ray it meets the plane; nothing if it runs parallel or points away.
    std::optional<float> Raycast(const Ray& ray) const;
};

struct Bounds {
    Vector3 center;
    Vector3 extents;  ///< Half the size.

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size / 2) {}
    static constexpr Bounds MinMax(Vector3 min, Vector3 max) { return {(min + max) / 2, max - min}; }
    /// Of no size, at the origin, if there are no points.
    static Bounds Around(std::span<const Vector3> points);

    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;

    constexpr Vector3 size() const { return extents * 2; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    /// Bits 0, 1 and 2 of the index choose the upper x, y and z.
    std::array<Vector3, 8> corners() const;

    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    /// Adds `amount` to the size on every axis.
    void Expand(float amount) { extents += Vector3::one * (amount / 2); }

    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    Vector3 ClosestPoint(Vector3 point) const;
    /// How far along the ray it enters the box: negative if it starts inside, nothing if it misses.
    std::optional<float> IntersectRay(const Ray& ray) const;
    /// The least box around this one after an affine transformation.
    Bounds Transformed(const Matrix4x4& matrix) const;
};

/// What a camera sees, as six planes that face inward: left, right, bottom, top, near, far.
struct ViewFrustum {
    std::array<Plane, 6> planes;

    explicit ViewFrustum(const Matrix4x4& worldToClip);

    /// Conservative: a box just outside a corner may pass.
    bool Intersects(const Bounds& bounds) const;
};

}  // namespace Tav
