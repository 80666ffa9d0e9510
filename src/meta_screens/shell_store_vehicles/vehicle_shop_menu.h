// The vehicles tab of the main menu: every vehicle of the game, to equip one. A text that the string table
// lacks throws.
#pragma once

#include "binding/lists/selection_collection.h"
#include "binding/tooltips/tooltip_service.h"
#include "foundation/di/delegate.h"
#include "rules/meta_models/meta_model.h"

namespace Tav {
class ILocalization;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class IMetaTutorialController;
class IMetaTutorialModel;

class VehicleShopItemViewModel final : public WithCompositeDisposable {
public:
    VehicleShopItemViewModel(const VehicleRef* vehicleRef, const ILocalization& localization,
                             const MetaProperty& meta, const Ptr<ITooltipManager>& tooltips,
                             const IMetaTutorialModel& tutorial);

    std::string icon;
    std::string name;
    std::string lockedText;
    std::string ratingText;
    std::string type;
    std::string scooterTypeBg;
    std::string scooterTypeIcon;

    // At most one of these four holds.
    Observable<bool> activeEquip;
    Observable<bool> activeEquiped;
    Observable<bool> activeLocked;
    bool activeComingSoon = false;

    bool activeBuy = false;
    bool activeLockedByRating = false;
    ITooltipObserver tooltip;
    ReactiveCommand<> shopTooltipInfo;
    ReactiveProperty<std::string> soundOnEquip = ReactiveProperty<std::string>::WithoutValue();
    Observable<bool> showSelectArrow;

    void onEquip();
    void onBuy() {}

private:
    const VehicleRef* vehicle_;
    MetaProperty meta_;
};

struct VehicleShopItemViewModelFactory : Delegate<Ptr<VehicleShopItemViewModel>(const VehicleRef*)> {
    using Delegate::Delegate;
};

enum class TabActive { None, Light, Medium, Heavy };

/// Changing the tab builds the list anew, but does not filter it.
class VehicleShopMenuViewModel final : public WithCompositeDisposable {
public:
    /// The entries follow `meta` themselves; the menu only lists them.
    VehicleShopMenuViewModel(const MetaProperty& meta, Ptr<IReference> reference,
                             VehicleShopItemViewModelFactory itemFactory,
                             const Ptr<IMetaTutorialModel>& tutorial,
                             const Ptr<IMetaTutorialController>& tutorialController);

    SelectionCollectionModel<Ptr<VehicleShopItemViewModel>> items;
    ReactiveProperty<TabActive> activeTab{TabActive::Medium};
    Observable<bool> activeLight;
    Observable<bool> activeMedium;
    Observable<bool> activeHeavy;

    void OnClickLight() { activeTab.SetValue(TabActive::Light); }
    void OnClickMedium() { activeTab.SetValue(TabActive::Medium); }
    void OnClickHeavy() { activeTab.SetValue(TabActive::Heavy); }

private:
    void ClearItems();
};

struct VehicleShopMenuViewModelFactory : Delegate<Ptr<VehicleShopMenuViewModel>()> {
    using Delegate::Delegate;
};

void RegisterVehicleShopMenu(TypeRegistry& types);

}  // namespace Tav::Kel
