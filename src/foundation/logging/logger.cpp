/*
 * Works out the name a class logs under: its own LoggerNameAttribute, else the first found by a
 * depth-first search of its bases, else its full name.
 */
#include "foundation/logging/logger.h"

namespace Tav {
namespace {

const LoggerNameAttribute* FindAttribute(const TypeInfo& type) {
    if (const auto* own = type.Extension<LoggerNameAttribute>()) return own;
    for (const TypeInfo::Base& base : type.bases) {
        if (const auto* inherited = FindAttribute(*base.type)) return inherited;
    }
    return nullptr;
}

}  // namespace

std::string LoggerNameOf(const TypeInfo& type) {
    const LoggerNameAttribute* attribute = FindAttribute(type);
    // An attribute whose name is null ends the search too, and the full name is used.
    return attribute && attribute->loggerName ? attribute->loggerName : type.FullName();
}

std::string LoggerNameOf(const Object& sender) {
    const TypeInfo& type = *TypedPtrTo(sender).MostDerived().type;
    return &type == &TypeOf<Object>() ? ShortTypeName(typeid(sender)) : LoggerNameOf(type);
}

}  // namespace Tav
