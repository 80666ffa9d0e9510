// Rotations in the left-handed world: a positive angle about +y turns +z toward +x. Angles are degrees.
// Degenerate input (a zero axis or direction) gives the identity, never NaN.
#pragma once

#include "runtime/math/vector.h"

namespace Tav {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static const Quaternion identity;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    friend constexpr bool operator==(Quaternion, Quaternion) = default;
    /// Rotates by `q` first and by this rotation afterwards.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Quaternion& operator*=(Quaternion q) { return *this = *this * q; }
    constexpr Vector3 operator*(Vector3 v) const {
        const Vector3 axis(x, y, z);
        const Vector3 twice = Vector3::Cross(axis, v) * 2;
        return v + twice * w + Vector3::Cross(axis, twice);
    }

    Quaternion normalized() const;
    /// The angles that `Euler` would take, each in 0..360.
    Vector3 eulerAngles() const;

    /// Rotates about z, then x, then y, all of them the parent's axes.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Turns +z onto `forward`, with +y as near to `up` as it can be. Neither needs unit length.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
    /// The shortest rotation that turns one direction onto the other.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    /// Of a unit quaternion.
    static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// 0..180 degrees.
    static float Angle(Quaternion a, Quaternion b);
    /// Normalised, along the shorter arc; `t` is clamped to 0..1.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    /// At constant speed along the shorter arc; `t` is clamped to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
};

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

}  // namespace Tav
