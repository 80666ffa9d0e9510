// Labels. Text is rasterised at the size it is shown. By default it is centred, wraps between words and
// shrinks until it fits; an axis on which the rectangle has no size sets no limit. Any string is safe to
// show.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/text/text_layout.h"

namespace Tav {

struct TextCharacterInfo {
    char32_t character = 0;
    bool isVisible = false;
    float baseLine = 0;
    /// Where the pen stands before and after the character.
    float origin = 0;
    float advance = 0;
    /// Of a visible character: the first of its four vertices, and those vertices as they were laid out.
    int vertexIndex = 0;
    Vector3 bottomLeft, topLeft, topRight, bottomRight;
};

/// In the label's local space.
struct TextInfo {
    std::vector<TextCharacterInfo> characterInfo;  ///< One for each character shown, tags left out.
    /// Four for each visible character: bottom left, top left, top right, bottom right.
    std::vector<Vector3> vertices;
};

/// The pointer passes through it unless `raycastTarget` is set.
class Text : public Graphic, public ILayoutElement {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    /// Null stands for `Font::Default`.
    const Ptr<Font>& font() const { return font_; }
    void SetFont(Ptr<Font> font);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    Alignment alignment() const { return alignment_; }
    void SetAlignment(Alignment alignment);
    bool wraps() const { return wraps_; }
    void SetWraps(bool wraps);
    /// Whether tags are read as markup.
    bool richText() const { return richText_; }
    void SetRichText(bool richText);

    /// Without wrapping.
    float preferredWidth() const override;
    /// At the present width.
    float preferredHeight() const override;

    /// Raised whenever the label's vertices are or will be laid out anew; `ForceMeshUpdate` lowers it.
    bool havePropertiesChanged = true;
    /// Lays the text out now and refreshes `textInfo`.
    void ForceMeshUpdate();
    TextInfo& textInfo() { return textInfo_; }
    /// Shows the vertices of `textInfo` until the next layout. The outline and the shadow follow them.
    void UpdateVertexData();

    Ptr<Texture> mainTexture() const override;
    void SetVerticesDirty() override;
    void OnRectTransformDimensionsChange() override;

protected:
    void UpdateGeometry() override;
    void OnWillDraw(float canvasScale, float zoom) override;
    bool snapsToPixels() const override { return true; }

private:
    friend void RegisterTexts(TypeRegistry& types);
    struct Layer;

    /// What `shaped_` was made from.
    struct Source {
        std::string text;
        std::uint32_t fontId = 0;
        bool richText = false;
        bool bold = false;
    };

    const Font& ActiveFont() const;
    const ShapedText& Shaped() const;
    TextFormat FormatFor(float width) const;
    std::vector<PlacedGlyph> PlaceGlyphs() const;
    void DescribeCharacters(const std::vector<PlacedGlyph>& glyphs);
    void AddLayer(const std::vector<PlacedGlyph>& glyphs, const Layer& layer, VertexBuilder& builder);
    void FinishLetter(const PlacedGlyph& glyph, VertexBuilder& builder);

    std::string text_;
    Ptr<Font> font_;
    float fontSize_ = 40;
    std::optional<float> minFontSize_;  ///< Missing: half of the font size.
    float lineSpacing_ = 1;
    Alignment alignment_ = Alignment::Center;
    bool wraps_ = true;
    bool richText_ = true;
    bool bold_ = false;
    float outlineWidth_ = 0;
    Color outlineColor_{0.07f, 0.09f, 0.17f};
    Vector2 shadowOffset_;
    Color shadowColor_{0.07f, 0.09f, 0.17f};

    mutable Source source_;
    mutable ShapedText shaped_;
    TextInfo textInfo_;
    /// For each quad of the geometry: its character, and its place before `UpdateVertexData` moved it.
    std::vector<std::pair<int, Rect>> quads_;
    float canvasScale_ = 1;
    float settledZoom_ = 1;  ///< The node's scale that the glyphs were rasterised for.
    float lastZoom_ = 0;
    std::uint32_t atlasGeneration_ = 0;
};

/// A `Text` under the name by which bindings tell the two kinds of label apart.
class RichLabel : public Text {};

void RegisterTexts(TypeRegistry& types);

}  // namespace Tav
