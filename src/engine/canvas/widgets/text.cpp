/*
 * Shapes a string, places its glyphs and builds their quads from an atlas shared through the
 * canvas system. Setters only mark the label dirty; `UpdateGeometry` then does the work, filling
 * `textInfo_` and `quads_` along with the vertices. `UpdateVertexData` later bends those quads to
 * follow vertices that a caller has moved. Before drawing, `OnWillDraw` compares the zoom, the
 * canvas scale and the atlas generation with those last used, and asks for a new layout when they
 * no longer fit.
 */
#include "engine/canvas/widgets/text.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/graphics/texture.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

/// Below this many pixels per em, letters moved to whole pixels would look unevenly spaced.
constexpr float kSubpixelSizeLimit = 28;
constexpr float kSubpixelPositions = 3;
// Serves both as the relative change of zoom that is ignored and as the zoom at or below which a
// node never counts as at rest.
constexpr float kZoomTolerance = 0.02f;
constexpr float kSmallestFontSize = 1;

/// An axis without a size sets no limit.
float LimitOf(float size) {
    return size > 0 ? size : Mathf::Infinity;
}

}  // namespace

/// One copy of all the glyphs: the shadow, the outline or the letters themselves.
struct Text::Layer {
    Color color;
    // In local units at the full font size, like the offset; bold weight is added separately.
    float growth = 0;
    Vector2 offset;
    // Only this layer takes gradient and tag colours and fills in `textInfo_`.
    bool isLetters = false;
};

Text::Text() {
    raycastTarget = false;
}

void Text::SetText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        SetAllDirty();
    }
}

void Text::SetFont(Ptr<Font> font) {
    if (Change(font_, font)) SetAllDirty();
}

void Text::SetFontSize(float size) {
    if (Change(fontSize_, size)) SetAllDirty();
}

void Text::SetAlignment(Alignment alignment) {
    // Moving the glyphs leaves the preferred size as it was, so the layout is not marked.
    if (Change(alignment_, alignment)) SetVerticesDirty();
}

void Text::SetWraps(bool wraps) {
    if (Change(wraps_, wraps)) SetAllDirty();
}

void Text::SetRichText(bool richText) {
    if (Change(richText_, richText)) SetAllDirty();
}

void Text::SetVerticesDirty() {
    havePropertiesChanged = true;
    Graphic::SetVerticesDirty();
}

void Text::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
    // A new width can change where lines wrap, and so the preferred height.
    SetLayoutDirty();
}

Ptr<Texture> Text::mainTexture() const {
    return GetModule<CanvasSystem>().glyphs().texture();
}

const Font& Text::ActiveFont() const {
    return font_ ? *font_ : GetModule<CanvasSystem>().defaultFont();
}

const ShapedText& Text::Shaped() const {
    const Font& font = ActiveFont();
    // Size, line spacing and wrapping are missing here on purpose: they are passed to `Measure`
    // and `Place` later, so changing them reuses the shaped text.
    if (source_.text != text_ || source_.fontId != font.id() || source_.richText != richText_ ||
        source_.bold != bold_) {
        StyledText styled = richText_ ? ParseMarkup(text_) : PlainText(text_);
        for (TextStyle& style : styled.styles) {
            // Adds to the tags: a bold label is bold throughout, whatever its markup says.
            style.bold |= bold_;
        }
        shaped_ = ShapedText(font, std::move(styled));
        source_ = {text_, font.id(), richText_, bold_};
    }
    return shaped_;
}

TextFormat Text::FormatFor(float width) const {
    return {std::max(kSmallestFontSize, fontSize_), lineSpacing_, wraps_ ? LimitOf(width) : Mathf::Infinity};
}

float Text::preferredWidth() const {
    // A width of 0 turns into no limit, so nothing wraps.
    return Shaped().Measure(FormatFor(0)).size.x;
}

float Text::preferredHeight() const {
    // Measured at the full font size, not at the smaller one that `PlaceGlyphs` may settle on.
    return Shaped().Measure(FormatFor(rectTransform().rect().width)).size.y;
}

std::vector<PlacedGlyph> Text::PlaceGlyphs() const {
    const Rect area = rectTransform().rect();
    TextFormat format = FormatFor(area.width);
    // By default a size of 40 may shrink to 20, and no setting takes it below `kSmallestFontSize`.
    const float smallest = std::max(kSmallestFontSize, minFontSize_.value_or(fontSize_ / 2));
    format.fontSize = Shaped().FitFontSize(format, smallest, {LimitOf(area.width), LimitOf(area.height)});
    return Shaped().Place(format, area, ToNormalizedPoint(alignment_));
}

