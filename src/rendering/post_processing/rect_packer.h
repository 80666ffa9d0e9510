// Lays rectangles out in one small texture, largest first, in a tree of free areas that grows down or right.
#pragma once

#include <span>

#include "runtime/math/rect.h"

namespace Tav::RectPacker {

/// In pixels.
struct Size {
    int width = 0;
    int height = 0;

    bool operator==(const Size&) const = default;
};

// Each takes the sizes of `rects` in pixels, and replaces the rectangles by their places as fractions of the
// returned size. `border` pixels stay free between them. One that finds no place is logged and left as it is.

/// Grows whichever way keeps the layout nearer to a square.
Size FitV0(std::span<Rect> rects, int border);
/// Grows whichever way gives the smaller area at that step.
Size FitV1(std::span<Rect> rects, int maxTextureSize, int border);
/// Tries both ways at every step, so it suits a dozen rectangles at most. Throws if no layout fits the limit.
Size FitV2(std::span<Rect> rects, int maxTextureSize, int border);

}  // namespace Tav::RectPacker
