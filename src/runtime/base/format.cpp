/*
 * Expands formats such as "{0,8:N2}" into text. FormatList copies the literal text and passes the
 * inside of each pair of braces to Expand, which reads index, width and pattern and asks the
 * argument for its text. FormatArg::Text picks a TextOf overload by the type held. Where a pattern
 * applies to a number, the number is written out in plain or scientific form, read back into
 * Digits, and rounded and laid out from there, by a standard letter or by a picture.
 */
#include "runtime/base/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "runtime/base/exceptions.h"
#include "runtime/base/parse.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

// Floating-point values are cut to this many significant digits by default, so that 0.1f shows as
// 0.1 and not as 0.100000001.
constexpr int FloatDigits = 7;
constexpr int DoubleDigits = 15;
constexpr int ExactDigits = 40;  ///< More than any integer or Decimal has.

/// A number as 0.`digits` x 10^`point`, without leading or trailing zeros. Rounding works on these digits, so
/// a half that was written as a half goes away from zero, whatever its binary form.
struct Digits {
    bool negative = false;
    std::string digits;
    int point = 0;

    /// From `[-]ddd[.ddd][e+dd]`.
    static Digits Of(std::string_view text) {
        Digits number{.negative = text.starts_with('-')};
        text.remove_prefix(number.negative);
        if (const std::size_t e = text.find('e'); e != text.npos) {
            number.point = Parse<int>(text.substr(e + 1));
            text = text.substr(0, e);
        }
        number.digits = ReplaceAll(text, ".", "");
        const std::size_t zeros = std::min(number.digits.find_first_not_of('0'), number.digits.size());
        number.digits.erase(0, zeros);
        // For "0.05" the period is at 1 and two zeros go, so the point is -1 and the value 0.5 x
        // 10^-1. For "1.5e+03" the point is 3 + 1 = 4 and the value 0.15 x 10^4.
        number.point += static_cast<int>(std::min(text.find('.'), text.size())) - static_cast<int>(zeros);
        number.Tidy();
        return number;
    }

    int Count() const { return static_cast<int>(digits.size()); }
    char At(int index) const { return index >= 0 && index < Count() ? digits[index] : '0'; }
    std::string Sign() const { return negative ? "-" : ""; }

    void Tidy() {
        digits.erase(digits.find_last_not_of('0') + 1);
        // Zero has one form, without a sign, so -0.001 at two decimals prints as 0.00.
        if (digits.empty()) *this = {};
    }

    void RoundTo(int count) {
        if (count >= Count()) return;
        // A count of 0 can still round up: 0.005 at two decimals keeps no digit, but its 5 makes
        // it 0.01. A negative count gives zero.
        const bool up = At(count) >= '5';
        digits.resize(std::max(count, 0));
        if (up) {
            // A carry turns trailing nines into zeros, which are not stored. When nothing else is
            // left, the number is a 1 one place higher: 9.996 at two decimals becomes 10.00.
            digits.erase(digits.find_last_not_of('9') + 1);
            if (digits.empty()) {
                digits = "1";
                ++point;
            } else {
                ++digits.back();
            }
        }
        Tidy();
    }

    std::string Whole(int minDigits, bool grouped) const {
        std::string text;
        // `left` counts the digits still to write before the period, so commas follow at 7 and 4
        // in 1,234,567.
        for (int left = std::max(point, minDigits); left > 0; --left) {
            text += At(point - left);
            if (grouped && left > 1 && left % 3 == 1) text += ',';
        }
        return text;
    }

    /// With its period, or empty.
    std::string Fraction(int minDigits) const {
        std::string text;
        for (int i = 0; i < std::max(Count() - point, minDigits); ++i) text += At(point + i);
        return text.empty() ? text : "." + text;
    }
};

std::string Fixed(Digits number, int decimals, bool grouped) {
    // The point plus the decimals is how many digits to keep, counted from the first nonzero one.
    number.RoundTo(number.point + decimals);
    return number.Sign() + number.Whole(1, grouped) + number.Fraction(decimals);
}

std::string Scientific(Digits number, int minDecimals, char letter, int exponentDigits) {
    const int exponent = number.digits.empty() ? 0 : number.point - 1;
    number.point = 1;
    return fmt::format("{}{}{}{}{:+0{}}", number.Sign(), number.At(0), number.Fraction(minDecimals), letter,
                       exponent, exponentDigits + 1);
}