void Text::UpdateGeometry() {
    const Canvas* owner = canvas();
    canvasScale_ = owner ? owner->scaleFactor() : 1;
    // Noted before any glyph is looked up: if the lookups below change the generation,
    // `OnWillDraw` sees the difference and asks for another layout.
    atlasGeneration_ = GetModule<CanvasSystem>().glyphs().generation();
    havePropertiesChanged = true;

    // Must come first, as it brings `shaped_` up to date, which the steps below read directly.
    const std::vector<PlacedGlyph> glyphs = PlaceGlyphs();
    DescribeCharacters(glyphs);
    VertexBuilder& builder = EditGeometry();
    builder.Clear();
    quads_.clear();
    // The shadow and the outline fade with the label but do not take on its colour.
    const Color fade(1, 1, 1, color().a);
    // Layers are added from back to front. The shadow grows by the outline's width too, so it
    // matches the outlined shape.
    if (shadowOffset_ != Vector2::zero) {
        AddLayer(glyphs, {shadowColor_ * fade, outlineWidth_, shadowOffset_}, builder);
    }
    if (outlineWidth_ > 0) {
        AddLayer(glyphs, {outlineColor_ * fade, outlineWidth_}, builder);
    }
    AddLayer(glyphs, {.color = color(), .isLetters = true}, builder);
}

void Text::DescribeCharacters(const std::vector<PlacedGlyph>& glyphs) {
    const std::u32string& characters = shaped_.text().characters;
    textInfo_.vertices.clear();
    textInfo_.characterInfo.assign(characters.size(), {});
    // Both lists are walked once, side by side, which needs the glyphs in ascending order of
    // character. Of several glyphs for one character, the first gives its pen positions.
    auto glyph = glyphs.begin();
    for (int i = 0; i < std::ssize(characters); ++i) {
        TextCharacterInfo& info = textInfo_.characterInfo[i];
        while (glyph != glyphs.end() && glyph->character < i) {
            ++glyph;
        }
        info.character = characters[i];
        if (glyph != glyphs.end() && glyph->character == i) {
            info.baseLine = glyph->baseline;
            info.origin = glyph->pen.x;
            info.advance = glyph->pen.x + glyph->advance;
        } else if (i > 0) {
            // A combining mark, which is drawn with the character before it.
            info.baseLine = textInfo_.characterInfo[i - 1].baseLine;
            info.origin = info.advance = textInfo_.characterInfo[i - 1].advance;
        }
    }
}

void Text::AddLayer(const std::vector<PlacedGlyph>& glyphs, const Layer& layer, VertexBuilder& builder) {
    GlyphAtlas& atlas = GetModule<CanvasSystem>().glyphs();
    const Font& font = ActiveFont();
    for (const PlacedGlyph& glyph : glyphs) {
        if (glyph.isBlank) {
            continue;
        }
        // Beyond the atlas's largest size the glyph is rasterised at that size and stretched. Size
        // 40 at canvas scale 2 and zoom 1 asks for 80 pixels.
        const float pixelsPerUnit =
            std::min(canvasScale_ * settledZoom_, GlyphAtlas::kLargestPixelSize / glyph.fontSize);
        const float pixelSize = glyph.fontSize * pixelsPerUnit;
        // Outlines and shadows shrink with a text that had to shrink.
        const float effectScale = pixelsPerUnit * std::min(1.0f, glyph.fontSize / fontSize_);
        const float growth =
            font.Weight(shaped_.text().styles[glyph.character].bold) * pixelSize + layer.growth * effectScale;

        const float positions = pixelSize < kSubpixelSizeLimit ? kSubpixelPositions : 1;
        // With three positions, a pen at 10.4 pixels becomes 31 / 3 = 10.33: 10 goes into the
        // quad's place and 0.33 into the lookup. With one position it becomes 10.
        const float x = std::round(glyph.pen.x * pixelsPerUnit * positions) / positions;
        // The layer's offset is rounded to whole pixels, so all layers of a glyph share the same
        // fraction of a pixel.
        const Vector2 pen(std::floor(x) + std::round(layer.offset.x * effectScale),
                          std::round(glyph.pen.y * pixelsPerUnit) + std::round(layer.offset.y * effectScale));
        const AtlasGlyph found = atlas.Find(font, glyph.id, pixelSize, growth, x - std::floor(x));
        if (found.area.width == 0) {
            continue;
        }
        const Rect quad((pen + found.area.position()) / pixelsPerUnit, found.area.size() / pixelsPerUnit);
        builder.AddQuad(quad, found.uv, layer.color);
        // Added together with the builder's quad, so entry i owns vertices 4i to 4i + 3;
        // `UpdateVertexData` depends on this.
        quads_.emplace_back(glyph.character, quad);
        if (layer.isLetters) {
            FinishLetter(glyph, builder);
        }
    }
}

