// The exact encoding of a state graph: an int64 version code, then one record for each object, breadth first
// from the root. A record is a uint16 size, a uint16 type id and the members (see state_formatters.h). An
// object that is reached twice is written once, and is one object again when it is read.
#pragma once

#include "simulation/sync/serialization_core.h"
#include "simulation/sync/sync_protocol_serializer.h"

namespace Tav::Kel {

class BinarySerializer final : public ISyncProtocolSerializer {
public:
    static constexpr size_t MaxBodySize = 65535;

    /// `core` must outlive the serializer.
    BinarySerializer(Ptr<const IReference> reference, size_t initialSerializationBufferSize,
                     size_t expectedObjectCount, const SerializationCore& core = SerializationCore::Init());
    ~BinarySerializer() override;

    Bytes SerializeValue(const Value& root) override;
    Value DeserializeValue(ByteSpan bytes, const TypeInfo& type) override;
    /// The length.
    std::string DumpDebugString(ByteSpan bytes) override;

private:
    class Serializer;
    class Deserializer;

    Ptr<const IReference> reference_;
    std::unique_ptr<Serializer> serializer_;  ///< Kept for its buffers.
    const SerializationCore& core_;
    size_t expectedObjectCount_;
};

}  // namespace Tav::Kel
