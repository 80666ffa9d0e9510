/*
 * Turns enumeration names into their numbers and remembers each answer per enumeration and
 * spelling.
 */
#include "reference/enum_parse_cache.h"

#include <map>

#include "runtime/base/exceptions.h"
#include "runtime/base/format.h"

namespace Tav::EnumParseCache {

int64_t Parse(const TypeInfo& enumType, std::string_view enumName) {
    // Keys keep the letter case they came in, so "Red" and "red" become two entries with one
    // value. std::less<> lets find take the view without building a string.
    static std::map<const TypeInfo*, std::map<std::string, int64_t, std::less<>>> cache;
    auto& parsed = cache[&enumType];
    if (const auto known = parsed.find(enumName); known != parsed.end()) return known->second;

    const std::optional<int64_t> value = enumType.enumInfo.TryParse(enumName, true);
    // Failures are not stored: a bad name is parsed again, and throws again, on each call.
    if (!value) throw ArgumentException(Format("'{0}' is not a member of {1}", enumName, enumType.Name()));
    parsed.emplace(enumName, *value);
    return *value;
}

int64_t GetDefaultValue(const TypeInfo& enumType) {
    return At(enumType.enumInfo.entries, 0).value;
}

}  // namespace Tav::EnumParseCache
