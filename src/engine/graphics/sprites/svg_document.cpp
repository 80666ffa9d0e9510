/*
 * Draws asset elements by writing them out as an SVG document and having Bitmap decode it.
 * SvgWriter checks the elements, turns the engine's colours and gradient shorthands into SVG
 * attributes, and can put a drop and an outline behind the shapes. Its texts build up as it goes,
 * so each picture needs a new writer.
 */
#include "engine/graphics/sprites/svg_document.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/resources/field_reader.h"
#include "engine/resources/value_text.h"

namespace Tav {
namespace {

constexpr float kMaxPixels = 4096;

// Other elements are refused by WriteElement. The root may have any name, since it is renamed to g
// first.
constexpr std::string_view kElements[] = {"g",       "path", "rect",           "circle",
                                          "ellipse", "line", "stop",           "polyline",
                                          "polygon", "defs", "linearGradient", "radialGradient"};
/// What the root element hands down to its shapes.
constexpr std::string_view kRootStyle[] = {"fill", "stroke", "stroke-width", "stroke-linecap",
                                           "stroke-linejoin"};
/// What the outline sets for itself.
constexpr std::string_view kPaint[] = {"fill",    "stroke",       "stroke-width",  "stroke-linejoin",
                                       "opacity", "fill-opacity", "stroke-opacity"};

struct GradientForm {
    std::string_view prefix;
    std::string_view element;
    std::string_view geometry;
};
// The ending of each form is a closing bracket, which Paint checks, and the geometry is in percent
// of the painted shape's box.
constexpr GradientForm kGradientForms[] = {
    {"down(", "linearGradient", R"(x1="0%" y1="0%" x2="0%" y2="100%")"},
    {"right(", "linearGradient", R"(x1="0%" y1="0%" x2="100%" y2="0%")"},
    {"diagonal(", "linearGradient", R"(x1="0%" y1="0%" x2="100%" y2="100%")"},
    {"radial(", "radialGradient", R"(cx="50%" cy="50%" fx="50%" fy="50%" r="50%")"},
};

template <size_t N>
bool IsOneOf(std::string_view word, const std::string_view (&words)[N]) {
    return std::ranges::find(words, word) != std::end(words);
}

class SvgWriter {
public:
    std::string Write(const AssetElement& root, Vector2 size, Vector2 pixels) {
        // Works on a copy: attributes such as size or border mean something to the loaders but not
        // to a group, so only the style is kept.
        AssetElement group = root;
        group.name = "g";
        std::erase_if(group.attributes,
                      [](const AssetAttribute& given) { return !IsOneOf(given.name, kRootStyle); });

        // The settings are read from the root, since the group has lost them, and must be in place
        // before WriteOutline uses them.
        outlineWidth_ = reader_.Get<float>(root, "outline");
        outlineColor_ = '#' + ToHtmlStringRGB(reader_.Get(root, "outlineColor", Color::black));
        // Later parts cover earlier ones, so the order is drop, outline, shapes. The drop is the
        // same silhouette moved along y, which points down in SVG, and it is drawn even without an
        // outline.
        if (const float drop = reader_.Get<float>(root, "drop"); drop != 0) {
            body_ += fmt::format("<g transform=\"translate(0 {})\">", drop);
            WriteOutline(group, {});
            body_ += "</g>";
        }
        if (outlineWidth_ > 0) WriteOutline(group, {});
        WriteElement(group);
        // The gradients are known only once the shapes have been written, so the document is put
        // together last. The viewBox stays in authored units while width and height are in pixels,
        // which is what scales the drawing.
        return fmt::format(R"(<svg width="{}" height="{}" viewBox="0 0 {} {}"><defs>{}</defs>{}</svg>)",
                           pixels.x, pixels.y, size.x, size.y, gradients_, body_);
    }

private:
    /// What a shape has inherited that bears on its silhouette.
    struct Silhouette {
        bool isFilled = true;
        bool isStroked = false;
        float strokeWidth = 1;
    };

    void WriteElement(const AssetElement& element) {
        if (!IsOneOf(element.name, kElements))
            element.Fail(fmt::format("<{}> cannot be drawn", element.name));
        body_ += '<' + element.name;
        for (const AssetAttribute& attribute : element.attributes) {
            const bool isPaint = attribute.name == "fill" || attribute.name == "stroke";
            body_ += isPaint ? Paint(attribute) : Verbatim(attribute);
        }
        body_ += '>';
        for (const AssetElement& child : element.children) WriteElement(child);
        body_ += fmt::format("</{}>", element.name);
    }

