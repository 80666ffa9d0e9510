// The wire form of each member of a state object, little-endian throughout:
//
//   bool, number, enumeration   its bytes
//   text, record id             int32 byte count, then UTF-8
//   list, dictionary            int32 count, then the items, or key and value in turn
//   time span, date             int64 seconds (since 1970), then int32 nanoseconds
//   state object, record        int32 number from the context
//   pair, other class           its parts, in place
//
// A count or number of -1 stands for a missing one. Reading checks every length against the bytes that are
// left.
#pragma once

#include <bit>
#include <cstring>

#include "runtime/base/stream.h"
#include "runtime/reflection/type_info.h"

namespace Tav {
struct EntityRef;
}

namespace Tav::Kel {

class SerializationCore;

namespace Sync {

static_assert(std::endian::native == std::endian::little, "Numbers are copied as they lie in memory");

inline constexpr int32_t Missing = -1;

class ISerializationContext {
public:
    virtual ~ISerializationContext() = default;

    virtual int32_t GetEntityRefId(const EntityRef& entityRef) = 0;
    /// Numbers and queues an object that is met for the first time.
    virtual int32_t GetObjectId(TypedPtr object) = 0;
};

struct OwnedObject {
    TypedPtr object;
    std::shared_ptr<void> owner;
};

/// Both throw for a number outside their table.
class IDeserializationContext {
public:
    virtual ~IDeserializationContext() = default;

    virtual const OwnedObject& GetObjectById(int32_t id) const = 0;
    virtual const EntityRef& GetEntityRefById(int32_t id) const = 0;
};

template <class Number>
void Append(Bytes& bytes, Number value) {
    bytes.resize(bytes.size() + sizeof value);
    std::memcpy(&bytes[bytes.size() - sizeof value], &value, sizeof value);
}

/// Takes from the front of a message; throws EndOfStreamException past its end.
class ByteCursor {
public:
    explicit ByteCursor(ByteSpan bytes) : rest_(bytes) {}

    size_t remaining() const { return rest_.size(); }
    ByteSpan TakeBytes(size_t count);

    template <class Number>
    Number Take() {
        Number value;
        std::memcpy(&value, TakeBytes(sizeof value).data(), sizeof value);
        return value;
    }

private:
    ByteSpan rest_;
};

class StateWriter {
public:
    StateWriter(const SerializationCore& core, ISerializationContext& context, Bytes& output)
        : core_(core), context_(context), output_(output) {}

    void Write(const TypeInfo& type, const void* value);

private:
    void WriteSized(const TypeInfo& type, const void* value);
    void WriteMembers(TypedPtr object);
    void WriteTicks(int64_t ticks, int64_t epochSeconds);

    const SerializationCore& core_;
    ISerializationContext& context_;
    Bytes& output_;
};

class StateReader {
public:
    StateReader(const SerializationCore& core, const IDeserializationContext& context, ByteCursor& input)
        : core_(core), context_(context), input_(input) {}

    void Read(const TypeInfo& type, void* value);

private:
    void ReadSized(const TypeInfo& type, void* value, int32_t count);
    void ReadEntries(const TypeInfo& type, void* collection, size_t count);
    void ReadReference(const TypeInfo& type, void* value);
    int64_t ReadTicks(int64_t epochSeconds, int32_t leastNanoseconds);

    const SerializationCore& core_;
    const IDeserializationContext& context_;
    ByteCursor& input_;
};

}  // namespace Sync
}  // namespace Tav::Kel
