/*
 * Holds two process-wide settings: the schema version and the numbering of record classes.
 * Register writes each class into both directions of the table, so that TypeById and FindTypeId
 * agree. Nothing here takes a lock, so registration must be finished before other threads read.
 */
#include "reference/registration.h"

#include <unordered_map>

#include "runtime/base/format.h"
#include "runtime/reflection/type_info.h"

namespace Tav {
namespace {

// Empty means not set, which leaves every number, zero included, usable as a version.
std::optional<int64_t> schemaStamp;

struct ClassTable {
    std::vector<const TypeInfo*> byId;
    std::unordered_map<const TypeInfo*, int32_t> ids;
};

ClassTable& Classes() {
    static ClassTable table;
    return table;
}

}  // namespace

int64_t GeneratedCodeVersion::version() {
    ThrowIfNotSet();
    return *schemaStamp;
}

void GeneratedCodeVersion::SetVersion(int64_t version) {
    schemaStamp = version;
}

void GeneratedCodeVersion::ThrowIfNotSet() {
    if (!WasSet()) {
        throw InvalidOperationException(
            "GeneratedCodeVersion.version is not set, please call "
            "SerializationInitializer.Init() before using Reference");
    }
}

bool GeneratedCodeVersion::WasSet() {
    return schemaStamp.has_value();
}

void GeneratedCodeVersion::Unset() {
    schemaStamp.reset();
}

void Creator::Register(int32_t typeId, const TypeInfo& type) {
    if (typeId < 0) throw ArgumentOutOfRangeException("A type id cannot be negative");
    ClassTable& table = Classes();
    // Numbers may arrive in any order and leave gaps. Registering 5 first makes six slots with 0
    // to 4 null, and Count then returns 6, not 1.
    if (typeId >= Count()) table.byId.resize(typeId + 1);
    // Registering the same pair again is harmless, so set-up code may run more than once.
    if (table.byId[typeId] == &type) return;
    // Tests both directions: the number may belong to another class, or the class may already have
    // another number.
    if (table.byId[typeId] != nullptr || table.ids.contains(&type)) {
        throw ArgumentException(
            Format("Type id {0} of {1} clashes with an earlier one", typeId, type.Name()));
    }
    table.byId[typeId] = &type;
    table.ids[&type] = typeId;
}

int32_t Creator::Count() {
    return static_cast<int32_t>(Classes().byId.size());
}

const TypeInfo& Creator::TypeById(int32_t typeId) {
    // The null test catches gaps, which lie within the range but have no class.
    if (typeId < 0 || typeId >= Count() || Classes().byId[typeId] == nullptr) {
        throw ArgumentOutOfRangeException(Format("Type id {0} is not in the table", typeId));
    }
    return *Classes().byId[typeId];
}

std::optional<int32_t> Creator::FindTypeId(const TypeInfo& type) {
    const int32_t* id = FindValue(Classes().ids, &type);
    return id != nullptr ? std::optional(*id) : std::nullopt;
}

const TypeInfo* Creator::FindByName(std::string_view shortName) {
    const auto& types = Classes().byId;
    // Searches from the highest number down, so of two classes with the same short name the one
    // with the higher number is found, whatever the order of registration. Gaps are skipped.
    const auto match = std::find_if(types.rbegin(), types.rend(),
                                    [&](const TypeInfo* type) { return type && type->name == shortName; });
    return match == types.rend() ? nullptr : *match;
}

}  // namespace Tav
