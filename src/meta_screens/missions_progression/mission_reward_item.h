// One line of what a mission gives or unlocks.
#pragma once

#include "reference/entity_ref.h"
#include "rules/meta_models/meta_model.h"
#include "services/localization/localized_string_id.h"

namespace Tav::Kel {

// Carries plain values rather than observables: a constructor fills them once and nothing here
// changes them later, so a changed reward needs a new object. The constructor chosen decides which
// fields are filled.
class MissionRewardItemViewModel final : public WithCompositeDisposable {
public:
    static constexpr const char* LID_EMPTY_STRING = "LID_EMPTY_STRING";
    static constexpr const char* LID_REWARD_ITEM_TANK = "LID_REWARD_ITEM_TANK";
    static constexpr const char* LID_REWARD_ITEM_PERK = "LID_REWARD_ITEM_PERK";

    explicit MissionRewardItemViewModel(const VehicleRef* vehicle);
    explicit MissionRewardItemViewModel(const SupplyRef* supply);
    /// Blank unless the item is a currency.
    MissionRewardItemViewModel(const EntityRef* item, int64_t count);
    MissionRewardItemViewModel(const IMetaModel& meta, int stars);

    std::string icon;
    // Stays at this default for currencies and stars; their constructors do not set it.
    LocalizedStringId header = LID_EMPTY_STRING;
    LocalizedStringId description = LID_EMPTY_STRING;
    // The amount, filled for currencies and stars; empty for vehicles and supplies.
    std::string text;
};

void RegisterMissionRewardItem(TypeRegistry& types);

}  // namespace Tav::Kel
