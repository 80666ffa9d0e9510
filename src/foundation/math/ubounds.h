// An axis-aligned box and an integer point that need no engine.
#pragma once

#include "foundation/math/uvector3.h"

namespace Tav {

struct UBounds {
    UVector3 center;
    UVector3 extents;  ///< Half the size.

    constexpr UBounds() = default;
    constexpr UBounds(UVector3 center, UVector3 size) : center(center), extents(size * 0.5f) {}

    UVector3 size() const { return extents * 2; }
    UVector3 min() const { return center - extents; }
    UVector3 max() const { return center + extents; }
    void SetSize(UVector3 value) { extents = value * 0.5f; }
    void SetMin(UVector3 value) { SetMinMax(value, max()); }
    void SetMax(UVector3 value) { SetMinMax(min(), value); }
    void SetMinMax(UVector3 min, UVector3 max);

    void Encapsulate(UVector3 point);
    void Encapsulate(UBounds bounds);

    /// Also true for differences whose square rounds to zero; Equals is exact.
    bool operator==(const UBounds& other) const;
    bool Equals(UBounds other) const { return center == other.center && extents == other.extents; }
    int GetHashCode() const;
};

namespace EngineLess {

/// Sums and differences wrap at 32 bits.
struct Point {
    int x = 0;
    int y = 0;

    Point operator+(Point other) const;
    Point operator-(Point other) const;
    bool operator==(const Point&) const = default;
    int GetHashCode() const;
};

}  // namespace EngineLess
}  // namespace Tav
