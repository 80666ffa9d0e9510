// Turns a graph of match state into one message and back. Reference records travel by identity, never by
// content, so both ends need the same reference data. A message that is not well-formed throws, and leaves
// the serializer usable.
#pragma once

#include <string>

#include "runtime/base/stream.h"
#include "runtime/reflection/value.h"

namespace Tav {
class IJSON;
class IReference;
}  // namespace Tav

namespace Tav::Kel {

class ISyncProtocolSerializer : public virtual Object {
public:
    template <class T>
    Bytes Serialize(const Ptr<T>& object) {
        return SerializeValue(Value::From(object));
    }

    /// Throws InvalidCastException when the message holds something else.
    template <class T>
    Ptr<T> Deserialize(ByteSpan bytes) {
        return DeserializeValue(bytes, TypeOf<Ptr<T>>()).template To<Ptr<T>>();
    }

    /// `root` is a pointer, and so is `type`.
    virtual Bytes SerializeValue(const Value& root) = 0;
    virtual Value DeserializeValue(ByteSpan bytes, const TypeInfo& type) = 0;

    /// A description of a message for the log.
    virtual std::string DumpDebugString(ByteSpan bytes) = 0;
};

/// Any other encoding, in gzip.
class ZippedSyncProtocolSerializer : public ISyncProtocolSerializer {
public:
    explicit ZippedSyncProtocolSerializer(Ptr<ISyncProtocolSerializer> serializer)
        : serializer_(std::move(serializer)) {}

    Bytes SerializeValue(const Value& root) override;
    Value DeserializeValue(ByteSpan bytes, const TypeInfo& type) override;
    /// The compressed length.
    std::string DumpDebugString(ByteSpan bytes) override;

private:
    Ptr<ISyncProtocolSerializer> serializer_;
};

/// Unlike the binary form it rounds floats to 7 digits, and writes a shared object once for each owner.
class SyncProtocolSerializer_JSON final : public ISyncProtocolSerializer {
public:
    explicit SyncProtocolSerializer_JSON(Ptr<IReference> reference);

    static Ptr<IJSON> CreateJSON(Ptr<IReference> reference);

    Bytes SerializeValue(const Value& root) override;
    Value DeserializeValue(ByteSpan bytes, const TypeInfo& type) override;
    /// The text itself.
    std::string DumpDebugString(ByteSpan bytes) override;

private:
    Ptr<IJSON> json_;
};

class SyncProtocolSerializer_ZippedJSON final : public ZippedSyncProtocolSerializer {
public:
    explicit SyncProtocolSerializer_ZippedJSON(Ptr<IReference> reference);

    /// The inflated text, or a note that there is none.
    std::string DumpDebugString(ByteSpan bytes) override;
};

namespace SyncProtocolSerializerFactory {

/// The binary encoding.
Ptr<ISyncProtocolSerializer> CreateDefault(Ptr<const IReference> reference);

}  // namespace SyncProtocolSerializerFactory
}  // namespace Tav::Kel