std::string General(Digits number, int precision, char exponentLetter) {
    number.RoundTo(precision);
    // Tested after rounding, which can move the point: 999.9 at three digits becomes 1E+03. 0.0001
    // has its point at -3 and is still written out, while 0.00001 becomes 1E-05.
    if (number.point > precision || number.point < -3) return Scientific(number, 0, exponentLetter, 2);
    return number.Sign() + number.Whole(1, false) + number.Fraction(0);
}

/// A picture such as "#,##0.0#", with any literal text before and after it.
std::string Picture(Digits number, std::string_view pattern) {
    const std::size_t begin = pattern.find_first_of("0#.");
    if (begin == pattern.npos) return std::string(pattern);
    const std::size_t end = pattern.find_last_of("0#.") + 1;
    const std::string_view picture = pattern.substr(begin, end - begin);
    const std::string_view whole = picture.substr(0, picture.find('.'));
    const std::string_view fraction = picture.substr(std::min(whole.size() + 1, picture.size()));

    // Zero is left alone, since Whole would write a point of 2 as 00.
    if (pattern.find('%') != pattern.npos && !number.digits.empty()) number.point += 2;
    number.RoundTo(number.point + static_cast<int>(fraction.size()));
    const std::string places = ReplaceAll(whole, ",", "");
    // The first 0 sets the least number of whole digits, and the last 0 of the fraction the least
    // number of decimals: "#,##0.0#" asks for one of each and turns 1234.5 into 1,234.5.
    const auto minWhole = static_cast<int>(places.size() - std::min(places.find('0'), places.size()));
    const auto minDecimals = static_cast<int>(fraction.rfind('0') + 1);
    return fmt::format("{}{}{}{}{}", number.Sign(), pattern.substr(0, begin),
                       number.Whole(minWhole, places.size() != whole.size()), number.Fraction(minDecimals),
                       pattern.substr(end));
}

/// A letter and an optional precision; the letter is 0 for a picture.
struct StandardPattern {
    char letter = 0;  ///< Upper case.
    bool lowerCase = false;
    std::optional<int> precision;

    explicit StandardPattern(std::string_view pattern) {
        if (pattern.empty()) pattern = "G";
        const auto first = static_cast<unsigned char>(pattern[0]);
        // A standard pattern is one letter and at most two digits; anything else keeps the letter
        // 0 and is read as a picture.
        if (!std::isalpha(first) || pattern.size() > 3) return;
        if (pattern.find_first_not_of("0123456789", 1) != pattern.npos) return;
        letter = static_cast<char>(std::toupper(first));
        lowerCase = std::islower(first);
        precision = TryParse<int>(pattern.substr(1));
    }
};

std::string NumberText(Digits number, std::string_view pattern, int ownPrecision) {
    const StandardPattern standard(pattern);
    const char exponentLetter = standard.lowerCase ? 'e' : 'E';
    switch (standard.letter) {
        case 0: return Picture(number, pattern);
        case 'F': return Fixed(number, standard.precision.value_or(2), false);
        case 'N': return Fixed(number, standard.precision.value_or(2), true);
        case 'P':
            if (!number.digits.empty()) number.point += 2;
            return Fixed(number, standard.precision.value_or(2), true) + " %";
        case 'E':
            number.RoundTo(standard.precision.value_or(6) + 1);
            return Scientific(number, standard.precision.value_or(6), exponentLetter, 3);
        case 'G':
        case 'R':
            // A missing precision and a 0 both fall back to the type's own, since an empty
            // optional compares less than 0.
            return General(number, standard.precision > 0 ? *standard.precision : ownPrecision,
                           exponentLetter);
        default: throw FormatException("'" + std::string(pattern) + "' is not a format for this number.");
    }
}

std::string TextOf(const std::string& text, std::string_view) {
    return text;
}

std::string TextOf(__int128 value, std::string_view pattern) {
    const std::string plain = fmt::format("{}", value);
    if (pattern.empty()) return plain;
    const Digits number = Digits::Of(plain);
    const StandardPattern standard(pattern);
    const int width = std::max(standard.precision.value_or(1), 1);
    // The sign does not count towards the width: -5 with D3 gives -005.
    if (standard.letter == 'D') return number.Sign() + number.Whole(width, false);
    if (standard.letter != 'X') return NumberText(number, pattern, ExactDigits);

    // The argument's own width is not known here, so the value decides: -1 gives eight hex digits,
    // and a value below INT32_MIN sixteen.
    const bool fits32Bits = value >= INT32_MIN && value < 0;
    const std::uint64_t bits =
        fits32Bits ? static_cast<std::uint32_t>(value) : static_cast<std::uint64_t>(value);
    const std::string hex = fmt::format("{:0{}x}", bits, width);
    return standard.lowerCase ? hex : ToUpper(hex);
}

