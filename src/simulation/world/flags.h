// Bit operations for the scoped enumerations of the simulation that are sets of flags.
#pragma once

#include <type_traits>

namespace Tav::Kel {

/// Specialised as true beside each enumeration whose values combine.
template <class T>
inline constexpr bool isFlagSet = false;

template <class T>
concept FlagSet = isFlagSet<T>;

template <FlagSet T>
constexpr T operator|(T a, T b) {
    using Bits = std::underlying_type_t<T>;
    return static_cast<T>(static_cast<Bits>(a) | static_cast<Bits>(b));
}

template <FlagSet T>
constexpr T& operator|=(T& a, T b) {
    return a = a | b;
}

/// True when `set` holds at least one of `flags`.
template <FlagSet T>
constexpr bool HasAnyFlag(T set, T flags) {
    using Bits = std::underlying_type_t<T>;
    return (static_cast<Bits>(set) & static_cast<Bits>(flags)) != 0;
}

}  // namespace Tav::Kel
