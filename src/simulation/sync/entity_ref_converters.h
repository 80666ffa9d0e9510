// In JSON, a reference record and a record id both appear as the id text.
#pragma once

#include "foundation/json/converter.h"
#include "reference/reference.h"

namespace Tav::Kel {

/// Reading gives the store's own record, and throws for an id that the store lacks.
class EntityRefConverter final : public Converter {
public:
    explicit EntityRefConverter(Ptr<IReference> reference);

    Value Read(JSON::Translator& translator, const TypeInfo& type) override;
    void Write(JSON::Writer& writer, TypedPtr value, const TypeInfo* declaredType) override;

private:
    Ptr<IReference> reference_;
};

/// The absent id is null. Reading accepts any text.
class EntityRefIdConverter final : public Converter {
public:
    EntityRefIdConverter();

    Value Read(JSON::Translator& translator, const TypeInfo& type) override;
    void Write(JSON::Writer& writer, TypedPtr value, const TypeInfo* declaredType) override;
};

}  // namespace Tav::Kel
