// Colours to and from the texts that records and rich labels use.
#pragma once

#include <string>
#include <string_view>

#include "runtime/math/color.h"

namespace Tav::ColorExt {

/// "#" with hexadecimal digits, or a colour's name. Anything else gives transparent black.
inline Color FromString(std::string_view color) {
    return ParseHtmlColor(color).value_or(Color::clear);
}

/// The text inside a colour tag. The alpha is left out.
inline std::string ToRichTextString(Color color, std::string_view text) {
    return "<color=#" + ToHtmlStringRGB(color) + ">" + std::string(text) + "</color>";
}

}  // namespace Tav::ColorExt
