// One texture for the glyphs of all labels: white, with their coverage as alpha, so that they are drawn like
// any sprite. When it is full it starts over, larger if it filled up quickly, and a new generation tells the
// labels.
#pragma once

#include <map>

#include "engine/canvas/text/font.h"
#include "runtime/base/object.h"
#include "runtime/math/rect.h"

namespace Tav {

class Texture2D;

struct AtlasGlyph {
    Rect area;  ///< Pixels from the pen. Empty for a glyph that shows nothing.
    Rect uv;
};

class GlyphAtlas {
public:
    /// Larger text is rasterised at this size and stretched.
    static constexpr float kLargestPixelSize = 256;

    /// The arguments are those of `Font::Rasterize`. The result holds for the generation that follows the
    /// call.
    AtlasGlyph Find(const Font& font, GlyphId glyph, float pixelSize, float growth, float shift);

    const Ptr<Texture2D>& texture();
    std::uint32_t generation() const { return generation_; }

private:
    /// The font, face and glyph, then the three lengths in steps.
    using Key = std::array<std::int32_t, 6>;

    struct Shelf {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
    };

    AtlasGlyph Store(const GlyphBitmap& bitmap);
    std::optional<RectInt> Reserve(int width, int height);
    void StartOver();

    Ptr<Texture2D> texture_;
    std::map<Key, AtlasGlyph> glyphs_;
    std::vector<Shelf> shelves_;
    std::uint32_t generation_ = 1;
    std::int32_t startedInFrame_ = 0;
};

}  // namespace Tav
