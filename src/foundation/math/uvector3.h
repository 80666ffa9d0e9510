// The vectors of the match simulation: y is up, z forward, x right. Component-wise arithmetic is done in
// float; sums of products are accumulated in double, left to right, and rounded once.
#pragma once

#include <string>

#include "foundation/math/umathf.h"

namespace Tav {

// A plain value of three floats, passed by copy. Lengths, distances and normalising all rest on
// Dot, so a change to its rounding reaches each of them.
struct UVector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    // Only declared here, because the type is still incomplete inside its own body; the constexpr
    // definitions follow the class.
    static const UVector3 zero;
    static const UVector3 one;
    static const UVector3 up;
    static const UVector3 forward;
    static const UVector3 right;

    constexpr UVector3() = default;
    constexpr UVector3(float x, float y, float z) : x(x), y(y), z(z) {}

    friend constexpr UVector3 operator+(UVector3 a, UVector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr UVector3 operator-(UVector3 a, UVector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr UVector3 operator-(UVector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr UVector3 operator*(UVector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr UVector3 operator*(float d, UVector3 a) { return a * d; }
    // Divides each component instead of multiplying by a reciprocal, which could round
    // differently.
    friend constexpr UVector3 operator/(UVector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    // The compound forms go through the binary operators, so both spellings round alike.
    constexpr UVector3& operator+=(UVector3 other) { return *this = *this + other; }
    constexpr UVector3& operator-=(UVector3 other) { return *this = *this - other; }
    constexpr UVector3& operator*=(float d) { return *this = *this * d; }
    constexpr UVector3& operator/=(float d) { return *this = *this / d; }

    /// Exact, with no tolerance.
    constexpr bool operator==(const UVector3&) const = default;

    constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    float magnitude() const { return UMathf::Sqrt(sqrMagnitude()); }

    /// Zero for a vector no longer than 1e-5.
    UVector3 normalized() const {
        const float length = magnitude();
        // A NaN length fails this test too and gives the zero vector.
        return length > 1e-5f ? *this / length : UVector3();
    }
    // A vector too short to normalise becomes zero, so the result is not sure to have length 1.
    void Normalize() { *this = normalized(); }

    static constexpr UVector3 Scale(UVector3 a, UVector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // One widened factor makes the whole product double, and a double holds the product of two
    // floats exactly.
    static constexpr float Dot(UVector3 lhs, UVector3 rhs) {
        return static_cast<float>(double{lhs.x} * rhs.x + double{lhs.y} * rhs.y + double{lhs.z} * rhs.z);
    }
    static constexpr float SqrMagnitude(UVector3 v) { return v.sqrMagnitude(); }
    static float Magnitude(UVector3 v) { return v.magnitude(); }
    static float Distance(UVector3 a, UVector3 b) { return (a - b).magnitude(); }
    static UVector3 Normalize(UVector3 v) { return v.normalized(); }
    // At `t` = 1 the result can miss `b`, as the difference is rounded: from 1e8 to 1 it rounds to
    // -1e8, and the sum is 0.
    static constexpr UVector3 LerpUnclamped(UVector3 a, UVector3 b, float t) { return a + (b - a) * t; }
    static constexpr UVector3 Lerp(UVector3 a, UVector3 b, float t) {
        return LerpUnclamped(a, b, UMathf::Clamp01(t));
    }
    // Works by component, so the result may equal neither argument: (1, 5, 0) and (2, 3, 0) give
    // (1, 3, 0).
    static UVector3 Min(UVector3 lhs, UVector3 rhs);
    static UVector3 Max(UVector3 lhs, UVector3 rhs);
    static UVector3 Cross(UVector3 lhs, UVector3 rhs);
    static UVector3 Reflect(UVector3 inDirection, UVector3 inNormal);

    /// Degrees in [0, 180]; 90 when either vector is zero.
    static float Angle(UVector3 from, UVector3 to);
    // The size is that of Angle. It is negative when the cross product of `from` and `to` points
    // against `axis`, whose length does not matter unless the dot product rounds to zero.
    static float SignedAngle(UVector3 from, UVector3 to, UVector3 axis);

    int GetHashCode() const;
    std::string ToString() const;
};

inline constexpr UVector3 UVector3::zero{0, 0, 0};
inline constexpr UVector3 UVector3::one{1, 1, 1};
inline constexpr UVector3 UVector3::up{0, 1, 0};
inline constexpr UVector3 UVector3::forward{0, 0, 1};
inline constexpr UVector3 UVector3::right{1, 0, 0};

struct UVector2 {
    float x = 0;
    float y = 0;

    constexpr UVector2() = default;
    constexpr UVector2(float x, float y) : x(x), y(y) {}
    constexpr bool operator==(const UVector2&) const = default;

    // Sums in double and rounds to float before the root, as UVector3 does.
    float magnitude() const { return UMathf::Sqrt(static_cast<float>(double{x} * x + double{y} * y)); }
    static float Magnitude(UVector2 v) { return v.magnitude(); }

    int GetHashCode() const;
};

}  // namespace Tav
