/*
 * Turns type descriptions into named, searchable entries. Registration names a description and
 * lists it in the shared Catalog, both in order and by short name, and the builder then appends
 * members to it. The registry object has no state of its own, so lookups read that same Catalog.
 * Repeating a registration finds the existing entry in place of adding a second.
 */
#include "runtime/reflection/type_registry.h"

#include <algorithm>

#include "runtime/base/exceptions.h"
#include "runtime/reflection/catalog.h"

namespace Tav {
namespace ReflectionDetail {

// A known name with the same type is reused, so describing a class twice leaves one entry. Its
// kind, sort key and flags stay as they were, while the calling AddField, AddProperty or AddMethod
// overwrites its operations.
void MemberListBuilder::Add(const char* name, MemberKind kind, const TypeInfo& type) {
    const auto known = std::ranges::find(type_.members, std::string_view(name), &MemberInfo::name);
    if (known != type_.members.end()) {
        if ((*known)->type != &type) {
            throw InvalidOperationException(type_.Name() + " has two members named " + name);
        }
        // Callers write through `last_` right after this returns, so it must point at the reused
        // member too.
        last_ = const_cast<MemberInfo*>(*known);
        return;
    }
    // The type keeps this pointer, so the catalog's container must not move its elements as it
    // grows.
    last_ = &Catalog::Get().members.emplace_back();
    last_->name = name;
    last_->sortKey = name;
    last_->kind = kind;
    last_->owner = &type_;
    last_->type = &type;
    type_.members.push_back(last_);
}

void MemberListBuilder::AddField(const char* name, const TypeInfo& type, void* (*address)(void*)) {
    Add(name, MemberKind::Field, type);
    last_->ops.address = address;
}

void MemberListBuilder::AddProperty(const char* name, const TypeInfo& type, Value (*get)(void*)) {
    Add(name, MemberKind::Property, type);
    last_->ops.get = get;
}

// The result type serves as the member's type. A second method of the same name and result
// therefore replaces the first one's parameters and call; another result throws.
void MemberListBuilder::AddMethod(const char* name, const TypeInfo& result,
                                  const std::vector<const TypeInfo*>& parameters,
                                  Value (*invoke)(void*, const Value*)) {
    Add(name, MemberKind::Method, result);
    last_->parameters = parameters;
    last_->ops.invoke = invoke;
}

}  // namespace ReflectionDetail

using ReflectionDetail::Catalog;

namespace {

std::string_view ShortNameIn(std::string_view dottedName) {
    // Without a dot, rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name. For
    // "Tav.Kel.GameState" the last dot is at 7, so the text from 8 on remains.
    return dottedName.substr(dottedName.rfind('.') + 1);
}

template <class Predicate>
const TypeInfo* FirstNamed(std::string_view shortName, Predicate matches) {
    const auto& byShortName = Catalog::Get().byShortName;
    const auto entry = byShortName.find(shortName);
    if (entry == byShortName.end()) return nullptr;
    const auto match = std::ranges::find_if(entry->second, matches);
    return match == entry->second.end() ? nullptr : *match;
}

}  // namespace

TypeRegistry::TypeRegistry() {
    // Global() is still initialising its static here, so the math types must register through the
    // reference passed in; calling Global() again would re-enter that initialisation.
    ReflectionDetail::RegisterMathTypes(*this);
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view shortName) const {
    return FirstNamed(shortName, [](const TypeInfo*) { return true; });
}

const TypeInfo* TypeRegistry::Find(std::string_view shortName, const TypeInfo& base) const {
    return FirstNamed(shortName, [&](const TypeInfo* type) { return type->IsA(base); });
}

const TypeInfo* TypeRegistry::FindByFullName(std::string_view fullName) const {
    // The index knows short names only, so the last part picks the candidates and the full name
    // decides among them.
    return FirstNamed(ShortNameIn(fullName),
                      [&](const TypeInfo* type) { return type->fullName == fullName; });
}

const std::vector<const TypeInfo*>& TypeRegistry::types() const {
    return Catalog::Get().registered;
}

TypeInfo& TypeRegistry::Register(const TypeInfo& described, std::string_view name) {
    // Every description is a mutable element of the catalog; only the registry may change one.
    TypeInfo& type = const_cast<TypeInfo&>(described);
    // The first name wins: a later call with another name changes nothing and just returns the
    // description, which Flags relies on to reach it again.
    if (!type.isRegistered) {
        type.isRegistered = true;
        type.fullName = name;
        type.name = ShortNameIn(name);
        Catalog& catalog = Catalog::Get();
        catalog.registered.push_back(&type);
        catalog.byShortName[type.name].push_back(&type);
    }
    return type;
}

void TypeRegistry::AddBase(TypeInfo& type, const TypeInfo& base, void* (*upcast)(void*)) {
    if (std::ranges::find(type.bases, &base, &TypeInfo::Base::type) == type.bases.end()) {
        type.bases.push_back({&base, upcast});
    }
}

void TypeRegistry::AddEnumEntry(TypeInfo& type, const char* name, int64_t value) {
    auto& entries = type.enumInfo.entries;
    if (std::ranges::find(entries, std::string_view(name), &EnumInfo::Entry::name) == entries.end()) {
        // Entries stay sorted by value, and upper_bound puts equal values behind the earlier ones.
        // Adding A=1, B=3, C=1 gives A, C, B.
        entries.insert(std::ranges::upper_bound(entries, value, {}, &EnumInfo::Entry::value), {name, value});
    }
}

}  // namespace Tav
