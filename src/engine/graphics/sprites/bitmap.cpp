/*
 * Converts pictures between files, main memory and textures, and prepares them for filtering.
 * Decode and EncodeToPng go through SDL surfaces, flipping the rows on the way because surfaces
 * start at the top and bitmaps at the bottom. Defringe and Halved share ColorSum, which weights
 * each colour by its alpha so that invisible pixels do not tint the result.
 */
#include "engine/graphics/sprites/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/graphics/texture.h"
#include "runtime/base/exceptions.h"

namespace Tav {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Takes ownership, so the surface is freed on every way out, including when a later step throws.
Surface Own(SDL_Surface* surface) {
    if (!surface) throw InvalidDataException(std::string("Not a picture: ") + SDL_GetError());
    return {surface, SDL_FreeSurface};
}

/// Surfaces store the top row first.
void* RowOf(SDL_Surface& surface, int y) {
    return static_cast<char*>(surface.pixels) + static_cast<ptrdiff_t>(surface.h - 1 - y) * surface.pitch;
}

/// Averages colours by how visible they are.
class ColorSum {
public:
    void Add(Color32 pixel) {
        // Even the nine opaque pixels that Defringe adds up come to 9 * 255 * 255 = 585225 at
        // most, well within an int.
        red_ += pixel.r * pixel.a;
        green_ += pixel.g * pixel.a;
        blue_ += pixel.b * pixel.a;
        alpha_ += pixel.a;
    }
    int alpha() const { return alpha_; }
    Color32 WithAlpha(int alpha) const {
        return {Mean(red_), Mean(green_), Mean(blue_), static_cast<uint8_t>(alpha)};
    }

private:
    uint8_t Mean(int sum) const {
        // Adding half the divisor rounds to nearest. Red 200 at alpha 255 and red 100 at alpha 85
        // sum to 59500 over 340, which gives 175. With nothing visible the mean is 0 instead of a
        // division by zero.
        return alpha_ == 0 ? 0 : static_cast<uint8_t>((sum + alpha_ / 2) / alpha_);
    }

    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    int alpha_ = 0;
};

}  // namespace

Bitmap Bitmap::Decode(std::string_view bytes) {
    // The 1 makes SDL_image close the stream. The surface has its own pixels, so `bytes` is needed
    // only during the call.
    const Surface decoded =
        Own(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    const Surface rgba = Own(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (rgba->w < 1 || rgba->h < 1) throw InvalidDataException("The picture is empty");
    Bitmap bitmap(rgba->w, rgba->h);
    for (int y = 0; y < bitmap.height; ++y) {
        // Rows are copied one at a time because a surface's pitch may be wider than its pixels.
        std::memcpy(&bitmap.at(0, y), RowOf(*rgba, y), bitmap.width * sizeof(Color32));
    }
    return bitmap;
}

void Bitmap::Defringe() {
    // Whether a column has a visible pixel in this row or those next to it, with an empty column at each end.
    std::vector<uint8_t> visible(width + 2);
    for (int y = 0; y < height; ++y) {
        const Color32* below = &at(0, std::max(y - 1, 0));
        const Color32* level = &at(0, y);
        const Color32* above = &at(0, std::min(y + 1, height - 1));
        // Or-ing three rows per column lets the next loop dismiss most pixels far from any visible
        // one with a single test. The shift by one makes visible[x] to visible[x + 2] stand for
        // columns x - 1 to x + 1, with no checks at the edges.
        for (int x = 0; x < width; ++x) visible[x + 1] = below[x].a | level[x].a | above[x].a;

        for (int x = 0; x < width; ++x) {
            if (level[x].a != 0 || (visible[x] | visible[x + 1] | visible[x + 2]) == 0) continue;
            ColorSum around;
            for (int row = std::max(y - 1, 0); row <= std::min(y + 1, height - 1); ++row) {
                for (int column = std::max(x - 1, 0); column <= std::min(x + 1, width - 1); ++column) {
                    around.Add(at(column, row));
                }
            }
            // Writing in place does not disturb later pixels: alpha stays 0, so the new colour has
            // no weight in any sum. The colour thus spreads by one pixel only.
            at(x, y) = around.WithAlpha(0);
        }
    }
}

Bitmap Bitmap::Halved() const {
    // A side of 1 stays 1, and its single row or column then serves as both halves of the block.
    // With an odd side above 1 the last row or column is left out: 5 becomes 2.
    Bitmap half(std::max(width / 2, 1), std::max(height / 2, 1));
    for (int y = 0; y < half.height; ++y) {
        const Color32* lower = &pixels[static_cast<size_t>(2 * y) * width];
        const Color32* upper = height > 1 ? lower + width : lower;
        for (int x = 0; x < half.width; ++x) {
            const int left = 2 * x;
            const int right = width > 1 ? left + 1 : left;
            if ((lower[left].a | lower[right].a | upper[left].a | upper[right].a) == 0) continue;
            ColorSum block;
            for (const Color32 pixel : {lower[left], lower[right], upper[left], upper[right]})
                block.Add(pixel);
            // Alpha is the plain average of the four, rounded: 255, 0, 0, 0 gives 257 / 4 = 64.
            // The colour comes from the visible pixel alone.
            half.at(x, y) = block.WithAlpha((block.alpha() + 2) / 4);
        }
    }
    half.Defringe();
    return half;
}

Bitmap Bitmap::Padded(int margin, int paddedWidth, int paddedHeight) const {
    Bitmap padded(paddedWidth, paddedHeight);
    for (int y = 0; y < paddedHeight; ++y) {
        for (int x = 0; x < paddedWidth; ++x) {
            padded.at(x, y) = at(std::clamp(x - margin, 0, width - 1), std::clamp(y - margin, 0, height - 1));
        }
    }
    return padded;
}

std::string Bitmap::EncodeToPng() const {
    const Surface surface = Own(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < height; ++y) {
        std::memcpy(RowOf(*surface, y), &pixels[static_cast<size_t>(y) * width], width * sizeof(Color32));
    }
    // Room for a picture that does not compress at all.
    std::string png(bytes().size() + bytes().size() / 2 + 4096, '\0');
    SDL_RWops* stream = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    if (!stream) throw IOException(SDL_GetError());
    // The 0 leaves the stream open, because its position is still needed to learn how many bytes
    // were written.
    const bool isSaved = IMG_SavePNG_RW(surface.get(), stream, 0) == 0;
    png.resize(static_cast<size_t>(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    if (!isSaved) throw IOException(SDL_GetError());
    return png;
}

Ptr<Texture2D> MakeTexture(Bitmap bitmap, bool mipMaps) {
    bitmap.Defringe();
    const auto texture = Make<Texture2D>(bitmap.width, bitmap.height, TextureFormat::RGBA8, mipMaps);
    texture->SetBytes({0, 0, bitmap.width, bitmap.height}, bitmap.bytes());
    return texture;
}

}  // namespace Tav
