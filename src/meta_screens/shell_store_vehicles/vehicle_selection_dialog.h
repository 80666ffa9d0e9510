// A carousel of the vehicles that a player can get, to select or buy the one on show. A text that the string
// table lacks throws.
#pragma once

#include "meta_screens/shell_store_vehicles/currency_bar.h"
#include "meta_screens/shell_store_vehicles/item_view_model.h"
#include "meta_screens/shell_store_vehicles/rider_view_model.h"
#include "meta_screens/shell_store_vehicles/tutorial_back_arrow.h"

namespace Tav::Kel {

enum class VehicleDialogState { Select, Selected, UnlockAtStage, WinMorePvpMatches, ReachLevel, Purchase };

/// Closing it shows the main menu anew.
class VehicleSelectionDialogViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    /// `showMainMenu` may be empty.
    VehicleSelectionDialogViewModel(const MetaProperty& meta, const Ptr<IModelUICollection>& models,
                                    Ptr<ILocalization> localization, ShowMainMenu showMainMenu,
                                    const Ptr<IItemViewModelFactory>& itemFactory,
                                    ShowBuyCurrency showBuyCurrency, ShowBuySoftCurrency showBuySoftCurrency,
                                    ShowLocalizedTextHint showHint,
                                    const CurrencyBarViewModelFactory& currencyBarFactory,
                                    const TutorialBackArrow& backArrow);

    ReactiveCommand<> perkInfo;  ///< Shows or hides the perk's panel.
    ReactiveCommand<> select;
    ReactiveCommand<> next;
    ReactiveCommand<> prev;
    /// Only for a locked vehicle that buying unlocks. Leads to a shop when the money is short.
    ReactiveCommand<> buy;

    // Of the vehicle on show.
    Observable<Ptr<RiderViewModel>> tankView;
    Observable<std::string> title;
    Observable<std::string> perkTitle;
    Observable<std::string> perkDescription;
    Observable<std::string> perkImage;
    Observable<bool> perkVisible;
    Observable<std::string> damage;
    Observable<std::string> health;
    Observable<std::string> selectText;
    Observable<int> vehicleStatus;  ///< A VehicleDialogState.
    ItemList price;

    Observable<std::string> currencySoft;
    Observable<bool> backArrowEnabled;
    Ptr<ICurrencyBarViewModel> currencyBar;

private:
    struct Status {
        VehicleDialogState state;
        std::string text;
    };

    VehiclesMetaModel& garage() const { return meta_.Value()->vehicles(); }
    const VehicleRef* VehicleOnShow() const;
    int StartingIndex() const;
    bool CanPay(const VehicleRef& vehicle) const;
    Status StatusOf(const VehicleRef* vehicle) const;
    void SetUpCommands(const Observable<const VehicleRef*>& shown);
    void SetUpTexts(const Observable<const VehicleRef*>& shown);
    void SetUpCurrencyBar(const Observable<const VehicleRef*>& shown);
    void Buy();

    MetaProperty meta_;
    Ptr<ILocalization> localization_;
    ShowBuyCurrency showBuyCurrency_;
    ShowBuySoftCurrency showBuySoftCurrency_;
    ShowLocalizedTextHint showHint_;
    std::vector<const VehicleRef*> vehicles_;
    ReactiveProperty<int> index_;
    ReactiveProperty<bool> isPerkPanelOpen_{true};
};

void RegisterVehicleSelectionDialog(TypeRegistry& types);

}  // namespace Tav::Kel
