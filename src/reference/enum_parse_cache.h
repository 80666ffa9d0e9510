// Parses enumeration names in any letter case, each distinct text only once. Serves one thread.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/reflection/type_of.h"

namespace Tav::EnumParseCache {

/// Throws ArgumentException for a name that is no member.
int64_t Parse(const TypeInfo& enumType, std::string_view enumName);

template <class E>
E Parse(std::string_view enumName) {
    return static_cast<E>(Parse(TypeOf<E>(), enumName));
}

/// The member of the lowest value.
int64_t GetDefaultValue(const TypeInfo& enumType);

}  // namespace Tav::EnumParseCache
