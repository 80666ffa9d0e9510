/*
 * Gives record ids their hash, order and reflected form, and registers the base record classes by
 * name. Hash and text form see only the characters of an id, while order and the reflected null
 * test also see whether it has a text at all.
 */
#include "reference/entity_ref.h"

#include "reference/registration.h"
#include "runtime/base/text.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

const EntityRefId EntityRefId::Null("");

// The absent and the empty id share a hash; equality still tells them apart.
int32_t EntityRefId::GetHashCode() const {
    return HashText(text_);
}

int EntityRefId::CompareTo(const EntityRefId& other) const {
    // Both ids can have empty characters, so comparing text alone would return 0 for two ids that
    // operator== calls different.
    if (hasText_ != other.hasText_) return hasText_ ? 1 : -1;
    return CompareOrdinal(text_, other.text_);
}

template <>
struct Reflect<EntityRefId> {
    static void Describe(TypeInfo& type) {
        using ReflectionDetail::At;
        ReflectionDetail::DescribeClass<EntityRefId>(type);
        type.kind = TypeKind::Custom;
        type.name = "EntityRefId";
        type.fullName = "Vex.Reference.EntityRefId";
        // Narrower than EntityRefId::IsNull: the empty id is not null here.
        type.ops.isNull = [](const void* id) { return !At<EntityRefId>(id).HasText(); };
        type.ops.toText = [](const void* id) { return At<EntityRefId>(id).id(); };
        // Text cannot carry the difference between absent and empty, so empty text is read back as
        // the absent id.
        type.ops.fromText = [](void* id, std::string_view text) {
            At<EntityRefId>(id) = text.empty() ? EntityRefId() : EntityRefId(text);
        };
    }
};

template <>
const TypeInfo& TypeOf<EntityRefId>() {
    static const TypeInfo& type = ReflectionDetail::Describe<EntityRefId>();
    return type;
}

// Does nothing, so that a record without derived members needs no override.
void EntityRef::CacheReference(const IReference&) {}

void RegisterReferenceTypes(TypeRegistry& types) {
    types.Class<FreeEntityRef>("Vex.Reference.FreeEntityRef");
    types.Class<EntityRef, FreeEntityRef>("Vex.Reference.EntityRef").Member<&EntityRef::id>("id");
    types.Class<ReferenceVersionRef, EntityRef>("Vex.Reference.ReferenceVersionRef")
        .Member<&ReferenceVersionRef::version>("version");
    types.Class<ReferenceContainer>("Vex.Reference.ReferenceContainer")
        .Member<&ReferenceContainer::data>("data");
}

}  // namespace Tav
