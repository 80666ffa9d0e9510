#include "runtime/math/quaternion.h"

#include <numbers>

namespace Tav {
namespace {

/// The normalised weighted sum, taking whichever of b and -b lies nearer to a.
Quaternion Blend(Quaternion a, float weightA, Quaternion b, float weightB) {
    if (Quaternion::Dot(a, b) < 0) weightB = -weightB;
    return Quaternion(a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB,
                      a.z * weightA + b.z * weightB, a.w * weightA + b.w * weightB)
        .normalized();
}

/// Builds on the largest component, which keeps the result well conditioned.
Quaternion FromAxes(Vector3 r, Vector3 u, Vector3 f) {
    Quaternion scaled;
    if (r.x + u.y + f.z > 0) {
        scaled = {u.z - f.y, f.x - r.z, r.y - u.x, 1 + r.x + u.y + f.z};
    } else if (r.x >= u.y && r.x >= f.z) {
        scaled = {1 + r.x - u.y - f.z, r.y + u.x, r.z + f.x, u.z - f.y};
    } else if (u.y >= f.z) {
        scaled = {r.y + u.x, 1 + u.y - r.x - f.z, u.z + f.y, f.x - r.z};
    } else {
        scaled = {r.z + f.x, u.z + f.y, 1 + f.z - r.x - u.y, r.y - u.x};
    }
    return scaled.normalized();
}

float ToPositiveDegrees(double radians) {
    const float degrees = static_cast<float>(radians * (180 / std::numbers::pi));
    // Rounding noise just below zero must not read as a full turn, nor print as minus zero.
    return degrees < -1e-4f ? degrees + 360 : (degrees > 0 ? degrees : 0);
}

}  // namespace

Quaternion Quaternion::normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (!(length > 1e-20f)) return identity;
    return {x / length, y / length, z / length, w / length};
}

Vector3 Quaternion::eulerAngles() const {
    // In doubles: near the poles yaw and roll come from components of a few ten-thousandths, which the
    // rounding of a float rotation would spoil by a fifth of a degree.
    const double length = std::sqrt(double{x} * x + double{y} * y + double{z} * z + double{w} * w);
    if (!(length > 1e-20)) return Vector3::zero;
    const double qx = x / length, qy = y / length, qz = z / length, qw = w / length;
    const double forwardX = 2 * (qx * qz + qw * qy), forwardY = 2 * (qy * qz - qw * qx);
    const double forwardZ = 1 - 2 * (qx * qx + qy * qy);
    const double level = std::hypot(forwardX, forwardZ);
    const float pitch = ToPositiveDegrees(std::atan2(-forwardY, level));
    // Looking straight up or down, yaw and roll are the same turn: all of it is reported as yaw.
    if (level < 1e-6) {
        return {pitch, ToPositiveDegrees(std::atan2(2 * (qw * qy - qx * qz), 1 - 2 * (qy * qy + qz * qz))),
                0};
    }
    const double rightY = 2 * (qx * qy + qw * qz), upY = 1 - 2 * (qx * qx + qz * qz);
    return {pitch, ToPositiveDegrees(std::atan2(forwardX, forwardZ)),
            ToPositiveDegrees(std::atan2(rightY, upY))};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::up) * AngleAxis(x, Vector3::right) * AngleAxis(z, Vector3::forward);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    if (degrees == 0 || unit == Vector3::zero) return identity;
    const float half = degrees * Mathf::Deg2Rad / 2;
    const Vector3 scaled = unit * std::sin(half);
    return {scaled.x, scaled.y, scaled.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero) return identity;
    const Vector3 r = Vector3::Cross(up.normalized(), f).normalized();
    if (r == Vector3::zero) return FromToRotation(Vector3::forward, f);
    return FromAxes(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    from = from.normalized();
    to = to.normalized();
    const Vector3 axis = Vector3::Cross(from, to).normalized();
    return AngleAxis(Vector3::Angle(from, to), axis == Vector3::zero ? Vector3::Perpendicular(from) : axis);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const Quaternion between = Inverse(a) * b;
    const float sine = Vector3(between.x, between.y, between.z).magnitude();
    return 2 * std::atan2(sine, std::abs(between.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    return Blend(a, 1 - t, b, t);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    const float arc = Angle(a, b) * Mathf::Deg2Rad / 2;
    if (arc < 1e-3f) return Lerp(a, b, t);
    return Blend(a, std::sin((1 - t) * arc), b, std::sin(t * arc));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    return angle <= maxDegrees ? to : Slerp(from, to, maxDegrees / angle);
}

}  // namespace Tav
