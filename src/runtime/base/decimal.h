// An exact decimal number, for prices.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tav {

/// `units` x 10^-`scale`. It remembers its trailing zeros: 4.90 equals 4.9 but prints as "4.90".
/// Up to 28 digits; a result that needs more in its whole part throws OverflowException.
class Decimal {
public:
    constexpr Decimal() = default;
    Decimal(std::int64_t units, int scale = 0);

    /// Keeps `digits` significant digits: 15 suit a double, 7 a float.
    static Decimal FromDouble(double value, int digits = 15);

    /// Reads `[sign]digits[.digits]`.
    static std::optional<Decimal> TryParse(std::string_view text);
    static Decimal Parse(std::string_view text);

    double ToDouble() const;
    /// Truncates toward zero.
    std::int64_t ToInt64() const;
    std::string ToString() const;

    Decimal operator+(Decimal other) const;
    Decimal operator-(Decimal other) const { return *this + other * Decimal(-1); }
    Decimal operator*(Decimal other) const;
    Decimal operator/(Decimal divisor) const;
    std::strong_ordering operator<=>(Decimal other) const;
    bool operator==(Decimal other) const { return (*this <=> other) == 0; }

private:
    static Decimal Fit(__int128 units, int scale);

    __int128 units_ = 0;
    int scale_ = 0;
};

}  // namespace Tav
