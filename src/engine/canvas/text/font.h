// A typeface with its fallbacks. Shaping is done in em units and without hinting, so a text has the same
// proportions, and wraps at the same words, at every window size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tav {

/// One outline of one face of a font.
struct GlyphId {
    std::uint16_t face = 0;  ///< 0 is the main face; the fallbacks follow.
    std::uint16_t index = 0;
};

/// Lengths are in ems.
struct ShapedGlyph {
    GlyphId id;
    int character = 0;  ///< Index of the first character that the glyph shows.
    float advance = 0;
    float offsetX = 0;
    float offsetY = 0;
};

/// Coverage of one glyph, bottom row first. `left` and `bottom` place it relative to the pen, in pixels.
struct GlyphBitmap {
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

class Font {
public:
    /// A character is taken from the first of `files` that has it. `weight` thickens every stroke by that
    /// many ems on each side. Throws when a file is not a scalable font.
    Font(const std::vector<std::string>& files, float weight);
    ~Font();

    /// The game's typeface, shared by all who ask while anyone holds it. Throws when none is installed.
    static std::shared_ptr<Font> Default();

    /// Never reused within the process, so caches may outlive the font.
    std::uint32_t id() const { return id_; }
    /// Thickening of the strokes, in ems on each side.
    float Weight(bool bold) const;
    /// Height of a capital letter, in ems. Lines are centred on it, which is what looks centred.
    float capHeight() const { return capHeight_; }

    /// Glyphs for one line of text, left to right. Characters that no face has show as the main face's box.
    std::vector<ShapedGlyph> Shape(std::u32string_view text) const;
    /// Draws a glyph at `pixelSize` pixels per em, grown by `growth` pixels on every side with round corners,
    /// and moved right by `shift` pixels.
    GlyphBitmap Rasterize(GlyphId glyph, float pixelSize, float growth, float shift) const;

private:
    struct Faces;

    std::unique_ptr<Faces> faces_;
    std::uint32_t id_;
    float weight_;
    float capHeight_ = 0.7f;
};

}  // namespace Tav
