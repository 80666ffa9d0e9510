// The home tab of the main menu: the player's level, the selected vehicle's figures, the currencies, and the
// way to every other screen.
#pragma once

#include "meta_screens/shell_store_vehicles/currency_bar.h"

namespace Tav {
class GameAnalytics;
class ILocalization;
}  // namespace Tav

namespace Tav::Kel {

class AfkRewardHomeButton;
class GameModeButton;
class IMetaTutorialController;
class IMetaTutorialModel;
class NotificationsViewModel;
class NotifyBadgeViewModel;

// Everything in it is set by the constructor. The streams are for display, and the commands are
// executed from outside and answered by the subscriptions made there.
class HomeScreenViewModel final : public WithCompositeDisposable {
public:
    /// It owns the two buttons.
    HomeScreenViewModel(const MetaProperty& meta, const Ptr<ILocalization>& localization,
                        ShowVehicleSelectionDialog showVehicleSelection, ShowPerksDialog showPerks,
                        const Ptr<NotificationsViewModel>& notifications, ShowPetShop showPets,
                        ShowBattleScreen showBattleScreen, const Ptr<IMetaTutorialModel>& tutorial,
                        const Ptr<IMetaTutorialController>& tutorialController,
                        const Ptr<GameAnalytics>& analytics,
                        const CurrencyBarViewModelFactory& currencyBarFactory, const Ptr<PlayRules>& rules,
                        const Ptr<AfkRewardHomeButton>& afk, const Ptr<GameModeButton>& premium);

    Observable<std::string> experienceText;
    Observable<std::string> levelText;
    Observable<float> experienceValue;  ///< From 0 to 1 within the level.
    Observable<VFXParticleEvt> emitVfxExp;
    Observable<std::string> healthText;
    // The normal figure, rounded up and without the booster's share.
    Observable<int> damage;
    Observable<std::string> bonusDamage;  ///< "+5" while the booster is on, else empty.
    // A single value that does not change while the screen lives.
    Observable<int> pvpUnlockedAtLevel;

    ReactiveCommand<> onVehicleSelection;
    ReactiveCommand<> onPerks;
    ReactiveCommand<> showPetShop;
    // Opens the battle screen, and its presses are also passed to the tutorial logging.
    ReactiveCommand<> showGameplayModes;
    Observable<bool> battleArrowEnabled;

    // Both badges belong to the notifications view model, so this screen does not dispose them.
    Ptr<NotifyBadgeViewModel> vehiclesBadge;
    Ptr<NotifyBadgeViewModel> droneBadge;
    // Wrapped as a stream of one value, though the button stays the same for the screen's life.
    Observable<Ptr<AfkRewardHomeButton>> afkButton;
    Observable<Ptr<GameModeButton>> premiumButton;
    Ptr<ICurrencyBarViewModel> currencyBar;

    // These getters forward to the currency bar, so the bar and its four currencies must exist
    // when they are called. The bar is created in the constructor's initializer list.
    Observable<VFXParticleEvt> emitSc() const { return currencyBar->sc->emitVfx; }
    Observable<VFXParticleEvt> emitHc() const { return currencyBar->hc->emitVfx; }
    Observable<VFXParticleEvt> emitScrap() const { return currencyBar->scrap->emitVfx; }
    Observable<VFXParticleEvt> emitEnergy() const { return currencyBar->energy->emitVfx; }

private:
    // Called once, from the constructor. Inside it damage has to be assigned before bonusDamage,
    // which is derived from it.
    void SetUpFigures(const MetaProperty& meta, const Ptr<ILocalization>& localization);
};

// A type of its own, so it can't be mixed up with another delegate of the same signature.
struct HomeScreenViewModelFactory : Delegate<Ptr<HomeScreenViewModel>()> {
    using Delegate::Delegate;
};

void RegisterHomeScreen(TypeRegistry& types);

}  // namespace Tav::Kel
