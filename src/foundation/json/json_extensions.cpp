/*
 * Converts the text of JSON strings and numbers to values, and strings back to text, with one pair
 * of tables serving both directions of escaping. Integers need a parse that uses up the whole
 * text, while reals are built digit by digit: whole part, fraction, sign, then exponent. A number
 * of the wrong form gives none, but an empty real or too large an exponent throws.
 */
#include "foundation/json/json_extensions.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "runtime/base/text.h"

namespace Tav::JSONExtensions {
namespace {

// Each character that is escaped by a letter, and that letter at the same index.
constexpr std::string_view EscapedCharacters = "\b\t\n\f\r\"/\\";
constexpr std::string_view EscapeLetters = "btnfr\"/\\";

// Eighteen digits fit an int64_t whatever they are; nineteen nines would not.
constexpr int MaxFractionDigits = 18;

constexpr std::array<int64_t, MaxFractionDigits> powersOf10 = [] {
    std::array<int64_t, MaxFractionDigits> powers{1};
    for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

// Gives a value only when the whole text is consumed: "12a" stops early, an empty text or an
// overflow reports an error, and all of them give none.
template <class T>
std::optional<T> ParseInteger(std::string_view input, int base = 10) {
    T value = 0;
    const char* end = input.data() + input.size();
    const auto [stop, error] = std::from_chars(input.data(), end, value, base);
    return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

/// Consumes the run of \u escapes at the start of `rest`, which may hold surrogate pairs.
std::string ReadEscapedUnits(std::string_view& rest) {
    // The whole run is gathered before conversion because a pair is split over two escapes: D83D
    // followed by DE00 becomes U+1F600, whereas either half alone would turn into U+FFFD.
    std::u16string units;
    while (rest.starts_with("\\u")) {
        if (rest.size() < 6) throw ArgumentOutOfRangeException("A \\u escape needs four digits");
        const auto unit = ParseInteger<uint16_t>(rest.substr(2, 4), 16);
        if (!unit) throw FormatException("A \\u escape needs hexadecimal digits");
        units.push_back(*unit);
        rest.remove_prefix(6);
    }
    return ToUtf8(std::u16string_view(units));
}

/// Consumes the digits after the period. Those beyond the accumulator's width are below any precision.
template <class T>
T ReadFraction(std::string_view& rest) {
    // Leading zeros count too, since the count sets the divisor: ".05" gives digits 5 and count 2,
    // so 5 / 100.
    int64_t digits = 0;
    int count = 0;
    for (; !rest.empty() && IsDigit(rest.front()); rest.remove_prefix(1)) {
        if (count < MaxFractionDigits) {
            digits = digits * 10 + (rest.front() - '0');
            ++count;
        }
    }
    T fraction = static_cast<T>(digits);
    if (count < MaxFractionDigits) return fraction / static_cast<T>(powersOf10[count]);
    // After 18 digits the divisor would be 10^18, one past the table's end, so the division goes
    // in steps of ten.
    for (int i = 0; i < count; ++i) fraction /= 10;
    return fraction;
}

template <class T>
T ApplyExponent(T value, std::string_view text) {
    int exponent = 0;
    for (const char character : text) {
        if (IsDigit(character)) exponent = exponent * 10 + (character - '0');
        // Checked after each character, so a long run of digits throws before the int can
        // overflow.
        if (exponent > std::numeric_limits<T>::max_exponent10) {
            throw IndexOutOfRangeException("The exponent of a number is out of range");
        }
    }
    // The factor comes from the size of the exponent alone and the sign picks the operation: "-3"
    // turns 2 into 2 / 1000 = 0.002.
    const T factor = static_cast<T>(std::pow(10.0, exponent));
    return text.find('-') == std::string_view::npos ? value * factor : value / factor;
}

template <class T>
std::optional<T> ParseReal(std::string_view rest) {
    if (rest.empty()) throw IndexOutOfRangeException("A number cannot be empty");
    const bool isNegative = rest.front() == '-';
    // A text that starts with neither a digit nor a minus, such as "true", gives none instead of
    // throwing.
    if (!isNegative && !IsDigit(rest.front())) return std::nullopt;
    if (isNegative) rest.remove_prefix(1);

    T value = 0;
    for (; !rest.empty() && IsDigit(rest.front()); rest.remove_prefix(1)) {
        value = value * 10 + static_cast<T>(rest.front() - '0');
    }
    if (rest.starts_with('.')) {
        rest.remove_prefix(1);
        value += ReadFraction<T>(rest);
        // White space after a fraction ends the number, whatever follows.
        if (!rest.empty() && static_cast<uint8_t>(rest.front()) <= ' ') rest = {};
    }
    // The sign waits until the fraction has been added to the magnitude: for "-1.5", 1 + 0.5 is
    // negated, while negating the 1 first would give -0.5.
    if (isNegative) value = -value;
    if (rest.empty()) return value;
    if (rest.front() != 'e' && rest.front() != 'E') return std::nullopt;
    return ApplyExponent(value, rest.substr(1));
}

}  // namespace

// Walks whole code points, so that the bytes of one character are copied or escaped together.
// U+1F600, for one, is written as the units D83D and DE00.
void EscapeCharacters(std::string_view value, std::string& output) {
    for (size_t offset = 0; offset < value.size();) {
        const size_t start = offset;
        const char32_t codePoint = DecodeUtf8(value, offset);
        const std::string_view character = value.substr(start, offset - start);
        if (const size_t index = EscapedCharacters.find(character.front()); index != std::string_view::npos) {
            output += '\\';
            output += EscapeLetters[index];
        } else if (codePoint > 0xFFFF) {
            for (const uint16_t unit : ToUtf16(character)) output += fmt::format("\\u{:04X}", unit);
        } else {
            output += character;
        }
    }
}

std::string UnescapeCharacters(std::string_view rest) {
    std::string result;
    for (size_t slash = rest.find('\\'); slash != std::string_view::npos; slash = rest.find('\\')) {
        result += rest.substr(0, slash);
        rest.remove_prefix(slash);
        if (rest.starts_with("\\u")) {
            result += ReadEscapedUnits(rest);
            continue;
        }
        // A slash that ends the text has no letter after it and is rejected like an unknown
        // letter.
        const size_t index = rest.size() < 2 ? std::string_view::npos : EscapeLetters.find(rest[1]);
        if (index == std::string_view::npos) throw JSONIncorrectEscapedSymbolException();
        result += EscapedCharacters[index];
        rest.remove_prefix(2);
    }
    result += rest;
    return result;
}

// clang-format off
std::optional<uint8_t> TryParseAsByte(std::string_view input) { return ParseInteger<uint8_t>(input); }
std::optional<uint16_t> TryParseAsUInt16(std::string_view input) { return ParseInteger<uint16_t>(input); }
std::optional<uint32_t> TryParseAsUInt32(std::string_view input) { return ParseInteger<uint32_t>(input); }
std::optional<uint64_t> TryParseAsUInt64(std::string_view input) { return ParseInteger<uint64_t>(input); }
std::optional<int8_t> TryParseAsSByte(std::string_view input) { return ParseInteger<int8_t>(input); }
std::optional<int16_t> TryParseAsInt16(std::string_view input) { return ParseInteger<int16_t>(input); }
std::optional<int32_t> TryParseAsInt32(std::string_view input) { return ParseInteger<int32_t>(input); }
std::optional<int64_t> TryParseAsInt64(std::string_view input) { return ParseInteger<int64_t>(input); }
// clang-format on

std::optional<float> TryParseAsFloat(std::string_view input) {
    return ParseReal<float>(input);
}

std::optional<double> TryParseAsDouble(std::string_view input) {
    constexpr double Largest = std::numeric_limits<double>::max();
    const std::optional<double> value = ParseReal<double>(input);
    // "9e308" passes the exponent check yet multiplies to infinity, which the clamp brings down to
    // the largest double.
    return value ? std::optional(std::clamp(*value, -Largest, Largest)) : std::nullopt;
}

}  // namespace Tav::JSONExtensions
