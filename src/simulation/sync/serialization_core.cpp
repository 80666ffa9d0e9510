/*
 * Starting from a few root types, the constructor walks the reflected members and collects each
 * class that can be created, together with the members that are written for it. AddStateType and
 * AddUsedType call each other during this walk, and both note a type before descending, which ends
 * cycles. The walk has to finish before the sort, and the sort before the numbering, because an id
 * is a position in the sorted list.
 */
#include "simulation/sync/serialization_core.h"

#include <algorithm>

#include "runtime/base/ordered_map.h"
#include "runtime/base/text.h"
#include "runtime/reflection/type_registry.h"
#include "simulation/simulation_types.h"
#include "simulation/sync/network_states.h"
#include "simulation/sync/sync_commands.h"
#include "simulation/world/world_state.h"

namespace Tav::Kel {

SerializationCore::SerializationCore(const std::vector<const TypeInfo*>& roots) {
    for (const TypeInfo* root : roots) {
        AddStateType(*root);
    }
    // Sorting by name makes the ids independent of the order of roots and registrations.
    std::ranges::sort(stateTypes_, {}, &TypeInfo::fullName);

    std::string layouts;
    for (size_t id = 0; id < stateTypes_.size(); ++id) {
        typeIds_[stateTypes_[id]] = static_cast<uint16_t>(id);
        layouts += DescribeLayout(*stateTypes_[id]);
    }
    versionCode_ = static_cast<uint32_t>(HashText(layouts));
}

const SerializationCore& SerializationCore::Init() {
    static const SerializationCore core = [] {
        // AddStateType sees registered types only, so registration has to come before the
        // constructor runs.
        RegisterSimulationTypes(TypeRegistry::Global());
        return SerializationCore({&TypeOf<WorldState>(), &TypeOf<RaceStandings>(),
                                  &TypeOf<WorldPartialState>(), &TypeOf<CommandsState>(),
                                  &TypeOf<SyncCMD>()});
    }();
    return core;
}

std::optional<uint16_t> SerializationCore::FindTypeId(const TypeInfo& type) const {
    const uint16_t* id = FindValue(typeIds_, &type);
    return id ? std::optional(*id) : std::nullopt;
}

const TypeInfo& SerializationCore::GetType(uint16_t typeId) const {
    return *At(stateTypes_, typeId);
}

const SerializationCore::Members& SerializationCore::GetMembers(const TypeInfo& type) const {
    return ValueAt(members_, &type);
}

void SerializationCore::AddStateType(const TypeInfo& base) {
    for (const TypeInfo* type : TypeRegistry::Global().types()) {
        // A base that cannot be created gets no id itself, but its subclasses still do.
        if (type->IsA(base) && type->CanCreate() && std::ranges::count(stateTypes_, type) == 0) {
            stateTypes_.push_back(type);
            AddUsedType(*type);
        }
    }
}

// A pointer leads to a type with records of its own, a class in place needs only a member list,
// and a link adds nothing because just a number is written for it.
void SerializationCore::AddUsedType(const TypeInfo& type) {
    if (type.kind == TypeKind::Pointer) {
        AddStateType(*type.element);
    } else if (type.kind == TypeKind::Class && !members_.contains(&type)) {
        Members members = type.AllMembers();
        // Writer and reader both use this filtered list, so a member dropped here is skipped on
        // both sides.
        std::erase_if(members,
                      [](const MemberInfo* member) { return !member->CanWrite() || !member->inSync; });
        members_[&type] = members;
        for (const MemberInfo* member : members) {
            AddUsedType(*member->type);
        }
    } else if (type.kind != TypeKind::Link) {
        if (type.key) AddUsedType(*type.key);
        if (type.element) AddUsedType(*type.element);
    }
}

// Pointers and links add only their kind, so a cycle of pointers ends here; the class pointed to
// is described by its own entry in the table.
std::string SerializationCore::DescribeLayout(const TypeInfo& type) const {
    std::string layout = std::to_string(static_cast<int>(type.kind)) + "(";
    if (type.kind == TypeKind::Class) {
        layout += type.fullName;
        for (const MemberInfo* member : GetMembers(type)) {
            layout += " " + member->name + ":" + DescribeLayout(*member->type);
        }
    } else if (type.kind == TypeKind::Enum) {
        layout += std::to_string(type.size);
    } else if (type.kind != TypeKind::Pointer && type.kind != TypeKind::Link) {
        if (type.key) layout += DescribeLayout(*type.key);
        if (type.element) layout += DescribeLayout(*type.element);
    }
    return layout + ")";
}

}  // namespace Tav::Kel
