// The arithmetic, text, time and random operations that the game rules are written against. Rule results
// depend on the exact rounding and order given here.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/math/umathf.h"
#include "runtime/base/date_time.h"
#include "runtime/base/exceptions.h"
#include "runtime/base/format.h"
#include "runtime/base/object.h"
#include "runtime/base/random.h"
#include "runtime/base/text.h"

namespace Tav {

/// A broken invariant of the rules.
struct RuntimeException : Exception {
    using Exception::Exception;
};

namespace Oriel {

/// An operation that this implementation of an interface does not offer.
struct NotImplementedException : RuntimeException {
    explicit NotImplementedException(std::source_location site = std::source_location::current())
        : RuntimeException("The method doesn't implemented", site) {}
};

namespace Math {

using UMathf::CeilToInt;
using UMathf::Clamp;
using UMathf::FloorToInt;

/// Wraps for the smallest value.
constexpr int64_t Abs(int64_t value) {
    return value < 0 ? WrapMul(value, -1) : value;
}
inline double Ceiling(double a) {
    return std::ceil(a);
}
inline double Floor(double d) {
    return std::floor(d);
}

template <std::signed_integral A, std::signed_integral B>
constexpr auto Max(A a, B b) {
    return std::max<std::common_type_t<A, B>>(a, b);
}

template <std::signed_integral A, std::signed_integral B>
constexpr auto Min(A a, B b) {
    return std::min<std::common_type_t<A, B>>(a, b);
}

}  // namespace Math

using Random = RandomGenerator;

namespace Reflection {

inline std::string GetTypeName(const std::type_info& type) {
    return ShortTypeName(type);
}

template <class T>
std::string GetTypeName() {
    return ShortTypeName(typeid(T));
}

template <class T>
const std::type_info& GetTypeInfo(const T& object) {
    return typeid(object);
}

}  // namespace Reflection
}  // namespace Oriel

namespace DateAndTime {

/// Since 1970-01-01, truncated toward zero. A local time counts as if it were universal.
inline int64_t GetTotalMilliseconds(DateTime date) {
    return ToLong(static_cast<double>((date - DateTime::UnixEpoch()).Ticks()) * 0.0001);
}

}  // namespace DateAndTime

namespace Comparator {

/// -1, 0 or 1.
template <class T>
constexpr int Compare(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace Comparator

namespace OrielString {

using MaybeText = std::optional<std::string_view>;

using Tav::Format;
using Tav::ToLower;

inline std::string Empty() {
    return {};
}
inline std::string Trim(std::string_view value) {
    return std::string(Tav::Trim(value));
}
inline bool IsNullOrEmpty(MaybeText value) {
    return !value || value->empty();
}

/// The UTF-16 units of the text.
inline std::u16string ToEnumerable(std::string_view target) {
    return ToUtf16(target);
}

/// Ordinal. A missing text sorts first.
inline int CompareTo(MaybeText a, MaybeText b) {
    return a && b ? CompareOrdinal(*a, *b) : Comparator::Compare(a.has_value(), b.has_value());
}

/// A missing text equals nothing, not even another missing text.
inline bool Equals(MaybeText a, MaybeText b) {
    return a && a == b;
}

}  // namespace OrielString
}  // namespace Tav
