// Turns values into text, the same way in every locale.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/base/date_time.h"
#include "runtime/base/decimal.h"

namespace Tav {

/// One argument of a format. Anything with a `ToString()` member converts, and so does a pointer to it.
/// Pass an enumerator as its name or its number.
class FormatArg {
public:
    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(std::same_as<bool> auto value) : value_(std::string(value ? "True" : "False")) {}
    FormatArg(std::same_as<char> auto value) : value_(std::string(1, value)) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T value) : value_(static_cast<__int128>(value)) {}
    FormatArg(std::floating_point auto value) : value_(value) {}
    FormatArg(std::string value) : value_(std::move(value)) {}
    FormatArg(std::string_view value) : value_(std::string(value)) {}
    FormatArg(const char* value) : value_(std::string(value ? value : "")) {}
    FormatArg(Decimal value) : value_(value) {}
    FormatArg(TimeSpan value) : value_(value) {}
    FormatArg(DateTime value) : value_(value) {}

    template <class T>
        requires requires(const T& value) { value.ToString(); }
    FormatArg(const T& value) : value_(std::string(value.ToString())) {}
    template <class T>
        requires(
            !requires(const T& value) { value.ToString(); } &&
            requires(const T& value) { value->ToString(); })
    FormatArg(const T& pointer) : value_(pointer ? std::string(pointer->ToString()) : std::string()) {}
    template <class T>
        requires(!requires(const T& value) { value.ToString(); })
    FormatArg(const std::optional<T>& value) : FormatArg(value ? FormatArg(*value) : FormatArg()) {}

    /// Numbers take G, F, N, D, X, E, P or R with an optional precision, or a picture of 0, #, comma, period
    /// and percent. By default a float has 7 significant digits and a double 15. Times take their own
    /// patterns. Text ignores the pattern, and a missing value is empty.
    std::string Text(std::string_view pattern = {}) const;

private:
    std::variant<std::string, __int128, float, double, Decimal, TimeSpan, DateTime> value_;
};

/// Replaces each `{index[,width][:pattern]}`; doubled braces are literal. Unused arguments are fine; a stray
/// brace or an index without an argument throws FormatException.
std::string FormatList(std::string_view format, std::span<const FormatArg> arguments);

template <class... Args>
std::string Format(std::string_view format, const Args&... arguments) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(arguments)...};
    return FormatList(format, list);
}

/// The text of one value: `ToText(0.5f)`, `ToText(count, "N0")`.
inline std::string ToText(const FormatArg& value, std::string_view pattern = {}) {
    return value.Text(pattern);
}

}  // namespace Tav
