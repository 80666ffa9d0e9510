/*
 * Out-of-line arithmetic for the simulation's vectors, rotations, boxes and points. Products and
 * rotations widen to double, sum there and round to float at the end, so reordering terms can
 * change the last bit of a result. The vector and quaternion hashes all start from one float hash,
 * and each change to a box's corners is stored through SetMinMax.
 */
#include <bit>
#include <limits>

#include "foundation/math/ubounds.h"
#include "foundation/math/uquaternion.h"
#include "foundation/math/uvector3.h"
#include "runtime/base/format.h"

namespace Tav {
namespace {

/// Both zeros hash alike, because they compare equal.
int Hash(float value) {
    return value == 0 ? 0 : std::bit_cast<int>(value);
}

// Plain comparison already makes the two zeros equal; the second test lets a value holding NaN
// equal itself.
bool SameValue(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Expects unit or zero vectors. Rounding can push the dot product of two units just past 1, where
// the arc cosine would be NaN, hence the clamp. A zero vector gives a dot product of 0 and so 90
// degrees.
float DegreesBetweenUnits(UVector3 from, UVector3 to) {
    return UMathf::Acos(UMathf::Clamp(UVector3::Dot(from, to), -1.0f, 1.0f)) * UMathf::Rad2Deg;
}

UVector3 RoundedVector(double x, double y, double z) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

}  // namespace

UVector3 UVector3::Min(UVector3 lhs, UVector3 rhs) {
    return {UMathf::Min(lhs.x, rhs.x), UMathf::Min(lhs.y, rhs.y), UMathf::Min(lhs.z, rhs.z)};
}

UVector3 UVector3::Max(UVector3 lhs, UVector3 rhs) {
    return {UMathf::Max(lhs.x, rhs.x), UMathf::Max(lhs.y, rhs.y), UMathf::Max(lhs.z, rhs.z)};
}

// Widening only `lhs` is enough, since each product has one factor from it. The order matters: up
// with forward gives right, and forward with up gives its opposite.
UVector3 UVector3::Cross(UVector3 lhs, UVector3 rhs) {
    const double x = lhs.x, y = lhs.y, z = lhs.z;
    return RoundedVector(y * rhs.z - z * rhs.y, z * rhs.x - x * rhs.z, x * rhs.y - y * rhs.x);
}

// Expects a unit normal. (1, -1, 0) against (0, 1, 0) has dot product -1, so twice the normal is
// added, giving (1, 1, 0).
UVector3 UVector3::Reflect(UVector3 inDirection, UVector3 inNormal) {
    return inDirection + inNormal * (Dot(inDirection, inNormal) * -2);
}

float UVector3::Angle(UVector3 from, UVector3 to) {
    return DegreesBetweenUnits(from.normalized(), to.normalized());
}

// The cross product flips when the vectors swap, which gives the sign: about up, forward to right
// is 90 and right to forward is -90. Sign is 1 for zero, so opposite vectors give 180, not 0.
float UVector3::SignedAngle(UVector3 from, UVector3 to, UVector3 axis) {
    from.Normalize();
    to.Normalize();
    return DegreesBetweenUnits(from, to) * UMathf::Sign(Dot(axis, Cross(from, to)));
}

// The shifts differ by component, so that swapping two components usually changes the hash.
int UVector3::GetHashCode() const {
    return Hash(x) ^ (Hash(y) << 2) ^ (Hash(z) >> 2);
}

std::string UVector3::ToString() const {
    return Format("({0:F1}, {1:F1}, {2:F1})", x, y, z);
}

int UVector2::GetHashCode() const {
    return Hash(x) ^ (Hash(y) << 2);
}

// A quaternion holds the sine and cosine of half the angle: 180 degrees about up gives about (0,
// 1, 0, 0).
UQuaternion UQuaternion::AngleAxis(float angle, UVector3 axis) {
    const float half = angle * UMathf::Deg2Rad * 0.5f;
    const UVector3 scaled = axis * UMathf::Sin(half);
    return {scaled.x, scaled.y, scaled.z, UMathf::Cos(half)};
}

UQuaternion UQuaternion::LookRotation(UVector3 forward) {
    // The rows of the rotation matrix. The branches below keep the divisor as large as possible.
    const UVector3 f = forward.normalized();
    // For a vertical `forward` this cross product is zero, and so are both rows: straight up ends
    // as (0.5, 0, 0, -0.5).
    const UVector3 r = UVector3::Cross(UVector3::up, f).normalized();
    const UVector3 u = UVector3::Cross(f, r);

    const float trace = f.z + (r.x + u.y);
    // Here `s` is twice w. Forward itself has trace 3, so s is 2 and the result (0, 0, 0, 1).
    if (trace > 0) {
        const float s = UMathf::Sqrt(trace + 1);
        const float k = 0.5f / s;
        return {(u.z - f.y) * k, (f.x - r.z) * k, (r.y - u.x) * k, s * 0.5f};
    }
    // The negated tests let ties and NaN in, which `>=` would not do for NaN.
    if (!(r.x < f.z) && !(r.x < u.y)) {
        const float s = UMathf::Sqrt(1 + r.x - u.y - f.z);
        const float k = 0.5f / s;
        return {s * 0.5f, (r.y + u.x) * k, (f.x + r.z) * k, (u.z - f.y) * k};
    }
    // Looking straight back, r.x and f.z are -1 and u.y is 1, so s is 2 and the result (0, 1, 0,
    // 0), a half turn about up.
    if (u.y > f.z) {
        const float s = UMathf::Sqrt(1 + u.y - r.x - f.z);
        const float k = 0.5f / s;
        return {(r.y + u.x) * k, s * 0.5f, (f.y + u.z) * k, (f.x - r.z) * k};
    }
    const float s = UMathf::Sqrt(1 + f.z - r.x - u.y);
    const float k = 0.5f / s;
    return {(f.x + r.z) * k, (f.y + u.z) * k, s * 0.5f, (r.y - u.x) * k};
}

bool UQuaternion::Equals(UQuaternion other) const {
    return SameValue(x, other.x) && SameValue(y, other.y) && SameValue(z, other.z) && SameValue(w, other.w);
}

int UQuaternion::GetHashCode() const {
    return UVector3(x, y, z).GetHashCode() ^ (Hash(w) >> 1);
}

std::string UQuaternion::ToString() const {
    return Format("({0},{1},{2},{3})", x, y, z, w);
}

// For unit rotations the product turns by `rhs` first and then by `lhs`.
UQuaternion operator*(UQuaternion lhs, UQuaternion rhs) {
    const double x = lhs.x, y = lhs.y, z = lhs.z, w = lhs.w;
    return {static_cast<float>(w * rhs.x + x * rhs.w + y * rhs.z - z * rhs.y),
            static_cast<float>(w * rhs.y + y * rhs.w + z * rhs.x - x * rhs.z),
            static_cast<float>(w * rhs.z + z * rhs.w + x * rhs.y - y * rhs.x),
            static_cast<float>(w * rhs.w - x * rhs.x - y * rhs.y - z * rhs.z)};
}

// Expands the quaternion into a matrix and applies it, which is a pure rotation only for a unit
// quaternion.
UVector3 operator*(UQuaternion rotation, UVector3 point) {
    const auto [x, y, z, w] = rotation;
    const float x2 = x + x, y2 = y + y, z2 = z + z;
    // These products are rounded to float before they are widened.
    const double xx = x * x2, yy = y * y2, zz = z * z2;
    const double xy = x * y2, xz = x * z2, yz = y * z2;
    const double wx = w * x2, wy = w * y2, wz = w * z2;
    return RoundedVector((1 - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
                         (xy + wz) * point.x + (1 - (xx + zz)) * point.y + (yz - wx) * point.z,
                         (xz - wy) * point.x + (yz + wx) * point.y + (1 - (xx + yy)) * point.z);
}

// The center is computed from the new extents, so the extents must be set first. Corners in the
// wrong order are not swapped and give negative extents.
void UBounds::SetMinMax(UVector3 min, UVector3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

// A default box is a point at the origin, not an empty box: adding (4, 2, 2) to it gives the
// center (2, 1, 1), with the origin still inside.
void UBounds::Encapsulate(UVector3 point) {
    SetMinMax(UVector3::Min(min(), point), UVector3::Max(max(), point));
}

void UBounds::Encapsulate(UBounds bounds) {
    Encapsulate(bounds.min());
    Encapsulate(bounds.max());
}

bool UBounds::operator==(const UBounds& other) const {
    return UVector3::Distance(center, other.center) == 0 && UVector3::Distance(extents, other.extents) == 0;
}

int UBounds::GetHashCode() const {
    return WrapMul(center.GetHashCode(), 397) ^ extents.GetHashCode();
}

namespace EngineLess {

Point Point::operator+(Point other) const {
    return {WrapAdd(x, other.x), WrapAdd(y, other.y)};
}

Point Point::operator-(Point other) const {
    return {WrapSub(x, other.x), WrapSub(y, other.y)};
}

// The multiplication makes the order count: (1, 2) hashes to 399 and (2, 1) to 795.
int Point::GetHashCode() const {
    return WrapMul(x, 397) ^ y;
}

}  // namespace EngineLess
}  // namespace Tav
