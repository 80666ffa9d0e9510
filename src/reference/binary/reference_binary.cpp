/*
 * Converts a Reference to and from its binary form through a ReferenceContainer, a root object
 * whose dictionary links each id to its record. Writing starts at that root and follows the links;
 * reading gets the container back and turns its links into owning pointers.
 */
#include "reference/binary/serializer.h"
#include "reference/reference.h"
#include "reference/registration.h"

namespace Tav {
namespace {

// Sizes to reserve in advance, not limits: a larger reference still serializes.
constexpr int32_t ExpectedObjectCount = 10'000;
constexpr int32_t ExpectedDataSize = 1'048'576;

}  // namespace

Ptr<Reference> Reference::CreateFromData(const SerializedData& data) {
    const auto container = Serialization::Deserializer::Deserialize<ReferenceContainer>(data);
    EntityDictionary entities;
    for (const auto& [id, record] : Require(container->data)) {
        // Each entry owns the whole graph: a record may link to one that the dictionary does not list.
        entities[id] = Ptr<EntityRef>(container, const_cast<EntityRef*>(record));
    }
    return CreateFromDictionary(std::move(entities));
}

Ptr<Reference> Reference::CreateFromStream(Stream& stream) {
    return CreateFromData(SerializedData::ReadFrom(stream));
}

SerializedData Reference::Serialize() const {
    ReferenceContainer container;
    // Created even when there are no records, so that an empty reference is written with count 0
    // and not as a missing dictionary.
    auto& links = container.data.emplace();
    for (const auto& [id, record] : entities_) links[id] = record.get();
    return Serialization::Serializer::Serialize(TypedPtrTo(container), ExpectedObjectCount, ExpectedDataSize);
}

void Reference::Serialize(Stream& serializeTo) const {
    Serialize().WriteTo(serializeTo);
}

}  // namespace Tav
