// Plain records in which a set of serialised types can be described, for a tool at the other end of a
// connection. The serializer itself works from the member lists and needs none of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tav::Kel::Sync {

struct Formatter {
    std::string nmspce;
    std::string name;
    bool isGenerated = false;
};

struct TypeLink {
    bool isSerializableType = false;  ///< Whether `index` counts in `serializableTypes`, or in `usedTypes`.
    int32_t index = 0;
};

struct SerializedField {
    TypeLink serializedType;
    std::string name;
};

struct EnumValue {
    int32_t intValue = 0;
    std::string stringValue;
};

struct SchemaType {
    std::string nmspce;
    std::string name;
    bool isGeneric = false;
    Formatter formatter;
    std::vector<TypeLink> genericArguments;
    std::vector<SerializedField> properties;
    std::vector<SerializedField> fields;
};

/// A type whose objects have records of their own.
struct SerializableType : SchemaType {
    int32_t typeId = 0;
    bool isInterface = false;
};

/// A type that is written in place.
struct UsedType : SchemaType {
    bool isEnum = false;
    std::string underlyingType;
    int32_t byteSize = 0;
    std::vector<EnumValue> enumValues;
    bool isArray = false;
    bool isRef = false;
    bool isCustomType = false;
};

struct Schema {
    int64_t versionCode = 0;
    std::vector<SerializableType> serializableTypes;
    std::vector<UsedType> usedTypes;
};

}  // namespace Tav::Kel::Sync
