#include "runtime/reflection/type_of.h"

#include <limits>

#include "runtime/base/exceptions.h"
#include "runtime/base/format.h"
#include "runtime/base/parse.h"
#include "runtime/base/text.h"
#include "runtime/reflection/catalog.h"

namespace Tav {
namespace ReflectionDetail {
namespace {

void SetName(TypeInfo& type, TypeKind kind, const char* name) {
    type.kind = kind;
    type.name = name;
    type.fullName = name;
}

template <class T>
void DescribeParsed(TypeInfo& type, TypeKind kind, const char* name) {
    SetName(type, kind, name);
    type.ops.equals = [](const void* a, const void* b) { return At<T>(a) == At<T>(b); };
    type.ops.toText = [](const void* value) { return ToText(At<T>(value)); };
    type.ops.fromText = [](void* target, std::string_view text) {
        if constexpr (std::is_arithmetic_v<T>) {
            At<T>(target) = Parse<T>(text);
        } else if constexpr (std::is_same_v<T, std::string>) {
            At<T>(target) = text;
        } else {
            At<T>(target) = T::Parse(text);
        }
    };
}

template <class T>
TypeInfo& NewValueType() {
    TypeInfo& type = NewType(typeid(T), sizeof(T), alignof(T), std::is_trivially_copyable_v<T>);
    type.isSigned = std::is_signed_v<T>;
    type.ops.construct = [](void* storage) { std::construct_at(static_cast<T*>(storage)); };
    if (!type.isTrivial) {
        type.ops.destroy = [](void* value) { std::destroy_at(static_cast<T*>(value)); };
        type.ops.assign = [](void* target, const void* source) { At<T>(target) = At<T>(source); };
    }
    return type;
}

template <class T>
const TypeInfo& Scalar(TypeKind kind, const char* name) {
    static const TypeInfo& type = [&]() -> const TypeInfo& {
        TypeInfo& described = NewValueType<T>();
        DescribeParsed<T>(described, kind, name);
        return described;
    }();
    return type;
}

const TypeInfo& DescribeVoid() {
    TypeInfo& type = NewType(typeid(void), 0, 1, true);
    SetName(type, TypeKind::Void, "Void");
    return type;
}

const TypeInfo& DescribeChar() {
    TypeInfo& type = NewValueType<char16_t>();
    SetName(type, TypeKind::Char, "Char");
    type.ops.toText = [](const void* unit) { return ToUtf8(std::u16string_view(&At<char16_t>(unit), 1)); };
    type.ops.fromText = [](void* target, std::string_view text) {
        if (text.empty()) throw FormatException("A character cannot be empty");
        At<char16_t>(target) = ToUtf16(text).front();
    };
    return type;
}

const TypeInfo& DescribeValue() {
    TypeInfo& type = NewValueType<Value>();
    SetName(type, TypeKind::Any, "Value");
    type.ops.equals = [](const void* a, const void* b) { return At<Value>(a) == At<Value>(b); };
    type.ops.toText = [](const void* value) { return At<Value>(value).ToString(); };
    type.ops.isNull = [](const void* value) { return At<Value>(value).IsNull(); };
    return type;
}

const TypeInfo& DescribeObject() {
    TypeInfo& type = NewType(typeid(Object), sizeof(Object), alignof(Object), false);
    SetName(type, TypeKind::Class, "Object");
    DescribeClass<Object>(type);
    return type;
}

}  // namespace

Catalog& Catalog::Get() {
    union Immortal {
        Catalog catalog;
        Immortal() : catalog() {}
        ~Immortal() {}
    };
    static Immortal storage;
    return storage.catalog;
}

const TypeInfo* Catalog::Find(const std::type_info& cppType) const {
    const auto entry = byCppType.find(cppType);
    return entry == byCppType.end() ? nullptr : entry->second;
}

TypeInfo& NewType(const std::type_info& cppType, size_t size, size_t alignment, bool isTrivial) {
    Catalog& catalog = Catalog::Get();
    TypeInfo& type = catalog.types.emplace_back();
    type.cppType = &cppType;
    type.size = size;
    type.alignment = alignment;
    type.isTrivial = isTrivial;
    catalog.byCppType[cppType] = &type;
    return type;
}

void DescribeInteger(TypeInfo& type, bool isSigned) {
    type.isSigned = isSigned;
    switch (type.size) {
        case 1:
            return isSigned ? DescribeParsed<int8_t>(type, TypeKind::Int8, "SByte")
                            : DescribeParsed<uint8_t>(type, TypeKind::UInt8, "Byte");
        case 2:
            return isSigned ? DescribeParsed<int16_t>(type, TypeKind::Int16, "Int16")
                            : DescribeParsed<uint16_t>(type, TypeKind::UInt16, "UInt16");
        case 4:
            return isSigned ? DescribeParsed<int32_t>(type, TypeKind::Int32, "Int32")
                            : DescribeParsed<uint32_t>(type, TypeKind::UInt32, "UInt32");
        default:
            return isSigned ? DescribeParsed<int64_t>(type, TypeKind::Int64, "Int64")
                            : DescribeParsed<uint64_t>(type, TypeKind::UInt64, "UInt64");
    }
}

void DescribeLink(TypeInfo& type, const TypeInfo& element) {
    type.kind = TypeKind::Link;
    type.element = &element;
    type.ops.dereference = [](const void* link) {
        void* target = nullptr;
        std::memcpy(&target, link, sizeof target);
        return target;
    };
}

void CheckArrayLength(size_t count, size_t length) {
    if (count > length) {
        throw ArgumentOutOfRangeException(Format("{0} items do not fit an array of {1}", count, length));
    }
}

}  // namespace ReflectionDetail

using namespace ReflectionDetail;

// clang-format off
template <> const TypeInfo& TypeOf<bool>() { return Scalar<bool>(TypeKind::Bool, "Boolean"); }
template <> const TypeInfo& TypeOf<int32_t>() { return Scalar<int32_t>(TypeKind::Int32, "Int32"); }
template <> const TypeInfo& TypeOf<int64_t>() { return Scalar<int64_t>(TypeKind::Int64, "Int64"); }
template <> const TypeInfo& TypeOf<float>() { return Scalar<float>(TypeKind::Float, "Single"); }
template <> const TypeInfo& TypeOf<double>() { return Scalar<double>(TypeKind::Double, "Double"); }
template <> const TypeInfo& TypeOf<Decimal>() { return Scalar<Decimal>(TypeKind::Decimal, "Decimal"); }
template <> const TypeInfo& TypeOf<std::string>() { return Scalar<std::string>(TypeKind::String, "String"); }
template <> const TypeInfo& TypeOf<DateTime>() { return Scalar<DateTime>(TypeKind::DateTime, "DateTime"); }
template <> const TypeInfo& TypeOf<TimeSpan>() { return Scalar<TimeSpan>(TypeKind::TimeSpan, "TimeSpan"); }
// clang-format on

template <>
const TypeInfo& TypeOf<void>() {
    static const TypeInfo& type = DescribeVoid();
    return type;
}

template <>
const TypeInfo& TypeOf<char16_t>() {
    static const TypeInfo& type = DescribeChar();
    return type;
}

template <>
const TypeInfo& TypeOf<Value>() {
    static const TypeInfo& type = DescribeValue();
    return type;
}

template <>
const TypeInfo& TypeOf<Object>() {
    static const TypeInfo& type = DescribeObject();
    return type;
}

const TypeInfo& DynamicTypeOf(const Object& object) {
    const TypeInfo* known = Catalog::Get().Find(typeid(object));
    if (known != nullptr) return *known;
    return NewType(typeid(object), 0, 1, false);
}

std::string ShortNameOf(const std::type_info& cppType) {
    const TypeInfo* known = Catalog::Get().Find(cppType);
    return known != nullptr ? known->Name() : ShortTypeName(cppType);
}

}  // namespace Tav