template <std::floating_point T>
std::string TextOf(T value, std::string_view pattern) {
    // fmt writes these as nan and inf, which Digits cannot read.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    constexpr int Own = std::is_same_v<T, float> ? FloatDigits : DoubleDigits;
    const StandardPattern standard(pattern);
    if (standard.letter == 'R') {
        const Digits shortest = Digits::Of(fmt::format("{}", value));
        // The precision grows with the shortest round-trip digits, so that General rounds none of
        // them off.
        return General(shortest, std::max(Own, shortest.Count()), 'E');
    }
    const bool asksForMore = (standard.letter == 'G' && standard.precision > Own) || standard.letter == 'E';
    const int digits = asksForMore ? Own + 2 : Own;
    // Cutting to 15 digits first restores a half that binary form misses: the double nearest 1.005
    // lies just below it, reads as 1.005 here, and rounds to 1.01 at two decimals.
    return NumberText(Digits::Of(fmt::format("{:.{}e}", value, digits - 1)), pattern, Own);
}

std::string TextOf(Decimal value, std::string_view pattern) {
    // Without a pattern trailing zeros stay, so 4.90 prints as 4.90; with "G" Digits drops them,
    // which gives 4.9.
    return pattern.empty() ? value.ToString()
                           : NumberText(Digits::Of(value.ToString()), pattern, ExactDigits);
}

std::string TextOf(TimeSpan value, std::string_view pattern) {
    return value.ToString(pattern);
}

std::string TextOf(DateTime value, std::string_view pattern) {
    return value.ToString(pattern);
}

[[noreturn]] void ThrowMalformed(std::string_view format) {
    throw FormatException("The format '" + std::string(format) + "' is malformed.");
}

/// Expands the inside of one pair of braces.
std::string Expand(std::string_view item, std::string_view format, std::span<const FormatArg> arguments) {
    constexpr int WidestField = 1'000'000;
    // Cut at the first colon, so a pattern may hold colons, and its commas are not taken for a
    // width.
    const std::string_view head = item.substr(0, item.find(':'));
    const std::string_view pattern = item.substr(std::min(head.size() + 1, item.size()));
    const std::size_t comma = head.find(',');
    const std::optional<std::uint32_t> index = TryParse<std::uint32_t>(head.substr(0, comma));
    const std::optional<int> width = comma == head.npos ? 0 : TryParse<int>(head.substr(comma + 1));
    if (head.find_first_of("0123456789") != 0 || !index || !width) ThrowMalformed(format);
    if (*width <= -WidestField || *width >= WidestField) ThrowMalformed(format);
    if (*index >= arguments.size()) {
        throw FormatException(fmt::format("The format '{}' has no argument {}.", format, *index));
    }

    const std::string text = arguments[*index].Text(pattern);
    if (*width == 0) return text;
    // Text longer than the width is not cut. A negative width aligns left: with -5, ab is followed
    // by three blanks.
    const std::string padding(std::max(std::abs(*width) - static_cast<int>(Utf16Length(text)), 0), ' ');
    return *width < 0 ? text + padding : padding + text;
}

}  // namespace

std::string FormatArg::Text(std::string_view pattern) const {
    return std::visit([pattern](const auto& value) { return TextOf(value, pattern); }, value_);
}

std::string FormatList(std::string_view format, std::span<const FormatArg> arguments) {
    std::string result;
    std::string_view rest = format;
    for (std::size_t brace; (brace = rest.find_first_of("{}")) != rest.npos;) {
        result += rest.substr(0, brace);
        rest.remove_prefix(brace);
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            result += rest[0];
            rest.remove_prefix(2);
            continue;
        }
        const std::size_t close = rest.find_first_of("{}", 1);
        // The next brace after an opening one must close it, so a pattern cannot hold braces. A
        // lone closing brace fails too.
        if (rest[0] != '{' || close == rest.npos || rest[close] != '}') ThrowMalformed(format);
        result += Expand(rest.substr(1, close - 1), format, arguments);
        rest.remove_prefix(close + 1);
    }
    return result.append(rest);
}

}  // namespace Tav
