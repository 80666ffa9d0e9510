/*
 * Converts reference records and their ids to and from JSON. Both converters share ReadId and
 * WriteId, so the two have the same text form; the one for records adds a lookup in the store when
 * reading.
 */
#include "simulation/sync/entity_ref_converters.h"

#include "foundation/json/translator.h"
#include "foundation/json/writer.h"

namespace Tav::Kel {

namespace {

EntityRefId ReadId(JSON::Translator& translator) {
    return EntityRefId(translator.ReadDefaultValue<std::string>());
}

void WriteId(JSON::Writer& writer, const EntityRefId& id) {
    if (id.HasText()) {
        writer.WriteString(id.id());
    } else {
        writer.WriteNull();
    }
}

}  // namespace

// Matching derived types lets this one converter serve every kind of record.
EntityRefConverter::EntityRefConverter(Ptr<IReference> reference)
    : Converter(TypeOf<EntityRef>(), TypeMatching::SameOrDerived), reference_(std::move(reference)) {}

// Looks the record up by its id alone, as an EntityRef; the requested type plays no part.
Value EntityRefConverter::Read(JSON::Translator& translator, const TypeInfo&) {
    return Value::From(reference_->Get<EntityRef>(ReadId(translator)));
}

void EntityRefConverter::Write(JSON::Writer& writer, TypedPtr value, const TypeInfo*) {
    WriteId(writer, static_cast<const EntityRef*>(value.Cast(TypeOf<EntityRef>()))->id);
}

EntityRefIdConverter::EntityRefIdConverter() : Converter(TypeOf<EntityRefId>(), TypeMatching::Exact) {}

Value EntityRefIdConverter::Read(JSON::Translator& translator, const TypeInfo&) {
    return Value::From(ReadId(translator));
}

void EntityRefIdConverter::Write(JSON::Writer& writer, TypedPtr value, const TypeInfo*) {
    WriteId(writer, *static_cast<const EntityRefId*>(value.Cast(TypeOf<EntityRefId>())));
}

}  // namespace Tav::Kel
