/*
 * Rasterises glyphs the first time they are asked for and packs them into rows of one square
 * texture. `Find` looks a glyph up by font, outline and rounded lengths; on a miss the bitmap goes
 * to `Store`, which takes a cell from `Reserve` and uploads the pixels. When no row has room,
 * `StartOver` drops all records and raises the generation. Areas handed out before that no longer
 * hold, so a caller has to compare generations after its calls.
 */
#include "engine/canvas/text/glyph_atlas.h"

#include "engine/graphics/texture.h"
#include "engine/system/time.h"

namespace Tav {
namespace {

constexpr int kFirstSize = 1024;
constexpr int kLargestSize = 4096;
constexpr int kShortLifeFrames = 300;
constexpr int kShelfStep = 4;
constexpr int kBorder = 1;  ///< Clear pixels around a glyph, so that filtering never reaches a neighbour.
constexpr float kStepsPerPixel = 12;

}  // namespace

const Ptr<Texture2D>& GlyphAtlas::texture() {
    if (!texture_) {
        texture_ = Make<Texture2D>(kFirstSize, kFirstSize);
    }
    return texture_;
}

AtlasGlyph GlyphAtlas::Find(const Font& font, GlyphId glyph, float pixelSize, float growth, float shift) {
    const auto toSteps = [](float pixels) {
        // Rounds to twelfths of a pixel, so that nearly equal sizes share an entry: 20.03 gives
        // 240 steps, which is 20 again. Negative lengths become 0.
        return Mathf::RoundToInt(Mathf::Clamp(pixels, 0.0f, kLargestPixelSize) * kStepsPerPixel);
    };
    const auto rounded = [&](float pixels) { return static_cast<float>(toSteps(pixels)) / kStepsPerPixel; };
    const Key key{static_cast<std::int32_t>(font.id()),
                  glyph.face,
                  glyph.index,
                  toSteps(pixelSize),
                  toSteps(growth),
                  toSteps(shift)};
    if (const auto known = glyphs_.find(key); known != glyphs_.end()) {
        return known->second;
    }
    const AtlasGlyph stored =
        Store(font.Rasterize(glyph, rounded(pixelSize), rounded(growth), rounded(shift)));
    // Added after `Store`, which may empty the map on its way. Blank results are kept too.
    glyphs_.emplace(key, stored);
    return stored;
}

AtlasGlyph GlyphAtlas::Store(const GlyphBitmap& bitmap) {
    const int width = bitmap.width + 2 * kBorder;
    const int height = bitmap.height + 2 * kBorder;
    // The spare step covers the rounding up of the shelf's height, so whatever passes fits an
    // empty texture of the first size and the second `Reserve` below succeeds.
    if (bitmap.coverage.empty() || std::max(width, height) + kShelfStep > kFirstSize) {
        return {};
    }
    std::optional<RectInt> cell = Reserve(width, height);
    if (!cell) {
        StartOver();
        cell = Reserve(width, height);
    }

    // The clear border is uploaded as well, which overwrites what an earlier generation left
    // there.
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * height, Color32(255, 255, 255, 0));
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            pixels[(y + kBorder) * width + x + kBorder].a = bitmap.coverage[y * bitmap.width + x];
        }
    }
    texture_->SetBytes(
        *cell, {reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * sizeof(Color32)});

    const Rect inner = RectInt{cell->x + kBorder, cell->y + kBorder, bitmap.width, bitmap.height}.ToRect();
    // Read after `Reserve`, since `StartOver` may have doubled the texture.
    const auto size = static_cast<float>(texture_->width());
    return {RectInt{bitmap.left, bitmap.bottom, bitmap.width, bitmap.height}.ToRect(),
            {inner.position() / size, inner.size() / size}};
}

std::optional<RectInt> GlyphAtlas::Reserve(int width, int height) {
    const int size = texture()->width();
    // Heights from 21 to 24 share a shelf of 24, which wastes a few rows but lets more glyphs use
    // the same shelf.
    const int shelfHeight = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
    auto shelf = std::ranges::find_if(shelves_, [&](const Shelf& each) {
        return each.height == shelfHeight && each.usedWidth + width <= size;
    });
    if (shelf == shelves_.end()) {
        const int y = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
        if (y + shelfHeight > size) {
            return std::nullopt;
        }
        shelf = shelves_.insert(shelves_.end(), {y, shelfHeight});
    }
    return RectInt{std::exchange(shelf->usedWidth, shelf->usedWidth + width), shelf->y, width, height};
}

void GlyphAtlas::StartOver() {
    const int size = texture_->width();
    if (Time::frameCount() - startedInFrame_ < kShortLifeFrames && size < kLargestSize) {
        texture_->Resize(2 * size, 2 * size);
    }
    glyphs_.clear();
    shelves_.clear();
    ++generation_;
    startedInFrame_ = Time::frameCount();
}

}  // namespace Tav
