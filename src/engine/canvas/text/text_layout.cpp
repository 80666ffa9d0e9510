/*
 * Shapes a text once, then breaks, measures and places it from the stored glyphs. The constructor
 * fills `glyphs_` with advances and offsets in ems, style scale and weight included. `BreakLines`
 * divides them into lines for a format, and `Measure`, `FitFontSize` and `Place` all go through
 * it, so a measured text breaks at the same places when it is placed. A `Line` is a view into
 * `glyphs_` and must not outlive it.
 */
#include "engine/canvas/text/text_layout.h"

#include <algorithm>

namespace Tav {
namespace {

constexpr float kLineHeight = 1.2f;  ///< Ems.
/// Lets a text fit a box that was sized from its own measurement, whatever the rounding.
constexpr float kFitTolerance = 0.01f;

}  // namespace

ShapedText::ShapedText(const Font& font, StyledText text)
    : text_(std::move(text)), capHeight_(font.capHeight()) {
    // Control characters are shaped as spaces, one for one, so that glyph indices still fit
    // `text_`, where the real characters remain for `KindOf`.
    std::u32string printable = text_.characters;
    std::ranges::replace_if(printable, [](char32_t character) { return character < U' '; }, U' ');
    for (const ShapedGlyph& shaped : font.Shape(printable)) {
        const char32_t character = text_.characters[shaped.character];
        const TextStyle& style = text_.styles[shaped.character];
        Glyph glyph{shaped, style.scale, KindOf(character)};
        if (character == U'\n' || character == U'\r') {
            // The glyph stays, without width, so that the line break keeps its place among the
            // glyphs.
            glyph.advance = 0;
        } else if (glyph.advance > 0) {
            // Thickened letters need some of the room that they grew into.
            const float weight = font.Weight(style.bold);
            // Half of the added room goes before the letter: a weight of 0.04 turns an advance of
            // 0.5 into 0.54 and moves the glyph by 0.02. Glyphs without an advance, such as
            // combining marks, stay where they are.
            glyph.advance += weight;
            glyph.offsetX += weight / 2;
        }
        glyph.advance *= style.scale;
        glyph.offsetX *= style.scale;
        glyph.offsetY *= style.scale;
        glyphs_.push_back(glyph);
    }
}

// The order of `Kind` matters: what compares below `Space` is visible, the rest is blank. A
// no-break space counts as a letter, so no line breaks at it.
ShapedText::Kind ShapedText::KindOf(char32_t character) {
    constexpr char32_t kZeroWidthSpace = 0x200B;
    if (character == U'\n') return Kind::Newline;
    if (character <= U' ' || character == kZeroWidthSpace) return Kind::Space;
    return character == U'-' ? Kind::BreakAfter : Kind::Letter;
}

ShapedText::Line ShapedText::MakeLine(std::span<const Glyph> glyphs, bool splitsWord) {
    // An empty line has the height of normal text. Otherwise the scale starts at 0, so that a line
    // of small glyphs alone becomes lower.
    Line line{.glyphs = glyphs, .scale = glyphs.empty() ? 1.0f : 0.0f, .splitsWord = splitsWord};
    float pen = 0;
    for (const Glyph& glyph : glyphs) {
        pen += glyph.advance;
        line.scale = std::max(line.scale, glyph.scale);
        if (glyph.kind < Kind::Space) {
            line.width = pen;
        }
    }
    return line;
}

// Fills each line as far as it goes. `lineWidth` and `wordWidth` run from `lineStart` and
// `wordStart` up to the current glyph. Blanks never cause a break; they hang over the limit and
// `MakeLine` leaves them out of the width.
std::vector<ShapedText::Line> ShapedText::BreakLines(const TextFormat& format) const {
    const float limit = (format.wrapWidth + kFitTolerance) / format.fontSize;
    std::vector<Line> lines;
    std::size_t lineStart = 0;
    std::size_t wordStart = 0;
    float lineWidth = 0;
    float wordWidth = 0;
    const auto endLineAt = [&](std::size_t end, bool splitsWord) {
        lines.push_back(MakeLine(std::span(glyphs_).subspan(lineStart, end - lineStart), splitsWord));
        lineStart = wordStart = end;
    };

    for (std::size_t i = 0; i < glyphs_.size(); ++i) {
        const Glyph& glyph = glyphs_[i];
        // With a limit of 5 and advances of 1, the "e" of "ab cdef" ends the line before "cd",
        // which carries its width of 2 over. The test then repeats, as the carried part may still
        // be too wide; by then the word starts the line and is split. Requiring a glyph on the
        // line ends the loop even when one glyph exceeds the limit.
        while (glyph.kind < Kind::Space && i > lineStart && lineWidth + glyph.advance > limit) {
            const bool splitsWord = wordStart == lineStart;
            endLineAt(splitsWord ? i : wordStart, splitsWord);
            lineWidth = wordWidth = splitsWord ? 0 : wordWidth;
        }
        lineWidth += glyph.advance;
        wordWidth += glyph.advance;

        // A hyphen that starts a word is a minus sign, which stays with its number.
        const bool endsWord = glyph.kind >= Kind::Space || (glyph.kind == Kind::BreakAfter && i > wordStart);
        if (endsWord) {
            wordStart = i + 1;
            wordWidth = 0;
        }
        if (glyph.kind == Kind::Newline) {
            endLineAt(i + 1, false);
            lineWidth = 0;
        }
    }
    // A text that ends in a newline gets an empty last line here.
    if (!glyphs_.empty()) {
        endLineAt(glyphs_.size(), false);
    }
    return lines;
}

TextExtent ShapedText::ExtentOf(const std::vector<Line>& lines, const TextFormat& format) {
    TextExtent extent;
    for (const Line& line : lines) {
        // The spacing applies between lines, so the last one has none: two lines at size 40 with
        // spacing 1.5 are 72 + 48 = 120 high.
        const float spacing = &line == &lines.back() ? 1 : format.lineSpacing;
        extent.size.x = std::max(extent.size.x, line.width * format.fontSize);
        extent.size.y += kLineHeight * line.scale * spacing * format.fontSize;
        extent.splitsWord |= line.splitsWord;
    }
    return extent;
}

TextExtent ShapedText::Measure(const TextFormat& format) const {
    return ExtentOf(BreakLines(format), format);
}

float ShapedText::FitFontSize(TextFormat format, float smallest, Vector2 box) const {
    const auto fitsAt = [&](float fontSize) {
        format.fontSize = fontSize;
        const TextExtent extent = Measure(format);
        // The blank above the first line and below the last may stick out.
        const float inkHeight = extent.size.y - (kLineHeight - 1) * fontSize;
        return !extent.splitsWord && extent.size.x <= box.x + kFitTolerance &&
               inkHeight <= box.y + kFitTolerance;
    };
    float tooLarge = format.fontSize;
    if (smallest >= tooLarge || fitsAt(tooLarge)) {
        return tooLarge;
    }
    constexpr int kBisections = 7;
    // `best` fits or is `smallest`, which is not tested itself, and `tooLarge` has failed. Seven
    // halvings bring a range of 10 to 40 down to about 0.23.
    float best = smallest;
    for (int step = 0; step < kBisections; ++step) {
        const float middle = (best + tooLarge) / 2;
        (fitsAt(middle) ? best : tooLarge) = middle;
    }
    return best;
}

std::vector<PlacedGlyph> ShapedText::Place(const TextFormat& format, Rect box, Vector2 alignment) const {
    const std::vector<Line> lines = BreakLines(format);
    const float height = ExtentOf(lines, format).size.y;
    const float em = format.fontSize;
    std::vector<PlacedGlyph> placed;
    placed.reserve(glyphs_.size());

    // The upper edge of the text. In a box from 0 to 100, one centred line at size 40 is 48 high
    // and starts at 74. With a capital height of 0.7 its baseline is at 36, so capitals span 36 to
    // 64, around the middle of the box.
    float top = box.y + (box.height - height) * alignment.y + height;
    for (const Line& line : lines) {
        const float baseline = top - (kLineHeight + capHeight_) / 2 * line.scale * em;
        float pen = box.x + (box.width - line.width * em) * alignment.x;
        for (const Glyph& glyph : line.glyphs) {
            // Advance and offsets already contain the glyph's scale; the font size still needs it.
            placed.push_back({.id = glyph.id,
                              .character = glyph.character,
                              .pen = {pen + glyph.offsetX * em, baseline + glyph.offsetY * em},
                              .baseline = baseline,
                              .advance = glyph.advance * em,
                              .fontSize = glyph.scale * em,
                              .isBlank = glyph.kind >= Kind::Space});
            pen += glyph.advance * em;
        }
        top -= kLineHeight * line.scale * format.lineSpacing * em;
    }
    return placed;
}

}  // namespace Tav
