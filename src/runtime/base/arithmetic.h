// Integer arithmetic and conversions that are defined for every input.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <source_location>
#include <type_traits>

#include "runtime/base/exceptions.h"

namespace Tav {

/// Two's-complement arithmetic: the result wraps around.
template <std::integral T>
constexpr T WrapAdd(T a, std::type_identity_t<T> b) {
    __builtin_add_overflow(a, b, &a);
    return a;
}
template <std::integral T>
constexpr T WrapSub(T a, std::type_identity_t<T> b) {
    __builtin_sub_overflow(a, b, &a);
    return a;
}
template <std::integral T>
constexpr T WrapMul(T a, std::type_identity_t<T> b) {
    __builtin_mul_overflow(a, b, &a);
    return a;
}

/// The sum, or OverflowException.
template <std::integral T>
T CheckedAdd(T a, std::type_identity_t<T> b, std::source_location site = std::source_location::current()) {
    if (__builtin_add_overflow(a, b, &a)) {
        throw OverflowException("Arithmetic operation resulted in an overflow.", site);
    }
    return a;
}

/// The truncated quotient; a zero divisor or a quotient out of range throws.
template <std::signed_integral T>
T CheckedDivide(T a, std::type_identity_t<T> b, std::source_location site = std::source_location::current()) {
    if (b == 0) throw DivideByZeroException("Attempted to divide by zero.", site);
    if (b == -1 && a == std::numeric_limits<T>::min()) {
        throw OverflowException("Arithmetic operation resulted in an overflow.", site);
    }
    return a / b;
}

/// The remainder, with the sign of `a`; a zero divisor throws.
template <std::signed_integral T>
T CheckedRemainder(T a, std::type_identity_t<T> b,
                   std::source_location site = std::source_location::current()) {
    if (b == 0) throw DivideByZeroException("Attempted to divide by zero.", site);
    return b == -1 ? 0 : a % b;
}

/// Truncates toward zero. Values out of range give the nearest limit, NaN gives 0.
template <std::integral T>
constexpr T Saturate(double value) {
    if (value != value) return 0;
    if (value <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (value >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

constexpr std::int32_t ToInt(double value) {
    return Saturate<std::int32_t>(value);
}
constexpr std::int64_t ToLong(double value) {
    return Saturate<std::int64_t>(value);
}

/// The nearest whole number; halves go to the even neighbour.
inline double RoundHalfEven(double value) {
    return std::nearbyint(value);
}

}  // namespace Tav
