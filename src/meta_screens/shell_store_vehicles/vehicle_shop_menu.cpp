/*
 * Supplies a list of all vehicles in the reference data and lets the player equip one. The menu
 * model builds the entries through a factory each time the tab value is published, and disposes
 * those it drops. An entry takes its texts and icons once from the vehicle's record, while its
 * equip, locked and arrow flags are streams over the current meta model, so they change without a
 * rebuild. Equipping runs the other way, from the entry into the meta model.
 */
#include "meta_screens/shell_store_vehicles/vehicle_shop_menu.h"

#include "content/combat/vehicles.h"
#include "content/meta/config.h"
#include "content/meta/tutorial.h"
#include "meta_screens/missions_progression/meta_tutorial.h"
#include "meta_screens/missions_progression/tutorial_tables.h"
#include "meta_screens/shell_store_vehicles/tooltips.h"
#include "reference/reference.h"
#include "rules/meta_models/inventory_models.h"
#include "rules/meta_models/tutorial_model.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"

namespace Tav::Kel {

// Members initialise in order of declaration, so typeRef has gone through Require for type before
// scooterTypeIcon reads it directly. Keep type declared ahead of scooterTypeIcon.
VehicleShopItemViewModel::VehicleShopItemViewModel(const VehicleRef* vehicleRef,
                                                   const ILocalization& localization,
                                                   const MetaProperty& meta,
                                                   const Ptr<ITooltipManager>& tooltips,
                                                   const IMetaTutorialModel& tutorial)
    : icon(vehicleRef->icon),
      name(localization.GetString(vehicleRef->locName)),
      ratingText(Format(localization.GetString("LID_VEHICLES_RATING"), vehicleRef->unlockRating)),
      type(localization.GetString(Require(vehicleRef->typeRef).lidName)),
      scooterTypeBg(Require(vehicleRef->rarityRef).frameIcon),
      scooterTypeIcon(vehicleRef->typeRef->icon),
      activeComingSoon(vehicleRef->comingsoon),
      activeLockedByRating(vehicleRef->unlockRating > 0),
      vehicle_(vehicleRef),
      meta_(meta) {
    // A rating requirement wins over a level: with unlockRating 300 and unlockLvl 5 the text names
    // 300, and with a rating of 0 it names level 5.
    lockedText =
        activeLockedByRating
            ? Format(localization.GetString("LID_VEHICLE_UNLOCKED_AT_RATING"), vehicleRef->unlockRating)
            : Format(localization.GetString("LID_VEHICLE_UNLOCKED_AT_LVL"), vehicleRef->unlockLvl);

    enum class State { ComingSoon, Locked, Equippable, Equipped };
    // One state feeds the three flags below, so no two of them hold together. The order of the
    // checks matters: a coming-soon vehicle leaves all three false, and a selected vehicle that is
    // not unlocked counts as locked.
    const auto state = meta.Select([vehicleRef](const Ptr<IMetaModel>& model) {
        if (vehicleRef->comingsoon) return State::ComingSoon;
        if (!model->vehicles().IsVehicleUnlocked(vehicleRef)) return State::Locked;
        return model->vehicles().GetSelectedVehicle() == vehicleRef ? State::Equipped : State::Equippable;
    });
    activeEquip = state.Select([](State current) { return current == State::Equippable; });
    activeEquiped = state.Select([](State current) { return current == State::Equipped; });
    activeLocked = state.Select([](State current) { return current == State::Locked; });

    tooltip = ConnectTooltip(tooltips, Tooltips::VehicleShopScooter(vehicleRef), shopTooltipInfo, *this);
    // Depends on both sources, so the arrow follows the tutorial flow being switched as well as a
    // change of meta model.
    showSelectArrow = tutorial.showSelectScooterFlow.CombineLatest(
        meta, [vehicleRef](bool isFlowOn, const Ptr<IMetaModel>& model) {
            return isFlowOn && model->tutorial().configRef->selectScooterRef == vehicleRef;
        });
}

// Reads the model at the time of the call, since the property may have moved on since
// construction. The selection goes first: if it throws, the tutorial is not told and no sound is
// requested.
void VehicleShopItemViewModel::onEquip() {
    const Ptr<IMetaModel> meta = meta_.Value();
    meta->vehicles().SelectVehicle(vehicle_);
    meta->tutorial().OnScooterSelected(vehicle_);
    // Forced because this entry sets the same id each time: after equipping A, then B, then A
    // again, a plain set of an equal value would not notify.
    soundOnEquip.SetValueAndForceNotify(vehicle_->equipSoundId);
}

VehicleShopMenuViewModel::VehicleShopMenuViewModel(const MetaProperty& /*meta*/, Ptr<IReference> reference,
                                                   VehicleShopItemViewModelFactory itemFactory,
                                                   const Ptr<IMetaTutorialModel>& tutorial,
                                                   const Ptr<IMetaTutorialController>& tutorialController)
    : activeLight(activeTab.Select([](TabActive tab) { return tab == TabActive::Light; })),
      activeMedium(activeTab.Select([](TabActive tab) { return tab == TabActive::Medium; })),
      activeHeavy(activeTab.Select([](TabActive tab) { return tab == TabActive::Heavy; })) {
    // The menu owns its entries, so their subscriptions must end with it, not only when the tab
    // changes.
    Add([this] { ClearItems(); });
    activeTab.Subscribe(*this, [this, reference, itemFactory] {
        // Sorts a local copy. The sort is stable, so vehicles with equal order values keep the
        // sequence in which the reference returned them.
        std::vector<const VehicleRef*> vehicles = reference->GetAll<VehicleRef>();
        std::ranges::stable_sort(vehicles, {}, &VehicleRef::order);
        ClearItems();
        for (const VehicleRef* vehicle : vehicles) items.Add(itemFactory(vehicle));
    });

    // Driven by the same flow flag as the entries' arrows, and tied to the lifetime of this view
    // model.
    AddTo(tutorialController->When(tutorial->showSelectScooterFlow), *this)
        ->ShowMessage(TutorialMessageContext::SelectScooterFlow_Select)
        .LogEventOnce(TutorialEvents::SelectScooterFlow_SelectShown)
        .LockScreen();
}

// The copy keeps the entries alive past Clear, so the list is already empty when they are disposed
// and its observers do not meet a disposed entry in it.
void VehicleShopMenuViewModel::ClearItems() {
    const std::vector<Ptr<VehicleShopItemViewModel>> dropped = items.items();
    items.Clear();
    for (const auto& item : dropped) item->Dispose();
}

void RegisterVehicleShopMenu(TypeRegistry& types) {
    // No click handler sets None; under it all three tab flags would be false.
    types.Enum<TabActive>("TabActive", {{"None", TabActive::None},
                                        {"Light", TabActive::Light},
                                        {"Medium", TabActive::Medium},
                                        {"Heavy", TabActive::Heavy}});
    // The strings are separate from the C++ identifiers: renaming a member leaves its registered
    // name as it was unless the string is changed too.
    types.Class<VehicleShopItemViewModel>("VehicleShopItemViewModel")
        .Member<&VehicleShopItemViewModel::icon>("icon")
        .Member<&VehicleShopItemViewModel::name>("name")
        .Member<&VehicleShopItemViewModel::lockedText>("lockedText")
        .Member<&VehicleShopItemViewModel::ratingText>("ratingText")
        .Member<&VehicleShopItemViewModel::type>("type")
        .Member<&VehicleShopItemViewModel::scooterTypeBg>("scooterTypeBg")
        .Member<&VehicleShopItemViewModel::scooterTypeIcon>("scooterTypeIcon")
        .Member<&VehicleShopItemViewModel::activeEquip>("activeEquip")
        .Member<&VehicleShopItemViewModel::activeEquiped>("activeEquiped")
        .Member<&VehicleShopItemViewModel::activeLocked>("activeLocked")
        .Member<&VehicleShopItemViewModel::activeComingSoon>("activeComingSoon")
        .Member<&VehicleShopItemViewModel::activeBuy>("activeBuy")
        .Member<&VehicleShopItemViewModel::activeLockedByRating>("activeLockedByRating")
        .Member<&VehicleShopItemViewModel::tooltip>("tooltip")
        .Member<&VehicleShopItemViewModel::shopTooltipInfo>("shopTooltipInfo")
        .Member<&VehicleShopItemViewModel::soundOnEquip>("soundOnEquip")
        .Member<&VehicleShopItemViewModel::showSelectArrow>("showSelectArrow")
        .Method<&VehicleShopItemViewModel::onEquip>("onEquip")
        .Method<&VehicleShopItemViewModel::onBuy>("onBuy");
    types.Class<VehicleShopMenuViewModel>("VehicleShopMenuViewModel")
        .Member<&VehicleShopMenuViewModel::items>("items")
        .Member<&VehicleShopMenuViewModel::activeTab>("activeTab")
        .Member<&VehicleShopMenuViewModel::activeLight>("activeLight")
        .Member<&VehicleShopMenuViewModel::activeMedium>("activeMedium")
        .Member<&VehicleShopMenuViewModel::activeHeavy>("activeHeavy")
        .Method<&VehicleShopMenuViewModel::OnClickLight>("OnClickLight")
        .Method<&VehicleShopMenuViewModel::OnClickMedium>("OnClickMedium")
        .Method<&VehicleShopMenuViewModel::OnClickHeavy>("OnClickHeavy");
}

}  // namespace Tav::Kel
