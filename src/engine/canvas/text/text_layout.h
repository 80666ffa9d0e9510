// Breaks shaped text into lines and places it in a box. A text is shaped once and can then be measured and
// placed at any size and width cheaply. Lengths are in the units of the font size; y grows upward.
#pragma once

#include <span>
#include <vector>

#include "engine/canvas/text/font.h"
#include "engine/canvas/text/markup.h"
#include "runtime/math/rect.h"

namespace Tav {

struct TextFormat {
    float fontSize = 40;
    float lineSpacing = 1;
    /// Lines break between words to stay within it; a word that is wider on its own breaks between letters.
    float wrapWidth = Mathf::Infinity;
};

struct TextExtent {
    Vector2 size;
    bool splitsWord = false;
};

struct PlacedGlyph {
    GlyphId id;
    int character = 0;
    Vector2 pen;  ///< Where the glyph's origin goes.
    float baseline = 0;
    float advance = 0;
    float fontSize = 0;
    bool isBlank = false;
};

class ShapedText {
public:
    ShapedText() = default;
    ShapedText(const Font& font, StyledText text);

    const StyledText& text() const { return text_; }

    /// Zero for an empty text.
    TextExtent Measure(const TextFormat& format) const;
    /// The largest size from `smallest` to the format's own at which the text fits `box` with its words
    /// whole; `smallest` if it never does.
    float FitFontSize(TextFormat format, float smallest, Vector2 box) const;
    /// `alignment` runs from (0, 0), the lower left of `box`, to (1, 1). Text that does not fit overflows.
    std::vector<PlacedGlyph> Place(const TextFormat& format, Rect box, Vector2 alignment) const;

private:
    enum class Kind { Letter, BreakAfter, Space, Newline };

    /// Lengths are in ems of the label's font size.
    struct Glyph : ShapedGlyph {
        float scale = 1;
        Kind kind = Kind::Letter;
    };
    struct Line {
        std::span<const Glyph> glyphs;
        float width = 0;  ///< Without trailing spaces.
        float scale = 1;  ///< Of its largest glyph.
        bool splitsWord = false;
    };

    static Kind KindOf(char32_t character);
    static Line MakeLine(std::span<const Glyph> glyphs, bool splitsWord);
    static TextExtent ExtentOf(const std::vector<Line>& lines, const TextFormat& format);
    std::vector<Line> BreakLines(const TextFormat& format) const;

    StyledText text_;
    std::vector<Glyph> glyphs_;
    float capHeight_ = 0;
};

}  // namespace Tav
