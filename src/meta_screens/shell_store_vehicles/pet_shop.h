// A carousel of all pets, to buy one and take it into the matches.
#pragma once

#include "meta_screens/shell_store_vehicles/currency_bar.h"
#include "meta_screens/shell_store_vehicles/item_view_model.h"
#include "meta_screens/shell_store_vehicles/rider_view_model.h"
#include "meta_screens/shell_store_vehicles/tutorial_back_arrow.h"

namespace Tav::Kel {

/// One page. Its figures are scaled to the selected vehicle, and cut to two decimals.
class PetViewModel final : public WithCompositeDisposable {
public:
    PetViewModel(const MetaProperty& meta, const PetRef* pet, const Ptr<IItemViewModelFactory>& itemFactory,
                 ShowCantPayPetPrice showCantPay, const ILocalization& localization);

    const PetRef* petRef;
    std::string id;
    LocalizedStringId name;
    LocalizedStringId description;

    ReactiveCommand<> buy;     ///< Selects the pet too.
    ReactiveCommand<> select;  ///< Throws unless the pet is owned.
    Observable<bool> isOwned;
    Observable<bool> isSelected;
    ItemList price;

    bool hasPerk = false;
    std::string perkIcon;
    std::string perkName;
    std::string perkInfo;
    std::string passiveEffectInfo;

    bool displayStats = false;  ///< The page shows the figures rather than the perk.
    Observable<float> damage;
    Observable<float> attackSpeed;
    Observable<float> dps;
};

struct PetViewModelFactory : Delegate<Ptr<PetViewModel>(const PetRef*)> {
    using Delegate::Delegate;
};

/// Opens on the last pet that can be bought, else on the selected one, else on the first.
class PetShopViewModel final : public WithCompositeDisposable {
public:
    PetShopViewModel(const MetaProperty& meta, PetViewModelFactory petFactory,
                     const Ptr<IModelUICollection>& models);

    DisposableSelectionCollectionModel<Ptr<PetViewModel>> pets;
    ReadOnlyReactiveProperty<Ptr<PetViewModel>> selectedPet;  ///< The page on show.
    ReadOnlyReactiveProperty<Ptr<RiderViewModel>> selectedPetView;
    ReactiveCommand<> next;
    ReactiveCommand<> prev;

private:
    int StartingPage(const PetsModel& model) const;
    ReactiveCommand<> TurnPageBy(int step);
};

struct PetShopViewModelFactory : Delegate<Ptr<PetShopViewModel>()> {
    using Delegate::Delegate;
};

class PetShopDialogViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    PetShopDialogViewModel(const PetShopViewModelFactory& petShopFactory,
                           const CurrencyBarViewModelFactory& currencyBarFactory,
                           const TutorialBackArrow& backArrow);

    Ptr<ICurrencyBarViewModel> currencyBar;
    Ptr<PetShopViewModel> petShop;
    Observable<bool> backArrowEnabled;
};

class CantPayPetPriceDialog final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    explicit CantPayPetPriceDialog(std::function<void()> onSubmit);

    ReactiveCommand<> submit;  ///< Runs the action, then closes the dialog.
};

void RegisterPetShop(TypeRegistry& types);

}  // namespace Tav::Kel
