// The process-wide tables that say which classes the loaders may create, under which type ids, and for which
// schema. The game's SerializationInitializer::Init fills them once, before any record is loaded.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "reference/entity_ref.h"
#include "runtime/base/ordered_map.h"

namespace Tav {

/// The stamp of the record schema; a binary stream is read only under the stamp that it was written with.
namespace GeneratedCodeVersion {
/// Throws while unset.
int64_t version();
void SetVersion(int64_t version);
void ThrowIfNotSet();
bool WasSet();
/// Back to the state at process start.
void Unset();
}  // namespace GeneratedCodeVersion

/// The table of serialisable classes.
namespace Creator {
/// `type` is a default-constructible class whose name and members are in the TypeRegistry. Repeating a call
/// is harmless; giving one id to two classes, or two ids to one class, throws.
void Register(int32_t typeId, const TypeInfo& type);
/// One more than the highest type id.
int32_t Count();
/// Throws ArgumentOutOfRangeException for an id that is not in the table.
const TypeInfo& TypeById(int32_t typeId);
std::optional<int32_t> FindTypeId(const TypeInfo& type);
/// Of two classes with that short name, the one with the higher id; null when there is none.
const TypeInfo* FindByName(std::string_view shortName);
}  // namespace Creator

/// The root object of the binary form of a store.
struct ReferenceContainer {
    std::optional<OrderedMap<EntityRefId, const EntityRef*>> data;
};

}  // namespace Tav
