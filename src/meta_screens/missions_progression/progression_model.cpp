/*
 * Turns supply and vehicle records into one common form and ties each to the campaign mission that
 * unlocks it. The model builds its items once from the reference data, while each item keeps the
 * meta model and asks it for progress on every call.
 */
#include "meta_screens/missions_progression/progression_model.h"

#include "content/combat/supplies.h"
#include "content/combat/vehicles.h"
#include "reference/reference.h"
#include "rules/meta_models/missions_meta_model.h"
#include "runtime/base/format.h"

namespace Tav::Kel {

UnlockableInfo::UnlockableInfo(const EntityRef* entityRef) : entityRef(entityRef) {
    if (const auto* supply = As<SupplyRef>(entityRef)) {
        icon = supply->icon;
        name = supply->lidName;
        description = supply->lidDescription;
        categoryName = "Supply Drop";
        unlockMission = supply->unlockMission;
    } else if (const auto* vehicle = As<VehicleRef>(entityRef)) {
        icon = vehicle->icon;
        name = vehicle->locName;
        description = vehicle->locDesc;
        categoryName = "Tank";
        unlockMission = vehicle->unlockMission;
    } else {
        // The message allows for a null reference by printing an empty id.
        throw ArgumentOutOfRangeException(
            Format("Couldn't resolve {0}", entityRef ? entityRef->id.id() : ""));
    }
}

ProgressionItem::ProgressionItem(Ptr<IMetaModel> meta, const EntityRef* entityRef, int unlockMission,
                                 int order)
    : UnlockableInfo(entityRef), order(order), meta_(std::move(meta)) {
    // The base has already read the record's own mission; for a supply the argument replaces it.
    // The parameter hides the field, hence `this->`.
    if (!As<VehicleRef>(entityRef)) this->unlockMission = unlockMission;
}

bool ProgressionItem::isUnlocked() const {
    // Completing the mission itself is enough: with an `unlockMission` of 5, a last completed
    // index of 5 unlocks and 4 does not.
    return meta_->missions().GetLastCompletedMissionIndex(MissionType::Campaign) >= unlockMission;
}

ProgressionModel::ProgressionModel(const Ptr<IMetaModel>& meta) {
    for (const SupplyRef* supply : meta->reference()->GetAll<SupplyRef>()) {
        if (supply->order >= 0)
            items.push_back(Make<Item>(meta, supply, supply->unlockMission, supply->order));
    }
}

}  // namespace Tav::Kel
