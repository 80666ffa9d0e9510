// Integer arithmetic whose result stops at the limits of its type.
#pragma once

#include <concepts>
#include <limits>
#include <type_traits>

namespace Tav {

// `b` takes no part in deducing T, so a plain literal converts to the type of `a`.
template <std::signed_integral T>
constexpr T SaturatingAdd(T a, std::type_identity_t<T> b) {
    T sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both signs agree, so the sign of `b` names the limit: 100 + 100 in
    // int8 gives 127.
    return b < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <std::signed_integral T>
constexpr T SaturatingSub(T a, std::type_identity_t<T> b) {
    T difference;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    // Taking away a positive `b` can only pass the minimum: -100 - 100 in int8 gives -128.
    return b > 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <std::signed_integral T>
constexpr T SaturatingMul(T a, std::type_identity_t<T> b) {
    T product;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    // An overflowing product has no zero factor, so differing signs mean it was negative. -128 *
    // -1 in int8 gives 127.
    return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

}  // namespace Tav
