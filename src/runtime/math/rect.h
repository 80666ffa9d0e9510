// Axis-aligned rectangles given by their lower left corner and size; y grows upward.
#pragma once

#include "runtime/math/vector.h"

namespace Tav {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : Rect(position.x, position.y, size.x, size.y) {}
    static constexpr Rect MinMax(Vector2 min, Vector2 max) { return {min, max - min}; }

    friend constexpr bool operator==(Rect, Rect) = default;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 min() const { return position(); }
    constexpr Vector2 max() const { return position() + size(); }
    constexpr Vector2 center() const { return position() + size() / 2; }

    /// The lower and left edges are inside, the upper and right ones outside.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x < xMax() && point.y >= y && point.y < yMax();
    }
    /// Rectangles that only touch do not overlap.
    constexpr bool Overlaps(Rect other) const {
        return other.xMax() > x && other.x < xMax() && other.yMax() > y && other.y < yMax();
    }
    /// Has no area, but never a negative size, when the two do not overlap.
    static constexpr Rect Intersection(Rect a, Rect b) {
        const Vector2 lower = Vector2::Max(a.min(), b.min());
        return MinMax(lower, Vector2::Max(lower, Vector2::Min(a.max(), b.max())));
    }
};

/// A rectangle of whole pixels.
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(RectInt, RectInt) = default;

    constexpr Rect ToRect() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                static_cast<float>(height)};
    }
    /// Rounds the edges rather than the size, so rectangles that touch still do.
    static RectInt Round(Rect rect) {
        const int left = Mathf::RoundToInt(rect.x);
        const int bottom = Mathf::RoundToInt(rect.y);
        return {left, bottom, Mathf::RoundToInt(Mathf::Round(rect.xMax()) - Mathf::Round(rect.x)),
                Mathf::RoundToInt(Mathf::Round(rect.yMax()) - Mathf::Round(rect.y))};
    }
};

}  // namespace Tav
