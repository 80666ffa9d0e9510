// The run-time description of a C++ type. There is exactly one TypeInfo for each type and it lives as long
// as the process, so types are compared by address. Consumers work on a (TypeInfo, address) pair and need no
// templates of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Tav {

class MemberInfo;
class Object;
class TypeInfo;
class Value;
struct ReactiveOps;

enum class TypeKind : uint8_t {
    Void,
    Bool,
    Char,  ///< char16_t: one UTF-16 unit.
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    Decimal,
    String,
    DateTime,
    TimeSpan,
    Enum,
    Any,       ///< A Value.
    Class,     ///< A struct, class or interface with a member list.
    Pointer,   ///< Ptr<element>: an owned, nullable, possibly polymorphic object.
    Link,      ///< A raw pointer to an `element` that is owned elsewhere.
    Optional,  ///< std::optional<element>.
    List,      ///< A vector or array of `element`.
    Set,       ///< A set of `key`.
    Map,       ///< A map from `key` to `element`.
    Pair,      ///< std::pair<key, element>: a map of exactly one entry.
    Reactive,  ///< A stream, property, command, sink or list of `element`; see facets.h.
    Custom,    ///< Opaque: described by its own Reflect<T> specialisation.
};

/// An address together with the type of what lies there. Owns nothing.
struct TypedPtr {
    const TypeInfo* type = nullptr;
    void* address = nullptr;

    explicit operator bool() const { return address != nullptr; }

    /// The same object under its most derived registered class.
    TypedPtr MostDerived() const;
    /// False when the object is really of a class derived from `type`.
    bool IsExact() const;
    /// The object's address as a `target` (up, down or across), or null when it is none.
    void* TryCast(const TypeInfo& target) const;
    /// As TryCast, but throws InvalidCastException.
    void* Cast(const TypeInfo& target) const;
};

/// The names of an enumeration's values. Values without a name stay valid and show as numbers.
struct EnumInfo {
    struct Entry {
        std::string name;
        int64_t value = 0;
    };

    std::vector<Entry> entries;  ///< Ascending by value.
    bool isFlags = false;

    /// The name; for flags the names joined by ", "; else the number.
    std::string NameOf(int64_t value) const;
    /// Accepts a name, a decimal number, or names joined by commas.
    std::optional<int64_t> TryParse(std::string_view text, bool ignoreCase = false) const;
};

/// Filled in once by Reflect<T>::Describe and completed by TypeRegistry; read-only for everyone else.
class TypeInfo {
public:
    struct Base {
        const TypeInfo* type;
        void* (*upcast)(void* derived);
    };

    /// The raw operations; null where the type lacks one. Consumers call the checked methods below instead.
    struct Ops {
        void (*construct)(void* storage) = nullptr;
        void (*destroy)(void* object) = nullptr;
        void (*assign)(void* target, const void* source) = nullptr;
        bool (*equals)(const void* left, const void* right) = nullptr;

        std::string (*toText)(const void* object) = nullptr;
        void (*fromText)(void* target, std::string_view text) = nullptr;
        /// Accepts a value of another type; false when it does not fit.
        bool (*convertFrom)(void* target, const Value& source) = nullptr;

        const std::type_info& (*dynamicType)(void* object, void** mostDerived) = nullptr;
        Object* (*toObject)(void* object) = nullptr;
        void* (*fromObject)(Object* object) = nullptr;

        /// What a pointer, link, optional or handle holds, as an `element`; null when it is empty.
        void* (*dereference)(const void* holder) = nullptr;
        void* (*emplace)(void* optional) = nullptr;
        std::shared_ptr<void> (*share)(const void* pointer) = nullptr;
        void (*adopt)(void* pointer, const std::shared_ptr<void>& element) = nullptr;

        /// For a type with a missing state of its own.
        bool (*isNull)(const void* object) = nullptr;

        size_t (*count)(const void* collection) = nullptr;
        void (*resize)(void* list, size_t count) = nullptr;
        void* (*itemAt)(const void* collection, size_t index) = nullptr;
        const void* (*keyAt)(const void* collection, size_t index) = nullptr;
        void* (*insert)(void* collection, const void* key) = nullptr;
    };

