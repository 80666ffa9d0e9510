// TypeOf<T>() describes any complete C++ type without registration; registering adds names and members.
// A higher layer teaches reflection a new family of types by specialising Reflect<T> in the header that
// declares them.
#pragma once

#include <array>
#include <concepts>
#include <iterator>
#include <memory>
#include <optional>
#include <type_traits>

#include "runtime/base/object.h"
#include "runtime/reflection/reactive_ops.h"
#include "runtime/reflection/type_info.h"

namespace Tav {

/// Specialise with `static void Describe(TypeInfo&)`. Size, construction and copying are already filled in.
template <class T>
struct Reflect;

namespace ReflectionDetail {

TypeInfo& NewType(const std::type_info& cppType, size_t size, size_t alignment, bool isTrivial);
void DescribeInteger(TypeInfo& type, bool isSigned);
void DescribeLink(TypeInfo& type, const TypeInfo& element);
void CheckArrayLength(size_t count, size_t length);

template <class T>
concept MapLike = requires(T& map, const typename T::key_type& key) { map.try_emplace(key); };
template <class T>
concept SetLike =
    !MapLike<T> && requires(T& set, const typename T::key_type& key) { set.insert(key).second; };
template <class T>
concept ListLike = requires(T& list) {
    typename T::value_type;
    list.resize(size_t{});
    list[size_t{}];
};

template <class T>
T& At(const void* address) {
    return *static_cast<T*>(const_cast<void*>(address));
}

template <class T>
void* Erase(const T* address) {
    return const_cast<T*>(address);
}

template <class T>
void DescribeClass(TypeInfo& type) {
    if constexpr (std::is_polymorphic_v<T>) {
        type.ops.dynamicType = [](void* object, void** mostDerived) -> const std::type_info& {
            T* typed = static_cast<T*>(object);
            *mostDerived = dynamic_cast<void*>(typed);
            return typeid(*typed);
        };
    } else if constexpr (requires(const T& value) { bool(value == value); }) {
        type.ops.equals = [](const void* a, const void* b) -> bool {
            return At<const T>(a) == At<const T>(b);
        };
    }
    if constexpr (std::is_convertible_v<T*, Object*>) {
        type.ops.toObject = [](void* object) -> Object* { return static_cast<T*>(object); };
        type.ops.fromObject = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
    }
}

template <class T>
void DescribeList(TypeInfo& type) {
    static_assert(std::is_reference_v<decltype(std::declval<T&>()[0])>,
                  "The items of std::vector<bool> have no address: use std::deque<bool>");
    type.kind = TypeKind::List;
    type.element = &TypeOf<typename T::value_type>();
    type.ops.count = [](const void* list) -> size_t { return At<T>(list).size(); };
    type.ops.itemAt = [](const void* list, size_t index) { return Erase(&At<T>(list)[index]); };
    if constexpr (!ListLike<T>) {
        type.ops.resize = [](void* list, size_t count) { CheckArrayLength(count, At<T>(list).size()); };
    } else if constexpr (std::is_default_constructible_v<typename T::value_type>) {
        type.ops.resize = [](void* list, size_t count) { At<T>(list).resize(count); };
    }
}

template <class T>
void DescribeKeyed(TypeInfo& type) {
    using Key = typename T::key_type;
    type.key = &TypeOf<Key>();
    type.ops.count = [](const void* collection) -> size_t { return At<T>(collection).size(); };
    if constexpr (MapLike<T>) {
        type.kind = TypeKind::Map;
        type.element = &TypeOf<typename T::mapped_type>();
        type.ops.keyAt = [](const void* map, size_t index) -> const void* {
            return &std::next(At<T>(map).begin(), index)->first;
        };
        type.ops.itemAt = [](const void* map, size_t index) {
            return Erase(&std::next(At<T>(map).begin(), index)->second);
        };
        type.ops.insert = [](void* map, const void* key) -> void* {
            auto [entry, added] = At<T>(map).try_emplace(At<const Key>(key));
            return added ? Erase(&entry->second) : nullptr;
        };
    } else {
        type.kind = TypeKind::Set;
        type.ops.keyAt = [](const void* set, size_t index) -> const void* {
            return &*std::next(At<T>(set).begin(), index);
        };
        type.ops.insert = [](void* set, const void* key) -> void* {
            auto [entry, added] = At<T>(set).insert(At<const Key>(key));
            return added ? Erase(&*entry) : nullptr;
        };
    }
}

/// Polymorphic objects have identity, so reflection never copies them.
template <class T>
constexpr bool IsCopiedAsValue = !std::is_polymorphic_v<T> && std::is_copy_assignable_v<T>;

template <class T>
const TypeInfo& Describe() {
    constexpr bool isTrivial = IsCopiedAsValue<T> && std::is_trivially_copyable_v<T>;
    TypeInfo& type = NewType(typeid(T), sizeof(T), alignof(T), isTrivial);
    if constexpr (requires { T(); }) {
        type.ops.construct = [](void* storage) { ::new (storage) T(); };
    }
    if constexpr (!isTrivial && (requires { T(); } || std::is_move_constructible_v<T>)) {
        type.ops.destroy = [](void* object) { std::destroy_at(static_cast<T*>(object)); };
    }
    if constexpr (!isTrivial && IsCopiedAsValue<T>) {
        type.ops.assign = [](void* target, const void* source) { At<T>(target) = At<const T>(source); };
    }
    Reflect<T>::Describe(type);
    return type;
}

}  // namespace ReflectionDetail

template <class T>
struct Reflect {
    static void Describe(TypeInfo& type) {
        using namespace ReflectionDetail;
        if constexpr (std::is_enum_v<T>) {
            type.kind = TypeKind::Enum;
            type.isSigned = std::is_signed_v<std::underlying_type_t<T>>;
        } else if constexpr (std::is_integral_v<T>) {
            DescribeInteger(type, std::is_signed_v<T>);
        } else if constexpr (std::is_pointer_v<T>) {
            DescribeLink(type, TypeOf<std::remove_pointer_t<T>>());
        } else if constexpr (MapLike<T> || SetLike<T>) {
            DescribeKeyed<T>(type);
        } else if constexpr (ListLike<T>) {
            DescribeList<T>(type);
        } else {
            DescribeClass<T>(type);
            DescribeFacets<T>(type);
        }
    }
};

template <class T, size_t N>
struct Reflect<std::array<T, N>> {
    static void Describe(TypeInfo& type) { ReflectionDetail::DescribeList<std::array<T, N>>(type); }
};

template <class K, class V>
struct Reflect<std::pair<K, V>> {
    static void Describe(TypeInfo& type) {
        using namespace ReflectionDetail;
        type.kind = TypeKind::Pair;
        type.key = &TypeOf<K>();
        type.element = &TypeOf<V>();
        type.ops.count = [](const void*) -> size_t { return 1; };
        type.ops.keyAt = [](const void* pair, size_t) -> const void* {
            return &At<std::pair<K, V>>(pair).first;
        };
        type.ops.itemAt = [](const void* pair, size_t) { return Erase(&At<std::pair<K, V>>(pair).second); };
    }
};

template <class T>
struct Reflect<Observer<T>> {
    static void Describe(TypeInfo& type) {
        static constexpr ReactiveOps ops = ReflectionDetail::SinkOps<Observer<T>, T>();
        ReflectionDetail::DescribeReactive(type, ops, TypeOf<T>());
    }
};

template <class T>
struct Reflect<std::optional<T>> {
    static void Describe(TypeInfo& type) {
        using namespace ReflectionDetail;
        type.kind = TypeKind::Optional;
        type.element = &TypeOf<T>();
        type.ops.dereference = [](const void* holder) -> void* {
            auto& optional = At<std::optional<T>>(holder);
            return optional ? std::addressof(*optional) : nullptr;
        };
        if constexpr (std::is_default_constructible_v<T>) {
            type.ops.emplace = [](void* holder) -> void* { return &At<std::optional<T>>(holder).emplace(); };
        }
    }
};

template <class T>
struct Reflect<std::shared_ptr<T>> {
    static void Describe(TypeInfo& type) {
        using namespace ReflectionDetail;
        using Pointer = std::shared_ptr<T>;
        type.kind = TypeKind::Pointer;
        type.element = &TypeOf<T>();
        type.ops.dereference = [](const void* pointer) { return Erase(At<Pointer>(pointer).get()); };
        type.ops.share = [](const void* pointer) {
            return std::shared_ptr<void>(At<Pointer>(pointer), Erase(At<Pointer>(pointer).get()));
        };
        type.ops.adopt = [](void* pointer, const std::shared_ptr<void>& element) {
            At<Pointer>(pointer) = Pointer(element, static_cast<T*>(element.get()));
        };
    }
};

template <class T>
const TypeInfo& TypeOf() {
    if constexpr (std::is_same_v<T, std::remove_cvref_t<T>>) {
        static const TypeInfo& type = ReflectionDetail::Describe<T>();
        return type;
    } else {
        return TypeOf<std::remove_cvref_t<T>>();
    }
}

class DateTime;
class Decimal;
class TimeSpan;

// The built-in scalars are described once, in the library.
template <>
const TypeInfo& TypeOf<void>();
template <>
const TypeInfo& TypeOf<bool>();
template <>
const TypeInfo& TypeOf<char16_t>();
template <>
const TypeInfo& TypeOf<int32_t>();
template <>
const TypeInfo& TypeOf<int64_t>();
template <>
const TypeInfo& TypeOf<float>();
template <>
const TypeInfo& TypeOf<double>();
template <>
const TypeInfo& TypeOf<Decimal>();
template <>
const TypeInfo& TypeOf<std::string>();
template <>
const TypeInfo& TypeOf<DateTime>();
template <>
const TypeInfo& TypeOf<TimeSpan>();
template <>
const TypeInfo& TypeOf<Value>();
template <>
const TypeInfo& TypeOf<Object>();

/// `object` under its declared type; MostDerived() gives its run-time class.
template <class T>
TypedPtr TypedPtrTo(const T& object) {
    return {&TypeOf<T>(), ReflectionDetail::Erase(std::addressof(object))};
}

/// The object's run-time class. When that is not registered, the result has no members, and its Name() is
/// the compiler's.
const TypeInfo& DynamicTypeOf(const Object& object);

/// The registered short name of a C++ type, else the compiler's without its namespace.
std::string ShortNameOf(const std::type_info& cppType);

/// The registered name of an enumeration value, else its number.
template <class E>
    requires std::is_enum_v<E>
std::string EnumName(E value) {
    return TypeOf<E>().enumInfo.NameOf(static_cast<int64_t>(value));
}

template <class E>
std::optional<E> TryParseEnum(std::string_view text, bool ignoreCase = false) {
    const std::optional<int64_t> value = TypeOf<E>().enumInfo.TryParse(text, ignoreCase);
    return value ? std::optional<E>(static_cast<E>(*value)) : std::nullopt;
}

}  // namespace Tav
