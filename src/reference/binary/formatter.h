// The encoders of the binary record form: one shared, stateless instance for each declared member type.
//
//   numbers, bool          their own width, little-endian        enumeration   int16, unchecked
//   date-time, time span   int64 seconds, int32 nanoseconds      text, id      int32 string id
//   list, dictionary       int32 count, then the items           link          int32 object id
//
// -1 stands for a missing text, id, link or collection. A plain std::string is missing when it is empty.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/base/stream.h"
#include "runtime/reflection/type_info.h"

namespace Tav::Serialization {

inline constexpr int32_t Missing = -1;

class ISerializationContext {
public:
    /// Numbers and queues an object that it has not seen before; Missing for null.
    virtual int32_t GetObjectId(TypedPtr object) = 0;
    /// Equal texts share one id.
    virtual int32_t GetStringId(std::string_view text) = 0;

protected:
    ~ISerializationContext() = default;
};

class IDeserializationContext {
public:
    /// The object exists, but may not be filled yet. Null for Missing.
    virtual TypedPtr GetObjectById(int32_t id) const = 0;
    /// Null for Missing.
    virtual const std::string* GetStringById(int32_t id) const = 0;

protected:
    ~IDeserializationContext() = default;
};

/// Both operations return the number of bytes that the value takes.
class Formatter {
public:
    virtual ~Formatter() = default;

    virtual int32_t Serialize(Bytes& bytes, int32_t offset, const void* value,
                              ISerializationContext& context) const = 0;
    /// `value` must be in its default state.
    virtual int32_t Deserialize(ByteSpan bytes, int32_t offset, void* value,
                                const IDeserializationContext& context) const = 0;
};

namespace StaticCaches {

/// Throws NotSupportedException for a type that the form cannot carry.
const Formatter& GetFormatter(const TypeInfo& type);

/// The encoder of a whole object of a class in the Creator table: int32 type id, int32 length with this
/// header, then the members in the order of BinaryMembersOf. Reading passes over the header.
const Formatter& GetRecordFormatter(const TypeInfo& type);

}  // namespace StaticCaches
}  // namespace Tav::Serialization
