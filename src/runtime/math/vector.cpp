/*
 * Finishes the vector types with the operations that measure angles, take limited steps and turn
 * directions. Both dimensions share one stepping template, and flat angles are found by lifting
 * the inputs into the xy-plane and calling the `Vector3` versions. `Slerp` turns its fraction into
 * limits for `RotateTowards`, which relies on `Angle` and `Perpendicular`.
 */
#include "runtime/math/vector.h"

#include "runtime/math/quaternion.h"

namespace Tav {
namespace {

template <class V>
V StepTowards(V current, V target, float maxDistance) {
    const V offset = target - current;
    const float distance = offset.magnitude();
    // Returning `target` itself makes the arrival exact. The test for 0 matters when `maxDistance`
    // is negative, where the second test fails and the division below would be by zero.
    if (distance == 0 || distance <= maxDistance) return target;
    return current + offset / distance * maxDistance;
}

}  // namespace

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    return StepTowards(current, target, maxDistance);
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    return StepTowards(zero, vector, maxLength);
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    return Vector3::Angle(Vector3(from), Vector3(to));
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The cross product of two flat vectors has only a z part, so `forward` as the axis picks out
    // its sign: from right to up gives +90.
    return Vector3::SignedAngle(Vector3(from), Vector3(to), Vector3::forward);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    return StepTowards(current, target, maxDistance);
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    return StepTowards(zero, vector, maxLength);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    if (from == zero || to == zero) return 0;
    // The arc cosine would lose all precision near 0 and 180 degrees.
    return std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onto) {
    const Vector3 unit = onto.normalized();
    return unit * Dot(vector, unit);
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 direction, Vector3 unitNormal) {
    return direction - unitNormal * (2 * Dot(direction, unitNormal));
}

Vector3 Vector3::Perpendicular(Vector3 vector) {
    const Vector3 unit = vector.normalized();
    // Level vectors get the vertical, so that a half turn of a heading stays on the ground.
    return ProjectOnPlane(std::abs(unit.y) < 0.9f ? up : right, unit).normalized();
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxMagnitudeDelta) {
    const Vector3 from = current.normalized();
    const Vector3 to = target.normalized();
    if (from == zero || to == zero) return MoveTowards(current, target, maxMagnitudeDelta);

    const float length = Mathf::MoveTowards(current.magnitude(), target.magnitude(), maxMagnitudeDelta);
    const float maxDegrees = maxRadians * Mathf::Rad2Deg;
    // Within reach, the exact target direction is used, which prevents turning past it.
    if (Angle(from, to) <= maxDegrees) return to * length;

    const Vector3 axis = Cross(from, to).normalized();
    // Opposite vectors have a vanishing cross product and so no axis of their own; any
    // perpendicular one will do.
    return Quaternion::AngleAxis(maxDegrees, axis == zero ? Perpendicular(from) : axis) * from * length;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    if (a.normalized() == zero || b.normalized() == zero) return Lerp(a, b, t);
    // With lengths 2 and 6, 90 degrees apart, and `t` 0.25, the limits are 22.5 degrees and 1,
    // giving length 3.
    return RotateTowards(a, b, Angle(a, b) * Mathf::Deg2Rad * t, std::abs(b.magnitude() - a.magnitude()) * t);
}

}  // namespace Tav
