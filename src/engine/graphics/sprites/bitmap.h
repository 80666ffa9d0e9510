// RGBA8 pictures in main memory, bottom row first, with straight alpha.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/object.h"
#include "runtime/math/color.h"

namespace Tav {

class Texture2D;

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    Bitmap() = default;
    Bitmap(int width, int height)
        : width(width), height(height), pixels(static_cast<size_t>(width) * height) {}

    /// From the bytes of a PNG, JPEG or SVG file. Throws if they are none.
    static Bitmap Decode(std::string_view bytes);

    Color32& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    Color32 at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    std::span<const uint8_t> bytes() const {
        return {reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * sizeof(Color32)};
    }

    /// Gives invisible pixels the colour of their visible neighbours, so that filtering leaves no dark
    /// fringe.
    void Defringe();
    /// The next mip level.
    Bitmap Halved() const;
    /// Placed at (margin, margin) in a picture of the given size, whose other pixels repeat the nearest edge.
    Bitmap Padded(int margin, int paddedWidth, int paddedHeight) const;
    std::string EncodeToPng() const;
};

/// A texture of the picture, defringed.
Ptr<Texture2D> MakeTexture(Bitmap bitmap, bool mipMaps);

}  // namespace Tav
