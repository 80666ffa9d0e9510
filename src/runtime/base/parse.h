// Strict, locale-free parsing. Surrounding white space and a leading sign are allowed; anything else that is
// not part of the value fails, and so does a value out of range.
#pragma once

#include <optional>
#include <string_view>

namespace Tav {

/// For bool ("true" or "false" in any case), the 8- to 64-bit integers, float and double (with an optional
/// exponent; also "NaN", "Infinity" and "-Infinity").
template <class T>
std::optional<T> TryParse(std::string_view text);

/// Like TryParse, but throws FormatException, or OverflowException for a number out of range.
template <class T>
T Parse(std::string_view text);

}  // namespace Tav
