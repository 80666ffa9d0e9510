// The dialogs that sell a currency: hard for money, soft for game currency, energy for hard or for a video.
#pragma once

#include "meta_screens/shell_store_vehicles/cva_buttons.h"
#include "meta_screens/shell_store_vehicles/store_packs.h"
#include "shell/screens/dialog_contracts.h"

namespace Tav::Kel {

class BuyCurrencyViewModel final : public WithCompositeDisposable {
public:
    BuyCurrencyViewModel(const MetaProperty& meta, const StoreHcPackItemViewModelFactory& factory);

    SelectionCollectionModel<Ptr<StoreHcPackItemViewModel>> items;
};

class BuySoftCurrencyViewModel final : public WithCompositeDisposable {
public:
    BuySoftCurrencyViewModel(const MetaProperty& meta, const StoreScPackItemViewModelFactory& factory);

    SelectionCollectionModel<Ptr<StoreScPackItemViewModel>> items;
};

class BuyEnergyViewModel final : public WithCompositeDisposable {
public:
    /// Makes its offer with `offerFactory` once, and owns it.
    BuyEnergyViewModel(const MetaProperty& meta, Ptr<PlayRules> rules,
                       const Ptr<IItemViewModelFactory>& itemFactory,
                       const std::function<Ptr<ICvaButton>()>& offerFactory, ShowBuyCurrency showBuyCurrency);

    ItemList price;
    int64_t energyCount = 0;
    /// Saves without signalling a change. Does nothing when the refill would add nothing.
    ReactiveCommand<> buy;
    Ptr<ICvaButton> cvaButton;
    /// After a purchase, and after a video whether or not it counted.
    Subject<> onCollected;
    Observable<bool> limitReached;
    Observable<std::string> timerStr;  ///< Until the next unit.

private:
    void Buy();

    Ptr<PlayRules> rules_;
    ShowBuyCurrency showBuyCurrency_;
};

struct BuyCurrencyViewModelFactory : Delegate<Ptr<BuyCurrencyViewModel>()> {
    using Delegate::Delegate;
};
struct BuySoftCurrencyViewModelFactory : Delegate<Ptr<BuySoftCurrencyViewModel>()> {
    using Delegate::Delegate;
};
struct BuyEnergyViewModelFactory : Delegate<Ptr<BuyEnergyViewModel>()> {
    using Delegate::Delegate;
};

class BuyCurrencyDialogViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    explicit BuyCurrencyDialogViewModel(const BuyCurrencyViewModelFactory& factory)
        : content(AddTo(factory(), *this)) {}

    Ptr<BuyCurrencyViewModel> content;
};

class BuySoftCurrencyDialogViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    explicit BuySoftCurrencyDialogViewModel(const BuySoftCurrencyViewModelFactory& factory)
        : content(AddTo(factory(), *this)) {}

    Ptr<BuySoftCurrencyViewModel> content;
};

/// Closes by itself once the energy is collected.
class BuyEnergyDialogViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    explicit BuyEnergyDialogViewModel(const BuyEnergyViewModelFactory& factory);

    Ptr<BuyEnergyViewModel> content;
};

void RegisterBuyDialogs(TypeRegistry& types);

}  // namespace Tav::Kel
