// The text forms of JSON strings and numbers. Stored files depend on their departures from strict JSON.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/json/json.h"

namespace Tav::JSONExtensions {

struct JSONIncorrectEscapedSymbolException : JSONException {
    using JSONException::JSONException;
};

/// Appends `value` with quotes, both slashes and \b \t \n \f \r escaped, and characters beyond the basic
/// plane as two \u escapes. All else, other control characters included, stays raw.
void EscapeCharacters(std::string_view value, std::string& output);
/// Joins escaped surrogate pairs; a lone surrogate becomes U+FFFD.
std::string UnescapeCharacters(std::string_view value);

/// Digits, after a minus sign for the signed kinds. No plus sign, no white space, nothing out of range.
std::optional<uint8_t> TryParseAsByte(std::string_view input);
std::optional<uint16_t> TryParseAsUInt16(std::string_view input);
std::optional<uint32_t> TryParseAsUInt32(std::string_view input);
std::optional<uint64_t> TryParseAsUInt64(std::string_view input);
std::optional<int8_t> TryParseAsSByte(std::string_view input);
std::optional<int16_t> TryParseAsInt16(std::string_view input);
std::optional<int32_t> TryParseAsInt32(std::string_view input);
std::optional<int64_t> TryParseAsInt64(std::string_view input);

/// `[-]digits[.digits][e[sign]digits]`, summed in the target's own precision. An empty text, or an exponent
/// beyond 38 (float) or 308 (double), throws IndexOutOfRangeException. Too large a float is infinite, too
/// large a double is the largest double.
std::optional<float> TryParseAsFloat(std::string_view input);
std::optional<double> TryParseAsDouble(std::string_view input);

}  // namespace Tav::JSONExtensions