    // Repeats the shapes in the outline's colour. The silhouette is passed by value, so what a
    // group sets reaches its children but not its siblings.
    void WriteOutline(const AssetElement& element, Silhouette shape) {
        // Definitions of gradients have no silhouette, and the copy is painted in one flat colour.
        if (element.name == "defs" || element.name.ends_with("Gradient")) return;
        if (element.Has("fill")) shape.isFilled = element.Require("fill") != "none";
        if (element.Has("stroke")) shape.isStroked = element.Require("stroke") != "none";
        shape.strokeWidth = reader_.Get(element, "stroke-width", shape.strokeWidth);

        body_ += '<' + element.name;
        for (const AssetAttribute& attribute : element.attributes) {
            // These are written below with values of the outline's own, and an attribute may not
            // appear twice on an element.
            if (!IsOneOf(attribute.name, kPaint)) body_ += Verbatim(attribute);
        }
        // Half of a stroke lies outside the edge, hence the doubling. An outline of 2 around a
        // stroke of 3 is 7 wide and reaches 3.5 out, of which the shape's own 1.5 covers the inner
        // part and 2 stay visible.
        body_ += fmt::format(R"( fill="{}" stroke="{}" stroke-width="{}" stroke-linejoin="round">)",
                             shape.isFilled ? outlineColor_ : "none", outlineColor_,
                             2 * outlineWidth_ + (shape.isStroked ? shape.strokeWidth : 0));
        for (const AssetElement& child : element.children) WriteOutline(child, shape);
        body_ += fmt::format("</{}>", element.name);
    }

    static std::string Verbatim(const AssetAttribute& attribute) {
        // The value is placed between quotes as it is, so these characters would end the attribute
        // or break the markup.
        if (attribute.value.find_first_of("\"<>") != std::string::npos) {
            attribute.location.Fail(fmt::format("'{}' cannot hold quotes or angle brackets", attribute.name));
        }
        return fmt::format(R"( {}="{}")", attribute.name, attribute.value);
    }

    // A paint is passed on as it is when it is none or a reference to a gradient, becomes a
    // generated gradient when it has one of the short forms, and is otherwise a colour.
    std::string Paint(const AssetAttribute& attribute) {
        const auto& [name, value, location] = attribute;
        if (value == "none" || value.starts_with("url(")) return Verbatim(attribute);
        for (const GradientForm& form : kGradientForms) {
            if (value.starts_with(form.prefix) && value.ends_with(')')) {
                return fmt::format(" {}=\"url(#auto{})\"", name, AddGradient(form, attribute));
            }
        }
        const auto color = reader_.Parse<Color>(attribute);
        // The colour is written without its alpha, which goes into fill-opacity or stroke-opacity
        // instead.
        const std::string opacity = color.a < 1 ? fmt::format(R"( {}-opacity="{}")", name, color.a) : "";
        return fmt::format(R"( {}="#{}"{})", name, ToHtmlStringRGB(color), opacity);
    }

    int AddGradient(const GradientForm& form, const AssetAttribute& paint) {
        // The stops below are views into this string, so it has to outlive them.
        const std::string list =
            paint.value.substr(form.prefix.size(), paint.value.size() - form.prefix.size() - 1);
        const std::vector<std::string_view> stops = SplitWords(list, ",");
        if (stops.size() < 2) paint.location.Fail("a gradient has at least two colours");
        // The count goes up before it is written, so the first id is auto1, and the same number is
        // returned for Paint to refer to.
        gradients_ += fmt::format(R"(<{} id="auto{}" {}>)", form.element, ++gradientCount_, form.geometry);
        for (size_t i = 0; i < stops.size(); ++i) {
            const std::vector<std::string_view> parts = SplitWords(stops[i], "@");
            if (parts.empty() || parts.size() > 2)
                paint.location.Fail("a stop is a colour, or colour@offset");
            const auto color = reader_.Parse<Color>({paint.name, std::string(parts[0]), paint.location});
            // Without an offset, a stop is placed evenly by its index: three colours lie at 0, 0.5
            // and 1. An explicit offset does not shift the others.
            const float offset =
                parts.size() == 2 ? reader_.Parse<float>({paint.name, std::string(parts[1]), paint.location})
                                  : static_cast<float>(i) / static_cast<float>(stops.size() - 1);
            gradients_ += fmt::format(R"(<stop offset="{}" stop-color="#{}" stop-opacity="{}"/>)", offset,
                                      ToHtmlStringRGB(color), color.a);
        }
        gradients_ += fmt::format("</{}>", form.element);
        return gradientCount_;
    }

    FieldReader reader_;
    std::string body_;
    std::string gradients_;
    int gradientCount_ = 0;
    float outlineWidth_ = 0;
    std::string outlineColor_;
};

}  // namespace

Bitmap RasteriseShapes(const AssetElement& root, Vector2 size, float scale) {
    const Vector2 pixels(Mathf::Round(size.x * scale), Mathf::Round(size.y * scale));
    // Written as a negated whole so that a NaN, for which every comparison is false, fails as
    // well. A size of 24 at scale 2 gives 48 pixels.
    if (!(pixels.x >= 1 && pixels.y >= 1 && pixels.x <= kMaxPixels && pixels.y <= kMaxPixels)) {
        root.Fail(fmt::format("a picture has 1 to {} pixels a side", kMaxPixels));
    }
    return Bitmap::Decode(SvgWriter().Write(root, size, pixels));
}

}  // namespace Tav