    TypeKind kind = TypeKind::Class;
    std::string name;      ///< Without namespace. Empty for an unregistered class; prefer Name().
    std::string fullName;  ///< The dotted name given at registration; prefer FullName().
    const std::type_info* cppType = nullptr;
    size_t size = 0;
    size_t alignment = 1;
    bool isTrivial = false;  ///< Copied as bytes, and needs no destruction.
    bool isSigned = false;   ///< Integers and enumerations.
    bool isRegistered = false;
    const TypeInfo* element = nullptr;
    const TypeInfo* key = nullptr;
    const ReactiveOps* reactive = nullptr;
    Ops ops;
    EnumInfo enumInfo;
    std::vector<Base> bases;
    std::vector<const MemberInfo*> members;  ///< Own members, in the order of registration.

    std::string Name() const;
    std::string FullName() const;

    bool IsInteger() const { return kind >= TypeKind::Int8 && kind <= TypeKind::UInt64; }
    bool IsNumber() const { return kind >= TypeKind::Int8 && kind <= TypeKind::Double; }
    /// True for the type itself, for its registered bases, and for Object when it derives from that.
    bool IsA(const TypeInfo& other) const;

    /// The member of exactly that name in this class or, failing that, in its bases; null when there is none.
    const MemberInfo* FindMember(std::string_view memberName) const;
    /// Own members, then those of each base from the nearest. A hidden base member is left out.
    std::vector<const MemberInfo*> AllMembers() const;

    bool CanCreate() const { return ops.construct != nullptr; }
    bool CanCopy() const { return isTrivial || ops.assign != nullptr; }
    /// A new default-constructed instance; an Object is made as by Make. Throws when CanCreate is false.
    std::shared_ptr<void> Create() const;
    void Copy(void* target, const void* source) const;
    /// Back to the default-constructed state: null, empty or zero.
    void Reset(void* target) const;
    bool Equals(const void* left, const void* right) const;

    /// The invariant text form. A class without one gives its ToString, else its full name.
    std::string ToText(const void* object) const;
    /// Scalars, enumerations, types given a text form, and optionals of these.
    bool CanParse() const;
    /// Strict; throws FormatException, OverflowException or NotSupportedException.
    void Parse(void* target, std::string_view text) const;

    /// Integers and enumerations of any width. Writing truncates to the width.
    int64_t ReadInteger(const void* object) const;
    void WriteInteger(void* target, int64_t value) const;

    /// Pointer, Link, Optional and handles: what is held, as the declared `element`. False when empty.
    TypedPtr Dereference(const void* holder) const;
    /// Optional: makes it hold a new default element and returns that.
    void* Emplace(void* optional) const;
    /// Pointer: shares `object`, which `owner` keeps alive. Throws InvalidCastException unless it fits.
    void SetPointer(void* pointer, TypedPtr object, const std::shared_ptr<void>& owner) const;
    /// Link: points it at `object`, or at nothing. Throws InvalidCastException unless it fits.
    void SetLink(void* link, TypedPtr object) const;

    /// True for an empty pointer, link, optional, handle or Value, and for an absent id.
    bool IsNull(const void* object) const;

    /// List, Set, Map, Pair.
    size_t Count(const void* collection) const;
    /// List. A fixed array keeps its length, and refuses a greater one.
    void Resize(void* list, size_t count) const;
    /// A list's item or a map's value. The index is checked.
    void* ItemAt(const void* collection, size_t index) const;
    /// A set's item or a map's key. The index is checked.
    const void* KeyAt(const void* collection, size_t index) const;
    /// Set, Map: adds the key and returns its default value (for a set, the key); null when it was there.
    void* Insert(void* collection, const void* newKey) const;

    /// Data that a higher layer attaches to a type, keyed by its C++ type. It must outlive the process's use.
    template <class E>
    const E* Extension() const {
        return static_cast<const E*>(FindExtension(typeid(E)));
    }
    template <class E>
    void SetExtension(const E* extension) {
        StoreExtension(typeid(E), extension);
    }

private:
    const void* FindExtension(const std::type_info& extensionType) const;
    void StoreExtension(const std::type_info& extensionType, const void* extension);

    std::vector<std::pair<const std::type_info*, const void*>> extensions_;
};

}  // namespace Tav
