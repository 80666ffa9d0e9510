// What the member lists of the records are written with. A list drives the XML loader and the binary form
// alike; the binary form sorts the members by name, so their order in the list is free.
#pragma once

#include <string>

#include "reference/entity_ref.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

/// Starts the member list of a record class.
template <class Record, class Base = EntityRef>
ClassBuilder<Record> RecordClass(TypeRegistry& types, const char* name) {
    return types.Class<Record, Base>(std::string(ReferenceConsts::CLASS_PREFIX) + name);
}

// One for each record header.
void RegisterAbilityRecords(TypeRegistry& types);
void RegisterNamedAbilityRecords(TypeRegistry& types);
void RegisterCardRecords(TypeRegistry& types);
void RegisterEffectModifierRecords(TypeRegistry& types);
void RegisterEffectRecords(TypeRegistry& types);
void RegisterHudConfigRecords(TypeRegistry& types);
void RegisterMissionRecords(TypeRegistry& types);
void RegisterParticipantRecords(TypeRegistry& types);
void RegisterPetRecords(TypeRegistry& types);
void RegisterProjectileMoverRecords(TypeRegistry& types);
void RegisterSupplyRecords(TypeRegistry& types);
void RegisterVehicleRecords(TypeRegistry& types);
void RegisterChestRecords(TypeRegistry& types);
void RegisterConfigRecords(TypeRegistry& types);
void RegisterCurrencyRecords(TypeRegistry& types);
void RegisterDailyDealRecords(TypeRegistry& types);
void RegisterDailyQuestRecords(TypeRegistry& types);
void RegisterDropRecords(TypeRegistry& types);
void RegisterMatchmakingRecords(TypeRegistry& types);
void RegisterProgressionRecords(TypeRegistry& types);
void RegisterStoreRecords(TypeRegistry& types);
void RegisterTeamRecords(TypeRegistry& types);
void RegisterTutorialRecords(TypeRegistry& types);

}  // namespace Tav::Kel
