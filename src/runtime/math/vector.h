// Float vectors in a left-handed space: +x right, +y up, +z forward. They start as zero, are tightly packed,
// and compare exactly; `Approximately` is the tolerant test.
#pragma once

#include <algorithm>
#include <cmath>

#include "runtime/math/mathf.h"

namespace Tav {

/// A vector no longer than this has no direction.
inline constexpr float kVectorEpsilon = 1e-5f;

// A plain mutable value: the operators and static functions return new vectors, while the compound
// assignments and the non-const index change one in place.
struct Vector2 {
    float x = 0;
    float y = 0;

    // Only declared here, since a constexpr member of the type itself needs the complete type. The
    // values are at the end of this header.
    static const Vector2 zero, one, up, down, left, right;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    // The index is not range-checked: 0 gives x and any other value gives y.
    constexpr float& operator[](int index) { return index == 0 ? x : y; }
    constexpr float operator[](int index) const { return index == 0 ? x : y; }

    // Compares member by member with float rules, so 0 equals -0 and a vector holding NaN does not
    // equal itself.
    friend constexpr bool operator==(Vector2, Vector2) = default;
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 v) const { return {x + v.x, y + v.y}; }
    constexpr Vector2 operator-(Vector2 v) const { return {x - v.x, y - v.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // A zero divisor is not caught and yields infinities or NaN, which is why `normalized` looks
    // at the length before dividing.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
    // The compound forms are built on the binary operators, so a change to those carries over to
    // these.
    constexpr Vector2& operator+=(Vector2 v) { return *this = *this + v; }
    constexpr Vector2& operator-=(Vector2 v) { return *this = *this - v; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }

    // Needs no square root, which keeps it constexpr and is enough for comparing lengths: {3, 4}
    // gives 25, where `magnitude` gives 5.
    constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Zero for a vector too short to have a direction.
    Vector2 normalized() const {
        const float length = magnitude();
        // The comparison is false for a NaN length as well, so such a vector also becomes zero.
        return length > kVectorEpsilon ? *this / length : Vector2();
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    /// The component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // A `t` outside 0..1 extrapolates: from 2 to 6 with 1.5 gives 8. At 1 the result can differ
    // from `b` by rounding, because it is computed as an offset from `a`.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Works on each component alone, so the result may be neither input: {1, 5} and {3, 2} give
    // {1, 2}.
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // The tolerance is an absolute distance and does not grow with the values. Around 1000,
    // neighbouring floats are already about 6e-5 apart, so there only equal components pass.
    static bool Approximately(Vector2 a, Vector2 b) { return Distance(a, b) < kVectorEpsilon; }
    // Ends exactly on `target` once it is within `maxDistance`. From {0, 0} to {3, 4} with 2 gives
    // {1.2, 1.6}; a negative distance moves away from the target.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);
    // A vector within the limit comes back unchanged and a longer one keeps its direction: {6, 8}
    // limited to 5 gives {3, 4}.
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    /// 0..180 degrees; 0 if either vector is zero.
    static float Angle(Vector2 from, Vector2 to);
    /// Positive when `to` lies counter-clockwise of `from`.
    static float SignedAngle(Vector2 from, Vector2 to);
};

// Repeats the operations of `Vector2` and adds those that need a third dimension: the cross
// product, projection, reflection and turning.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    static const Vector3 zero, one, up, down, left, right, forward, back;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    // Explicit, so that a flat vector never becomes a spatial one unnoticed. The default z of 0
    // puts it in the xy-plane, which the angle functions of `Vector2` build on.
    constexpr explicit Vector3(Vector2 xy, float z = 0) : x(xy.x), y(xy.y), z(z) {}

    constexpr Vector2 xy() const { return {x, y}; }
    // The ground-plane part, as y points up. The z ends up in the result's y: {1, 2, 3} gives {1,
    // 3}.
    constexpr Vector2 xz() const { return {x, z}; }

    // Not range-checked: any index other than 0 and 1 gives z.
    constexpr float& operator[](int index) { return index == 0 ? x : index == 1 ? y : z; }
    constexpr float operator[](int index) const { return index == 0 ? x : index == 1 ? y : z; }

    friend constexpr bool operator==(Vector3, Vector3) = default;
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(Vector3 v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vector3 operator-(Vector3 v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
    constexpr Vector3& operator+=(Vector3 v) { return *this = *this + v; }
    constexpr Vector3& operator-=(Vector3 v) { return *this = *this - v; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }

    constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Zero for a vector too short to have a direction.
    Vector3 normalized() const {
        const float length = magnitude();
        return length > kVectorEpsilon ? *this / length : Vector3();
    }

    // The product of both lengths and the cosine between them: positive below a right angle, 0 at
    // one, negative beyond. For unit vectors it is the cosine itself.
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// The component-wise product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Limits `t` first, so the result stays between the two ends; use `LerpUnclamped` to go beyond
    // them.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static bool Approximately(Vector3 a, Vector3 b) { return Distance(a, b) < kVectorEpsilon; }
    // Moves in a straight line, so the length may shrink and grow again on the way;
    // `RotateTowards` treats direction and length separately.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    /// 0..180 degrees; 0 if either vector is zero.
    static float Angle(Vector3 from, Vector3 to);
    /// Positive when the turn from `from` to `to` is a positive rotation about `axis`.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // At a right angle to both inputs, with a length of both lengths times the sine between them,
    // hence zero for parallel ones. The order matters: right with up gives forward, up with right
    // gives back.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Abs(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
    // The part of `vector` along `onto`, whose length does not matter: {3, 4, 0} onto {10, 0, 0}
    // gives {3, 0, 0}. The result is zero if `onto` is too short to have a direction.
    static Vector3 Project(Vector3 vector, Vector3 onto);
    // What is left after taking away the part along the normal. The normal need not have unit
    // length; one without a direction leaves `vector` as it is.
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
    // The normal is not normalized here and must have length 1, or the result is scaled wrongly.
    // {1, -1, 0} against {0, 1, 0} gives {1, 1, 0}.
    static Vector3 Reflect(Vector3 direction, Vector3 unitNormal);
    /// Some unit vector at a right angle to `vector`.
    static Vector3 Perpendicular(Vector3 vector);
    /// Turns `current` toward `target` by at most `maxRadians` and moves its length toward the target's.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxMagnitudeDelta);
    /// Interpolates direction and length separately.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
};

// Treats all four components alike, so w takes part in lengths, dot products and interpolation.
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    static const Vector4 zero, one;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr explicit Vector4(Vector3 xyz, float w = 0) : x(xyz.x), y(xyz.y), z(xyz.z), w(w) {}
    // The second pair fills z and w, which are 0 when it is left out.
    constexpr explicit Vector4(Vector2 xy, Vector2 zw = {}) : x(xy.x), y(xy.y), z(zw.x), w(zw.y) {}

    constexpr Vector2 xy() const { return {x, y}; }
    constexpr Vector2 zw() const { return {z, w}; }
    // Just drops w; nothing is divided by it.
    constexpr Vector3 xyz() const { return {x, y, z}; }

    // Not range-checked: any index other than 0, 1 and 2 gives w.
    constexpr float& operator[](int index) { return index == 0 ? x : index == 1 ? y : index == 2 ? z : w; }
    constexpr float operator[](int index) const {
        return index == 0 ? x : index == 1 ? y : index == 2 ? z : w;
    }

    friend constexpr bool operator==(Vector4, Vector4) = default;
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator+(Vector4 v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
    constexpr Vector4 operator-(Vector4 v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    friend constexpr Vector4 operator*(float s, Vector4 v) { return v * s; }
    constexpr Vector4& operator+=(Vector4 v) { return *this = *this + v; }
    constexpr Vector4& operator-=(Vector4 v) { return *this = *this - v; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }

    // Includes w: {1, 2, 2, 4} gives 25, and so a magnitude of 5.
    constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Zero for a vector too short to have a direction.
    Vector4 normalized() const {
        const float length = magnitude();
        return length > kVectorEpsilon ? *this / length : Vector4();
    }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// The component-wise product.
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
};

// Being inline, each constant is one object shared by all files that include this header. Being
// constexpr, it is ready before any dynamic initialization and may be used there.
inline constexpr Vector2 Vector2::zero{0, 0};
inline constexpr Vector2 Vector2::one{1, 1};
inline constexpr Vector2 Vector2::up{0, 1};
inline constexpr Vector2 Vector2::down{0, -1};
inline constexpr Vector2 Vector2::left{-1, 0};
inline constexpr Vector2 Vector2::right{1, 0};

inline constexpr Vector3 Vector3::zero{0, 0, 0};
inline constexpr Vector3 Vector3::one{1, 1, 1};
inline constexpr Vector3 Vector3::up{0, 1, 0};
inline constexpr Vector3 Vector3::down{0, -1, 0};
inline constexpr Vector3 Vector3::left{-1, 0, 0};
inline constexpr Vector3 Vector3::right{1, 0, 0};
// The signs of the axis constants fix the handedness of the space; `Vector2::SignedAngle` counts
// its turns about this one.
inline constexpr Vector3 Vector3::forward{0, 0, 1};
inline constexpr Vector3 Vector3::back{0, 0, -1};

inline constexpr Vector4 Vector4::zero{0, 0, 0, 0};
inline constexpr Vector4 Vector4::one{1, 1, 1, 1};

}  // namespace Tav