void Text::FinishLetter(const PlacedGlyph& glyph, VertexBuilder& builder) {
    // The quad just added, so this has to run before the next one is.
    const std::span<UIVertex> corners = std::span(builder.vertices).last(4);
    const std::optional<Color32>& tagColor = shaped_.text().styles[glyph.character].color;
    const float capHeight = ActiveFont().capHeight() * glyph.fontSize;
    for (UIVertex& corner : corners) {
        // The gradient runs over each line's capitals, not over the rectangle.
        const float height = (corner.position.y - glyph.baseline) / capHeight;
        // A tag's colour replaces both the label's colour and the gradient, but the label's alpha
        // still applies.
        corner.color = tagColor ? Color(1, 1, 1, color().a) * *tagColor
                                : color() * Color::Lerp(gradient().bottom, gradient().top, height);
    }

    TextCharacterInfo& info = textInfo_.characterInfo[glyph.character];
    // If a character has several glyphs, its first visible one supplies the corners, and the
    // others follow those when they are moved.
    if (!std::exchange(info.isVisible, true)) {
        info.vertexIndex = static_cast<int>(textInfo_.vertices.size());
        info.bottomLeft = corners[0].position;
        info.topLeft = corners[1].position;
        info.topRight = corners[2].position;
        info.bottomRight = corners[3].position;
        std::ranges::transform(corners, std::back_inserter(textInfo_.vertices), &UIVertex::position);
    }
}

void Text::ForceMeshUpdate() {
    if (isActiveAndEnabled()) {
        SetVerticesDirty();
        Rebuild();
    } else {
        UpdateGeometry();
    }
    // Lowered last, because both ways above raise it.
    havePropertiesChanged = false;
}

void Text::UpdateVertexData() {
    std::vector<UIVertex>& vertices = EditGeometry().vertices;
    for (std::size_t i = 0; i < quads_.size(); ++i) {
        const auto& [character, quad] = quads_[i];
        const TextCharacterInfo& info = At(textInfo_.characterInfo, character);
        if (!info.isVisible) {
            continue;
        }
        const auto moved = [&](int corner) { return At(textInfo_.vertices, info.vertexIndex + corner); };
        const Rect letter = Rect::MinMax(info.bottomLeft.xy(), info.topRight.xy());
        // In the order of `TextInfo::vertices`: bottom left, top left, top right, bottom right.
        const Vector2 corners[] = {
            quad.min(), {quad.xMin(), quad.yMax()}, quad.max(), {quad.xMax(), quad.yMin()}};
        for (std::size_t corner = 0; corner < 4; ++corner) {
            // Each corner is taken as a share of the original letter and carried over to the moved
            // one. An outline corner 2 units left of a letter 10 wide has the share -0.2, so the
            // interpolation must not clamp. Starting from the stored quad keeps repeated calls
            // from adding up.
            const Vector2 offset = corners[corner] - letter.min();
            const float up = offset.y / letter.height;
            vertices[4 * i + corner].position = Vector3::LerpUnclamped(
                Vector3::LerpUnclamped(moved(0), moved(1), up),
                Vector3::LerpUnclamped(moved(3), moved(2), up), offset.x / letter.width);
        }
    }
}

void Text::OnWillDraw(float canvasScale, float zoom) {
    // While a node is being scaled its glyphs are stretched; they are rasterised again once it has come to
    // rest.
    const bool isAtRest = std::exchange(lastZoom_, zoom) == zoom && zoom > kZoomTolerance;
    // The same zoom in two draws running counts as rest. `settledZoom_` starts at 1 and only takes
    // zooms above the tolerance, so the division never meets zero.
    const bool hasNewZoom = isAtRest && std::abs(zoom / settledZoom_ - 1) > kZoomTolerance;
    if (hasNewZoom) {
        settledZoom_ = zoom;
    }
    // A new canvas scale is acted on at once, without waiting for rest.
    if (hasNewZoom || canvasScale != canvasScale_ ||
        atlasGeneration_ != GetModule<CanvasSystem>().glyphs().generation()) {
        SetVerticesDirty();
    }
}

void RegisterTexts(TypeRegistry& types) {
    types.Class<Text, Graphic>("Text")
        .Member<&Text::text_>("text")
        .Member<&Text::font_>("font")
        .Member<&Text::fontSize_>("fontSize")
        .Member<&Text::minFontSize_>("minFontSize")
        .Member<&Text::lineSpacing_>("lineSpacing")
        .Member<&Text::alignment_>("align")
        .Member<&Text::wraps_>("wrap")
        .Member<&Text::richText_>("richText")
        .Member<&Text::bold_>("bold")
        .Member<&Text::outlineWidth_>("outline")
        .Member<&Text::outlineColor_>("outlineColor")
        .Member<&Text::shadowOffset_>("shadow")
        .Member<&Text::shadowColor_>("shadowColor");
    types.Class<RichLabel, Text>("RichLabel");
}

}  // namespace Tav
