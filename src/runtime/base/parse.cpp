/*
 * Turns text into a bool, an integer or a floating-point number. TryParse and Parse both trim the
 * text and hand it to the Read overload that fits the type, which fills the value and returns an
 * error code. The number overloads take the sign off first and leave the bare magnitude to
 * ReadUnsigned. A failure becomes nullopt in TryParse and an exception in Parse, where the error
 * code picks which.
 */
#include "runtime/base/parse.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "runtime/base/exceptions.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

// The zero code, which from_chars also returns on success.
constexpr std::errc Parsed{};

// bool satisfies std::integral too, but a non-template overload wins over the template below, so
// "1" is not a bool.
std::errc Read(std::string_view text, bool& value) {
    value = EqualsIgnoreCase(text, "true");
    return value || EqualsIgnoreCase(text, "false") ? Parsed : std::errc::invalid_argument;
}

/// Removes a leading sign and tells whether it was a minus.
bool TakeSign(std::string_view& text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    return negative;
}

template <class T>
std::errc ReadUnsigned(std::string_view text, T& value) {
    // from_chars would also take a second sign, "inf" and "nan".
    if (text.find_first_of("0123456789.") != 0) return std::errc::invalid_argument;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use. "12x" leaves `end` at the x and fails
    // here, whatever `error` says.
    return end == text.data() + text.size() ? error : std::errc::invalid_argument;
}

template <std::integral T>
std::errc Read(std::string_view text, T& value) {
    const bool negative = TakeSign(text);
    std::uint64_t magnitude = 0;
    if (const std::errc error = ReadUnsigned(text, magnitude); error != Parsed) return error;
    // 128 bits hold any 64-bit magnitude with either sign, so negating cannot overflow, not even
    // for the lowest int64.
    const __int128 number = negative ? -static_cast<__int128>(magnitude) : magnitude;
    value = static_cast<T>(number);
    // The cast wraps when T is too narrow, and comparing with the wide number shows it: "300" as
    // uint8 becomes 44, which is not 300.
    return value == number ? Parsed : std::errc::result_out_of_range;
}

template <std::floating_point T>
std::errc Read(std::string_view text, T& value) {
    std::errc error = Parsed;
    // "-NaN" loses its sign here, misses the NaN branch because `negative` is set, and is refused
    // by ReadUnsigned.
    const bool negative = text != "NaN" && TakeSign(text);
    if (text == "NaN" && !negative) {
        value = std::numeric_limits<T>::quiet_NaN();
    } else if (text == "Infinity") {
        value = std::numeric_limits<T>::infinity();
    } else {
        error = ReadUnsigned(text, value);
    }
    // Too small a number is simply zero; only too large a one fails.
    if (long double wide = 0;
        error == std::errc::result_out_of_range && ReadUnsigned(text, wide) == Parsed && wide < 1) {
        // "1e-50" as a float gets here: out of range for float, yet readable as long double and
        // below 1, so it was too small, and the cast gives 0.
        value = static_cast<T>(wide);
        error = Parsed;
    }
    // The sign goes on last, so that it reaches infinity and zero as well: "-0" gives negative
    // zero.
    if (negative) value = -value;
    return error;
}

}  // namespace

template <class T>
std::optional<T> TryParse(std::string_view text) {
    T value{};
    return Read(Trim(text), value) == Parsed ? std::optional(value) : std::nullopt;
}

template <class T>
T Parse(std::string_view text) {
    T value{};
    const std::errc error = Read(Trim(text), value);
    if (error == Parsed) return value;
    const std::string quoted = "'" + std::string(text) + "'";
    if (error == std::errc::result_out_of_range)
        throw OverflowException(quoted + " is too large or too small.");
    throw FormatException(quoted + " is not in a correct format.");
}

// The templates are defined only in this source file, so other files can link just the types
// listed here. A new type needs its own line.
#define INSTANTIATE(T)                                       \
    template std::optional<T> TryParse<T>(std::string_view); \
    template T Parse<T>(std::string_view)
INSTANTIATE(bool);
INSTANTIATE(std::int8_t);
INSTANTIATE(std::uint8_t);
INSTANTIATE(std::int16_t);
INSTANTIATE(std::uint16_t);
INSTANTIATE(std::int32_t);
INSTANTIATE(std::uint32_t);
INSTANTIATE(std::int64_t);
INSTANTIATE(std::uint64_t);
INSTANTIATE(float);
INSTANTIATE(double);
#undef INSTANTIATE

}  // namespace Tav
