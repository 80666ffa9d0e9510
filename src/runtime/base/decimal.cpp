/*
 * Does decimal arithmetic on a 128-bit integer and a count of decimal places. The constructor, the
 * arithmetic and FromDouble hand raw results to Fit, which brings them to at most 28 digits and a
 * scale of 0 to 28 by rounding off decimals, and throws when the whole part alone is too long.
 * TryParse keeps its value within the same bounds itself. Comparison, printing and conversion rely
 * on those bounds.
 */
#include "runtime/base/decimal.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "runtime/base/exceptions.h"
#include "runtime/base/parse.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

constexpr int MostDigits = 28;

constexpr __int128 PowerOfTen(int exponent) {
    return exponent <= 0 ? 1 : 10 * PowerOfTen(exponent - 1);
}

constexpr __int128 Limit = PowerOfTen(MostDigits);

__int128 Abs(__int128 value) {
    return value < 0 ? -value : value;
}

/// Drops the last digit, rounding a half away from zero.
__int128 DropDigit(__int128 units) {
    // The division truncates, so adding 5 away from zero does the rounding: 25 gives 30 / 10 = 3,
    // and -25 gives -30 / 10 = -3.
    return (units + (units < 0 ? -5 : 5)) / 10;
}

[[noreturn]] void ThrowOverflow() {
    throw OverflowException("The value is too large for a decimal.");
}

}  // namespace

Decimal::Decimal(std::int64_t units, int scale) : Decimal(Fit(units, scale)) {}

Decimal Decimal::Fit(__int128 units, int scale) {
    for (; scale < 0 && Abs(units) < Limit; ++scale) units *= 10;
    for (; scale > MostDigits || (scale > 0 && Abs(units) >= Limit); --scale) units = DropDigit(units);
    if (Abs(units) >= Limit) ThrowOverflow();
    Decimal result;
    result.units_ = units;
    result.scale_ = scale;
    return result;
}

Decimal Decimal::FromDouble(double value, int digits) {
    if (!std::isfinite(value)) ThrowOverflow();
    const std::vector<std::string> parts = Split(fmt::format("{:.{}e}", value, digits - 1), 'e');
    Decimal mantissa = Parse(parts[0]);
    // For 1500 the text is 1.50000000000000e+03: the mantissa has scale 14, taking off 3 leaves
    // 11, and dropping 11 zeros leaves 1500 at scale 0.
    mantissa.scale_ -= Tav::Parse<int>(parts[1]);
    for (; mantissa.scale_ > 0 && mantissa.units_ % 10 == 0; --mantissa.scale_) mantissa.units_ /= 10;
    return Fit(mantissa.units_, mantissa.scale_);
}

std::optional<Decimal> Decimal::TryParse(std::string_view text) {
    text = Trim(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    if (text.empty() || text == ".") return std::nullopt;

    Decimal result;
    bool inFraction = false;
    for (const char digit : text) {
        if (digit == '.' && !std::exchange(inFraction, true)) continue;
        // A 28-digit value has no room for another digit. A further whole digit fails the parse,
        // while further decimals are checked and then cut off, not rounded.
        const bool full = result.units_ >= Limit / 10 || result.scale_ == MostDigits;
        if (digit < '0' || digit > '9' || (full && !inFraction)) return std::nullopt;
        if (full) continue;
        result.units_ = result.units_ * 10 + (digit - '0');
        result.scale_ += inFraction;
    }
    if (negative) result.units_ = -result.units_;
    return result;
}

Decimal Decimal::Parse(std::string_view text) {
    if (const std::optional<Decimal> value = TryParse(text)) return *value;
    throw FormatException("'" + std::string(text) + "' is not a decimal number.");
}

double Decimal::ToDouble() const {
    return Tav::Parse<double>(ToString());
}

std::int64_t Decimal::ToInt64() const {
    const __int128 whole = units_ / PowerOfTen(scale_);
    if (whole < INT64_MIN || whole > INT64_MAX)
        throw OverflowException("The decimal is too large for an integer.");
    return static_cast<std::int64_t>(whole);
}

std::string Decimal::ToString() const {
    // Padding to scale + 1 digits keeps a zero before the period: 5 at scale 2 becomes 005, then
    // 0.05.
    std::string text = fmt::format("{:0{}}", Abs(units_), scale_ + 1);
    if (scale_ > 0) text.insert(text.size() - scale_, ".");
    return units_ < 0 ? "-" + text : text;
}

Decimal Decimal::operator+(Decimal other) const {
    auto [coarse, fine] = scale_ < other.scale_ ? std::pair(*this, other) : std::pair(other, *this);
    // The units may pass Limit by one digit here, which 128 bits can hold. If the coarser number
    // runs out of room first, the finer one gives up digits to meet it.
    for (; coarse.scale_ < fine.scale_ && Abs(coarse.units_) < Limit; ++coarse.scale_) coarse.units_ *= 10;
    for (; fine.scale_ > coarse.scale_; --fine.scale_) fine.units_ = DropDigit(fine.units_);
    return Fit(coarse.units_ + fine.units_, fine.scale_);
}

Decimal Decimal::operator*(Decimal other) const {
    __int128 a = units_;
    __int128 b = other.units_;
    int scale = scale_ + other.scale_;
    // Gives up the longer factor's last digits until the product has room.
    for (; b != 0 && Abs(a) > PowerOfTen(38) / Abs(b); --scale) {
        __int128& longer = Abs(a) > Abs(b) ? a : b;
        longer = DropDigit(longer);
    }
    return Fit(a * b, scale);
}

Decimal Decimal::operator/(Decimal divisor) const {
    if (divisor.units_ == 0) throw DivideByZeroException("Attempted to divide by zero.");
    __int128 quotient = units_ / divisor.units_;
    __int128 remainder = units_ % divisor.units_;
    int scale = scale_ - divisor.scale_;
    // Long division: 1 / 4 goes from 0 remainder 1 to 2 remainder 2 to 25 remainder 0, at scale 2.
    // An endless quotient stops once it has 29 digits, and Fit rounds off the last.
    for (; remainder != 0 && Abs(quotient) < Limit; ++scale) {
        quotient = quotient * 10 + remainder * 10 / divisor.units_;
        remainder = remainder * 10 % divisor.units_;
    }
    return Fit(quotient, scale);
}

std::strong_ordering Decimal::operator<=>(Decimal other) const {
    // Bringing all the units to 28 places could overflow, so whole and fraction are compared in
    // turn. Both carry the number's sign, and 4.90 and 4.9 both give 4 and 9 x 10^27.
    const auto wholeAndFraction = [](Decimal value) {
        const __int128 one = PowerOfTen(value.scale_);
        return std::pair(value.units_ / one, value.units_ % one * PowerOfTen(MostDigits - value.scale_));
    };
    return wholeAndFraction(*this) <=> wholeAndFraction(other);
}

}  // namespace Tav
