/*
 * Implements the operations of a type description: casting, naming, comparing, converting to and
 * from text, and reaching into holders and collections. Callers pass untyped addresses, and the
 * description picks the work by its kind, its flags and the function pointers in `ops`. A missing
 * function is reported by Supported as an exception, unless the method has a fallback. Casts and
 * member lookups climb through `bases`, while MostDerived consults the catalog to find what an
 * object really is.
 */
#include "runtime/reflection/type_info.h"

#include <algorithm>
#include <cstring>

#include "runtime/base/exceptions.h"
#include "runtime/base/format.h"
#include "runtime/base/parse.h"
#include "runtime/base/text.h"
#include "runtime/reflection/catalog.h"

namespace Tav {
namespace {

// Returns the operation so that the caller can call it in the same expression. `action` completes
// the message "Cannot ... <type>".
template <class Operation>
Operation Supported(Operation operation, const TypeInfo& type, const char* action) {
    if (operation == nullptr) throw NotSupportedException(Format("Cannot {0} {1}", action, type.FullName()));
    return operation;
}

// Searches the bases depth first and adjusts the address at each step, since a base may lie at
// another offset within the object. Null means that `target` is not among them.
void* Upcast(const TypeInfo& type, void* address, const TypeInfo& target) {
    if (&type == &target) return address;
    for (const TypeInfo::Base& base : type.bases) {
        if (void* found = Upcast(*base.type, base.upcast(address), target)) return found;
    }
    return nullptr;
}

// Copying the bytes makes no demand on alignment. T decides how they widen: the byte 0xFF gives
// 255 as uint8_t and -1 as int8_t.
template <class T>
int64_t Load(const void* address) {
    T value;
    std::memcpy(&value, address, sizeof value);
    return static_cast<int64_t>(value);
}

// Keeps only the low bytes of `value`; a caller that cares about loss must read the result back.
template <class T>
void Store(void* address, int64_t value) {
    const T narrowed = static_cast<T>(value);
    std::memcpy(address, &narrowed, sizeof narrowed);
}

// `nameOf` is applied to the parts too, so short and full names are not mixed. Pointers, links and
// optionals take the name of what they hold: a list of pointers to Foo is "List<Foo>".
std::string ComposeName(const TypeInfo& type, std::string (TypeInfo::*nameOf)() const) {
    const auto of = [&](const TypeInfo* part) { return (part->*nameOf)(); };
    switch (type.kind) {
        case TypeKind::Pointer:
        case TypeKind::Link:
        case TypeKind::Optional: return of(type.element);
        case TypeKind::List: return "List<" + of(type.element) + ">";
        case TypeKind::Set: return "Set<" + of(type.key) + ">";
        case TypeKind::Map: return "Dictionary<" + of(type.key) + ", " + of(type.element) + ">";
        default: return ShortTypeName(*type.cppType);
    }
}

// Compares position by position, so order counts. A set has only keys to compare, a list only
// elements, a map both.
bool CollectionsEqual(const TypeInfo& type, const void* left, const void* right) {
    const size_t count = type.Count(left);
    if (count != type.Count(right)) return false;
    for (size_t i = 0; i < count; ++i) {
        if (type.key && !type.key->Equals(type.KeyAt(left, i), type.KeyAt(right, i))) return false;
        if (type.element && !type.element->Equals(type.ItemAt(left, i), type.ItemAt(right, i))) return false;
    }
    return true;
}

void CheckIndex(size_t index, size_t count) {
    if (index >= count) ThrowIndexOutOfRange(static_cast<long long>(index), static_cast<long long>(count));
}

std::optional<int64_t> FindEnumValue(const EnumInfo& info, std::string_view name, bool ignoreCase) {
    for (const EnumInfo::Entry& entry : info.entries) {
        if (ignoreCase ? EqualsIgnoreCase(entry.name, name) : entry.name == name) return entry.value;
    }
    return std::nullopt;
}

void ParseEnum(const TypeInfo& type, void* target, std::string_view text) {
    const std::optional<int64_t> value = type.enumInfo.TryParse(text);
    if (!value) throw FormatException(Format("'{0}' is not a value of {1}", text, type.Name()));
    // The value is tried in a scratch integer first, so the target stays untouched if it does not
    // fit. For an unsigned one-byte enum, 300 is stored as 44, reads back as 44 and throws.
    int64_t narrowed = 0;
    type.WriteInteger(&narrowed, *value);
    if (type.ReadInteger(&narrowed) != *value) {
        throw OverflowException(Format("{0} does not fit {1}", text, type.Name()));
    }
    type.WriteInteger(target, *value);
}

}  // namespace

TypedPtr TypedPtr::MostDerived() const {
    if (address == nullptr || type->ops.dynamicType == nullptr) return *this;
    void* whole = nullptr;
    const std::type_info& cppType = type->ops.dynamicType(address, &whole);
    const TypeInfo* actual = ReflectionDetail::Catalog::Get().Find(cppType);
    // An unregistered dynamic type leaves the pointer as it was. Otherwise `whole` is used, as the
    // complete object may start at another address than its base.
    return actual != nullptr && actual->isRegistered ? TypedPtr{actual, whole} : *this;
}

bool TypedPtr::IsExact() const {
    void* whole = nullptr;
    if (address == nullptr || type->ops.dynamicType == nullptr) return true;
    return type->ops.dynamicType(address, &whole) == *type->cppType;
}

// Tries the static type's bases first, then the route through Object, then the same again from the
// object's real type.
void* TypedPtr::TryCast(const TypeInfo& target) const {
    if (address == nullptr) return nullptr;
    if (void* base = Upcast(*type, address, target)) return base;
    // Where both types have this route its answer is final, null included.
    if (type->ops.toObject != nullptr && target.ops.fromObject != nullptr) {
        return target.ops.fromObject(type->ops.toObject(address));
    }
    const TypedPtr whole = MostDerived();
    // MostDerived returns the same type when it knows nothing more, and stopping there ends the
    // recursion.
    if (whole.type == type) return nullptr;
    return whole.TryCast(target);
}

// Null throws its own exception here, because TryCast returns null both for a null object and for
// a failed cast.
void* TypedPtr::Cast(const TypeInfo& target) const {
    if (address == nullptr) ThrowNullReference();
    if (void* result = TryCast(target)) return result;
    throw InvalidCastException(Format("Unable to cast object of type '{0}' to type '{1}'",
                                      MostDerived().type->FullName(), target.FullName()));
}

std::string EnumInfo::NameOf(int64_t value) const {
    // An exact match comes first, so a named combination of flags is shown by its own name.
    const auto exact = std::ranges::find(entries, value, &Entry::value);
    if (exact != entries.end()) return exact->name;

    std::vector<std::string> names;
    int64_t rest = value;
    // Goes from the last entry to the first but inserts at the front, so names appear in
    // declaration order. With A = 1, B = 2 and C = 4, the value 5 takes C, then A, and gives "A,
    // C". Without isFlags the loop does not run.
    for (auto entry = entries.rbegin(); isFlags && entry != entries.rend(); ++entry) {
        // Zero is skipped because it is contained in every value. The bits of a match are removed,
        // so a later entry must be covered by what is left.
        if (entry->value != 0 && (rest & entry->value) == entry->value) {
            names.insert(names.begin(), entry->name);
            rest &= ~entry->value;
        }
    }
    // If bits remain that no entry covers, the whole value is written as a number: 9 in the
    // example above gives "9", not "A, 8".
    return rest == 0 && !names.empty() ? Join(", ", names) : std::to_string(value);
}

// Tries a whole name, then a number, then a comma-separated list whose values are combined, so "A,
// C" with values 1 and 4 gives 5. One unknown name makes the list fail. The qualified call is
// needed because this method hides the free function of the same name.
std::optional<int64_t> EnumInfo::TryParse(std::string_view text, bool ignoreCase) const {
    if (const auto named = FindEnumValue(*this, text, ignoreCase)) return named;
    if (const auto number = Tav::TryParse<int64_t>(text)) return number;
    int64_t combined = 0;
    for (const std::string& name : Split(text, ',')) {
        const auto value = FindEnumValue(*this, Trim(name), ignoreCase);
        if (!value) return std::nullopt;
        combined |= *value;
    }
    return combined;
}

std::string TypeInfo::Name() const {
    if (name.empty()) return ComposeName(*this, &TypeInfo::Name);
    // A registered type keeps its plain name even if it has an element, as a reactive class does.
    return element != nullptr && !isRegistered ? name + "<" + element->Name() + ">" : name;
}

std::string TypeInfo::FullName() const {
    if (!fullName.empty()) return fullName;
    return name.empty() ? ComposeName(*this, &TypeInfo::FullName) : Name();
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    if (this == &other) return true;
    // Object is recognised by the `toObject` hook, not by a search of the bases.
    if (&other == &TypeOf<Object>()) return ops.toObject != nullptr;
    return std::ranges::any_of(bases, [&](const Base& base) { return base.type->IsA(other); });
}

// A type's own members come before inherited ones, so a derived member hides a base member of the
// same name.
const MemberInfo* TypeInfo::FindMember(std::string_view memberName) const {
    for (const MemberInfo* member : members) {
        if (member->name == memberName) return member;
    }
    for (const Base& base : bases) {
        if (const MemberInfo* inherited = base.type->FindMember(memberName)) return inherited;
    }
    return nullptr;
}

std::vector<const MemberInfo*> TypeInfo::AllMembers() const {
    std::vector<const MemberInfo*> all = members;
    for (const Base& base : bases) {
        for (const MemberInfo* inherited : base.type->AllMembers()) {
            // Keeps the first member of each inherited name, the same precedence as FindMember.
            if (std::ranges::find(all, inherited->name, &MemberInfo::name) == all.end()) {
                all.push_back(inherited);
            }
        }
    }
    return all;
}

std::shared_ptr<void> TypeInfo::Create() const {
    // Checked before Allocate, so a type that cannot be constructed throws before storage is
    // requested.
    const auto construct = Supported(ops.construct, *this, "create");
    return ReflectionDetail::Allocate(*this, [&](void* storage) { construct(storage); });
}

void TypeInfo::Copy(void* target, const void* source) const {
    if (isTrivial) {
        // Unlike memcpy, memmove allows source and target to overlap or be the same object.
        std::memmove(target, source, size);
    } else {
        Supported(ops.assign, *this, "copy")(target, source);
    }
}

void TypeInfo::Reset(void* target) const {
    // The default is a temporary that lives until the end of the statement, long enough to be
    // copied.
    Copy(target, Value::Default(*this).address());
}

// The type's own comparison wins; the rest are fallbacks by structure.
bool TypeInfo::Equals(const void* left, const void* right) const {
    if (ops.equals != nullptr) return ops.equals(left, right);
    if (ops.count != nullptr) return CollectionsEqual(*this, left, right);
    if (ops.dereference != nullptr) {
        const void* a = ops.dereference(left);
        const void* b = ops.dereference(right);
        // Two filled optionals compare contents. Otherwise addresses decide: pointers are equal if
        // they point at the same object, two empty optionals are both null and so equal, and an
        // empty one never equals a filled one.
        return kind == TypeKind::Optional && a && b ? element->Equals(a, b) : a == b;
    }
    // A type that is not trivial and has no comparison is equal only to itself.
    return isTrivial ? std::memcmp(left, right, size) == 0 : left == right;
}

std::string TypeInfo::ToText(const void* object) const {
    if (ops.toText != nullptr) return ops.toText(object);
    if (kind == TypeKind::Void) return {};
    if (kind == TypeKind::Enum) return enumInfo.NameOf(ReadInteger(object));
    if (ops.dereference != nullptr) {
        // MostDerived makes a pointer to a base show the text of the derived object. An empty
        // holder gives empty text.
        const TypedPtr held = Dereference(object).MostDerived();
        return held ? held.type->ToText(held.address) : std::string();
    }
    if (ops.toObject != nullptr) return ops.toObject(const_cast<void*>(object))->ToString();
    return FullName();
}

bool TypeInfo::CanParse() const {
    if (kind == TypeKind::Optional) return element->CanParse();
    return kind == TypeKind::Enum || ops.fromText != nullptr;
}

void TypeInfo::Parse(void* target, std::string_view text) const {
    if (kind == TypeKind::Enum) {
        ParseEnum(*this, target, text);
    } else if (kind == TypeKind::Optional) {
        // The optional is filled before parsing, because the element is parsed in place.
        element->Parse(Emplace(target), text);
    } else {
        Supported(ops.fromText, *this, "parse")(target, text);
    }
}

int64_t TypeInfo::ReadInteger(const void* object) const {
    if (!IsInteger() && kind != TypeKind::Enum) throw InvalidCastException(Name() + " is not an integer");
    switch (size) {
        case 1: return isSigned ? Load<int8_t>(object) : Load<uint8_t>(object);
        case 2: return isSigned ? Load<int16_t>(object) : Load<uint16_t>(object);
        case 4: return isSigned ? Load<int32_t>(object) : Load<uint32_t>(object);
        default: return Load<int64_t>(object);
    }
}

void TypeInfo::WriteInteger(void* target, int64_t value) const {
    if (!IsInteger() && kind != TypeKind::Enum) throw InvalidCastException(Name() + " is not an integer");
    // Unsigned types serve signed ones as well, since the stored bits are the same: -1 is stored
    // in one byte as 255, which ReadInteger gives back as -1 when isSigned is set.
    switch (size) {
        case 1: return Store<uint8_t>(target, value);
        case 2: return Store<uint16_t>(target, value);
        case 4: return Store<uint32_t>(target, value);
        default: return Store<uint64_t>(target, value);
    }
}

TypedPtr TypeInfo::Dereference(const void* holder) const {
    return {element, Supported(ops.dereference, *this, "dereference")(holder)};
}

void* TypeInfo::Emplace(void* optional) const {
    return Supported(ops.emplace, *this, "fill")(optional);
}

void TypeInfo::SetPointer(void* pointer, TypedPtr object, const std::shared_ptr<void>& owner) const {
    const auto adopt = Supported(ops.adopt, *this, "share an object through");
    // The new pointer shares ownership with `owner` but points at `object`, adjusted to the
    // element's class. An empty object clears the pointer.
    adopt(pointer, object ? std::shared_ptr<void>(owner, object.Cast(*element)) : nullptr);
}

void TypeInfo::SetLink(void* link, TypedPtr object) const {
    if (kind != TypeKind::Link) throw InvalidCastException(Name() + " is not a link");
    void* target = object ? object.Cast(*element) : nullptr;
    // A link is stored as a bare address and keeps nothing alive. The kind check above stops these
    // bytes from overwriting some other type.
    std::memcpy(link, &target, sizeof target);
}

bool TypeInfo::IsNull(const void* object) const {
    if (ops.isNull != nullptr) return ops.isNull(object);
    // Without a function of its own, a holder is null when it holds nothing; of the remaining
    // types only void counts as null.
    return ops.dereference != nullptr ? ops.dereference(object) == nullptr : kind == TypeKind::Void;
}

size_t TypeInfo::Count(const void* collection) const {
    return Supported(ops.count, *this, "count the items of")(collection);
}

void TypeInfo::Resize(void* list, size_t count) const {
    Supported(ops.resize, *this, "resize")(list, count);
}

void* TypeInfo::ItemAt(const void* collection, size_t index) const {
    // Count throws first if the type is not a collection at all.
    CheckIndex(index, Count(collection));
    return Supported(ops.itemAt, *this, "index")(collection, index);
}

const void* TypeInfo::KeyAt(const void* collection, size_t index) const {
    CheckIndex(index, Count(collection));
    return Supported(ops.keyAt, *this, "read the keys of")(collection, index);
}

void* TypeInfo::Insert(void* collection, const void* newKey) const {
    return Supported(ops.insert, *this, "add a key to")(collection, newKey);
}

const void* TypeInfo::FindExtension(const std::type_info& extensionType) const {
    // From the back, so that a later extension replaces an earlier one.
    for (auto entry = extensions_.rbegin(); entry != extensions_.rend(); ++entry) {
        // Compares the type_info objects by value, because one type may have several of them
        // across shared libraries.
        if (*entry->first == extensionType) return entry->second;
    }
    return nullptr;
}

void TypeInfo::StoreExtension(const std::type_info& extensionType, const void* extension) {
    // Storing the same extension again changes nothing. A different one is appended, and the
    // search from the back then finds it first.
    if (FindExtension(extensionType) != extension) extensions_.emplace_back(&extensionType, extension);
}

}  // namespace Tav
