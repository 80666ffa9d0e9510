// The rotations of the match simulation. Nothing here normalises its result, and the default value is all
// zeros, which leaves a vector unchanged.
#pragma once

#include <string>

#include "foundation/math/uvector3.h"

namespace Tav {

struct UQuaternion {
    static constexpr float kEpsilon = 1e-6f;

    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr UQuaternion() = default;
    constexpr UQuaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    /// `angle` is in degrees. `axis` is used as it is, not normalised.
    static UQuaternion AngleAxis(float angle, UVector3 axis);

    /// Up is +y. A zero or vertical `forward` gives a non-unit result.
    static UQuaternion LookRotation(UVector3 forward);

    /// Exact, except that NaN equals NaN.
    bool Equals(UQuaternion other) const;
    bool operator==(const UQuaternion& other) const { return Equals(other); }

    int GetHashCode() const;
    std::string ToString() const;
};

UQuaternion operator*(UQuaternion lhs, UQuaternion rhs);
UVector3 operator*(UQuaternion rotation, UVector3 point);

}  // namespace Tav
