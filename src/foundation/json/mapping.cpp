/*
 * Works out, per type, which converter handles it and which members take part in JSON, and keeps
 * both answers for the reader and the writer that share a Mapping. The container converters add no
 * format of their own: their Read and Write here go straight back to the default handling of the
 * translator and the writer.
 */
#include "foundation/json/mapping.h"

#include <algorithm>

#include "foundation/json/json.h"
#include "foundation/json/translator.h"
#include "foundation/json/writer.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

// Generic compares the kind and asks for a count operation, not the element type: with UntypedList
// as the base type, a vector of int32_t matches as well.
bool Converter::CanConvert(const TypeInfo& type) const {
    switch (matching_) {
        case TypeMatching::Exact: return &type == BaseType;
        case TypeMatching::SameOrDerived: return type.IsA(*BaseType);
        case TypeMatching::Generic: return type.kind == BaseType->kind && type.ops.count != nullptr;
    }
    return false;
}

Value ContainerConverter::Read(JSON::Translator& translator, const TypeInfo& type) {
    Value container = Value::Default(type);
    // The default path does not ask the converters about this type, so the call cannot come
    // straight back here.
    translator.ReadDefaultValue({&type, container.MutableAddress()});
    return container;
}

void ContainerConverter::Write(JSON::Writer& writer, TypedPtr value, const TypeInfo* declaredType) {
    writer.WriteDefaultValue(value, declaredType);
}

IListConverter::IListConverter() : ContainerConverter(TypeOf<JSON::UntypedList>()) {}

IDictionaryConverter::IDictionaryConverter() : ContainerConverter(TypeOf<JSON::UntypedMap>()) {}

namespace JSON {

Mapping::Mapping(JSONCodecOptions options) : options_(std::move(options)) {
    // The first use of the registry brings the math types into it.
    TypeRegistry::Global();
}

Converter* Mapping::ConverterForType(const TypeInfo& type) {
    // A type that no converter matches is remembered too, as null, so its search is not repeated.
    const auto [entry, isNew] = convertersCache_.try_emplace(&type);
    if (isNew) {
        const auto match = std::ranges::find_if(options_.converters, [&](const Ptr<Converter>& converter) {
            return converter->CanConvert(type);
        });
        if (match != options_.converters.end()) entry->second = match->get();
    }
    return entry->second;
}

const OrderedMap<std::string_view, const MemberInfo*>& Mapping::MembersOf(const TypeInfo& type) {
    if (const auto* known = FindValue(membersCache_, &type)) return *known;
    if (!type.isRegistered) throw JSONException("Type $" + type.FullName() + " is not registered");

    std::vector<const MemberInfo*> members;
    for (const MemberKind kind : {MemberKind::Property, MemberKind::Field}) {
        for (const MemberInfo* member : type.AllMembers()) {
            if (member->kind == kind && member->inJson && member->CanWrite()) members.push_back(member);
        }
    }
    if (const auto& less = options_.typeMembersComparer) {
        // This sort is not stable: members the comparer calls equal may end up in either order.
        std::ranges::sort(members, [&](const MemberInfo* a, const MemberInfo* b) { return less(*a, *b); });
    }
    // References into an unordered_map survive later insertions. ReadObjectBody and WriteObject
    // need that, as they hold this map while nested values add the maps of other types.
    auto& byKey = membersCache_[&type];
    for (const MemberInfo* member : members) byKey[member->name] = member;
    return byKey;
}

}  // namespace JSON
}  // namespace Tav
