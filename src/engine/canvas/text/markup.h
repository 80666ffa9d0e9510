// Rich text: <b>, <color=name or #hex> and <size=N%>, in any letter case. A tag may stay unclosed. Anything
// that is not a well-formed known tag is ordinary text, so parsing never fails.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/math/color.h"

namespace Tav {

struct TextStyle {
    std::optional<Color32> color;  ///< None: the label's own.
    float scale = 1;               ///< Of the label's font size.
    bool bold = false;
};

struct StyledText {
    std::u32string characters;
    std::vector<TextStyle> styles;  ///< One for each character.
};

StyledText ParseMarkup(std::string_view text);
/// The text as it stands, tags included.
StyledText PlainText(std::string_view text);

}  // namespace Tav
