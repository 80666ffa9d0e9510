// Premium time, sold in whole days for hard currency. It cannot be extended while it runs, nor replaced while
// it is still to begin.
#pragma once

#include "meta_screens/shell_store_vehicles/item_view_model.h"
#include "shell/meta_delegates.h"
#include "shell/screens/dialog_contracts.h"

namespace Tav::Kel {

class PlayRules;

/// A purchase is saved without signalling a change, and leaves the dialog open.
class PremiumDialogViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    PremiumDialogViewModel(Ptr<PlayRules> rules, const Ptr<IItemViewModelFactory>& itemFactory,
                           ShowBuyCurrency showBuyCurrency);

    // Of 1, 5 and 30 days.
    ItemList price1;
    ItemList price5;
    ItemList price30;
    ReactiveCommand<> one;
    ReactiveCommand<> five;
    ReactiveCommand<> thirty;

    /// Whether premium was left on opening (running, or still to begin), or since a purchase. Nothing is
    /// offered then, since a purchase would be refused.
    ReactiveProperty<bool> premiumActive;
    ReactiveProperty<bool> premiumWasActivated;  ///< In this dialog.
    /// Once a second: whether the period bought is still to begin, since the clock reads before its start.
    Observable<bool> premiumAhead;
    /// Once a second: the time to the start of a period still to begin, else the time to its end.
    Observable<std::string> timer;

private:
    void Buy(int days, const Amounts& price);

    Ptr<PlayRules> rules_;
    ShowBuyCurrency showBuyCurrency_;
};

/// The premium button of the home screen.
class GameModeButton final : public WithCompositeDisposable {
public:
    GameModeButton(const Ptr<PlayRules>& rules, ShowPremiumDialog showPremiumDialog);

    ReactiveCommand<> showPremiumStore;
    Observable<bool> isPremiumBadgeVisible;
};

void RegisterPremium(TypeRegistry& types);

}  // namespace Tav::Kel
