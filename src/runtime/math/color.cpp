/*
 * Converts colours to and from HTML hex text. Names are looked up as digit strings, so they and
 * hash notation share one parser, and unknown or malformed text gives nothing. Writing passes
 * through `Color32`, which limits each component to a byte.
 */
#include "runtime/math/color.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>

namespace Tav {
namespace {

// Names must be lower case, since only the given text is folded. "transparent" needs eight digits,
// as six would make it opaque.
constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"aqua", "00FFFF"},    {"black", "000000"},         {"blue", "0000FF"},      {"brown", "A52A2A"},
    {"cyan", "00FFFF"},    {"darkblue", "00008B"},      {"fuchsia", "FF00FF"},   {"gray", "808080"},
    {"green", "008000"},   {"grey", "808080"},          {"lightblue", "ADD8E6"}, {"lime", "00FF00"},
    {"magenta", "FF00FF"}, {"maroon", "800000"},        {"navy", "000080"},      {"olive", "808000"},
    {"orange", "FFA500"},  {"purple", "800080"},        {"red", "FF0000"},       {"silver", "C0C0C0"},
    {"teal", "008080"},    {"transparent", "00000000"}, {"white", "FFFFFF"},     {"yellow", "FFFF00"},
};

std::optional<Color> ParseDigits(std::string_view digits) {
    const size_t size = digits.size();
    if (size != 3 && size != 4 && size != 6 && size != 8) return std::nullopt;
    const size_t width = size > 4 ? 2 : 1;
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < size / width; ++i) {
        const char* first = digits.data() + i * width;
        // Parsing stops at the first character that is not a hex digit, so "1G" ends early and is
        // refused.
        if (std::from_chars(first, first + width, bytes[i], 16).ptr != first + width) return std::nullopt;
        // Repeats the digit: 8 becomes 0x88, and F becomes 0xFF, full strength.
        if (width == 1) bytes[i] *= 0x11;
    }
    return Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (text.starts_with('#')) return ParseDigits(text.substr(1));
    // Taking `unsigned char` matters: `std::tolower` is undefined for negative character values.
    const auto sameLetter = [](unsigned char given, char lower) { return std::tolower(given) == lower; };
    for (const auto& [name, digits] : kNamedColors) {
        if (std::ranges::equal(text, name, sameLetter)) return ParseDigits(digits);
    }
    return std::nullopt;
}

std::string ToHtmlStringRGB(Color color) {
    return ToHtmlStringRGBA(color).substr(0, 6);
}

std::string ToHtmlStringRGBA(Color color) {
    const Color32 bytes = color;
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b, bytes.a);
}

}  // namespace Tav
