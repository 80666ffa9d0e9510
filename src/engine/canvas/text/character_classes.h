// Classes of characters by their Unicode general category, whatever the locale.
#pragma once

namespace Tav {

/// A letter, a decimal digit, a combining mark, or a connector such as the underscore.
bool IsWordCharacter(char32_t codePoint);

}  // namespace Tav
