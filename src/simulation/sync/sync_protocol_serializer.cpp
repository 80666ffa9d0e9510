/*
 * The encodings are layers: one turns a value into JSON text, and the zipped one wraps any other
 * serializer, compressing after it writes and inflating before it reads. The zipped JSON form only
 * joins the two and replaces the debug text.
 */
#include "simulation/sync/sync_protocol_serializer.h"

#include "foundation/json/json_codec.h"
#include "runtime/reflection/type_registry.h"
#include "simulation/simulation_types.h"
#include "simulation/sync/entity_ref_converters.h"
#include "simulation/sync/zipper.h"

namespace Tav::Kel {

Bytes ZippedSyncProtocolSerializer::SerializeValue(const Value& root) {
    return SyncProtocolZipper::ZipBytes(serializer_->SerializeValue(root));
}

Value ZippedSyncProtocolSerializer::DeserializeValue(ByteSpan bytes, const TypeInfo& type) {
    // The inflated bytes are a temporary that lives until the inner call returns, so the span
    // passed to it stays valid.
    return serializer_->DeserializeValue(SyncProtocolZipper::UnzipBytes(bytes), type);
}

std::string ZippedSyncProtocolSerializer::DumpDebugString(ByteSpan bytes) {
    return std::to_string(bytes.size());
}

SyncProtocolSerializer_JSON::SyncProtocolSerializer_JSON(Ptr<IReference> reference)
    : json_(CreateJSON(std::move(reference))) {}

Ptr<IJSON> SyncProtocolSerializer_JSON::CreateJSON(Ptr<IReference> reference) {
    // Registration comes first, so the codec never meets a message before its types are known.
    RegisterSimulationTypes(TypeRegistry::Global());
    JSONCodecOptions options;
    options.converters = {Make<IListConverter>(), Make<IDictionaryConverter>(),
                          Make<EntityRefConverter>(std::move(reference)), Make<EntityRefIdConverter>()};
    options.useShortTypeNames = true;
    // Both ends need the same key and the same short names to recover the concrete class behind a
    // base pointer.
    options.polymorphicTypeKey = "@type";
    return Make<JSONCodec>(std::move(options));
}

Bytes SyncProtocolSerializer_JSON::SerializeValue(const Value& root) {
    const std::string text = json_->EncodeValue(root.typedPtr(), nullptr);
    return Bytes(text.begin(), text.end());
}

Value SyncProtocolSerializer_JSON::DeserializeValue(ByteSpan bytes, const TypeInfo& type) {
    // Decoding fills a local value; if it throws, the caller gets nothing half-read.
    Value result = Value::Default(type);
    json_->DecodeInto({&type, result.MutableAddress()}, AsText(bytes));
    return result;
}

std::string SyncProtocolSerializer_JSON::DumpDebugString(ByteSpan bytes) {
    return std::string(AsText(bytes));
}

SyncProtocolSerializer_ZippedJSON::SyncProtocolSerializer_ZippedJSON(Ptr<IReference> reference)
    : ZippedSyncProtocolSerializer(Make<SyncProtocolSerializer_JSON>(std::move(reference))) {}

std::string SyncProtocolSerializer_ZippedJSON::DumpDebugString(ByteSpan bytes) {
    // A damaged message becomes a note, so that logging it does not raise a second error. Other
    // exceptions still pass through.
    try {
        return SyncProtocolZipper::Unzip(bytes);
    } catch (const InvalidDataException&) {
        return "SyncProtocolSerializer_ZippedJSON: Wrong input, failed to decompress";
    }
}

}  // namespace Tav::Kel
