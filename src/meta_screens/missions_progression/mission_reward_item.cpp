/*
 * Builds one reward line from a vehicle, a supply, a counted item or a number of stars, and
 * registers its fields by name for binding. Each constructor sets only the fields its reward needs
 * and leaves the rest at the class defaults: vehicles and supplies get an icon and a header, a
 * currency gets an icon and its amount.
 */
#include "meta_screens/missions_progression/mission_reward_item.h"

#include "content/combat/supplies.h"
#include "content/combat/vehicles.h"
#include "content/meta/config.h"
#include "content/meta/currencies.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

MissionRewardItemViewModel::MissionRewardItemViewModel(const VehicleRef* vehicle)
    : icon(Require(vehicle).icon), header(LID_REWARD_ITEM_TANK) {}

MissionRewardItemViewModel::MissionRewardItemViewModel(const SupplyRef* supply)
    : icon(Require(supply).icon), header(LID_REWARD_ITEM_PERK) {}

MissionRewardItemViewModel::MissionRewardItemViewModel(const EntityRef* item, int64_t count) {
    if (const auto* currency = As<CurrencyRef>(item)) {
        icon = currency->icon;
        text = ToText(count);
    }
}

// Stars are a count of the currency that the initial config names as currencyStar, so they take
// the currency path above.
MissionRewardItemViewModel::MissionRewardItemViewModel(const IMetaModel& meta, int stars)
    : MissionRewardItemViewModel(&Require(meta.initialRef()->currencyStar), stars) {}

void RegisterMissionRewardItem(TypeRegistry& types) {
    types.Class<MissionRewardItemViewModel>("MissionRewardItemViewModel")
        .Member<&MissionRewardItemViewModel::icon>("icon")
        .Member<&MissionRewardItemViewModel::header>("header")
        .Member<&MissionRewardItemViewModel::description>("description")
        .Member<&MissionRewardItemViewModel::text>("text");
}

}  // namespace Tav::Kel
