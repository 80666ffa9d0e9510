// The root of the main menu. It owns the open tab and the previews of the selected vehicle and pet, and asks
// before the back key quits the game, once no dialog and no tooltip is left for the key to close.
#pragma once

#include "binding/tooltips/tooltip_service.h"
#include "meta_screens/shell_store_vehicles/home_screen.h"
#include "meta_screens/shell_store_vehicles/meta_navigator.h"
#include "meta_screens/shell_store_vehicles/rider_view_model.h"
#include "meta_screens/shell_store_vehicles/vehicle_shop_menu.h"
#include "shell/screens/dialog_contracts.h"

namespace Tav::Kel {

class ILocalNotificationDeepLink;
class IProgressionViewModel;
struct IdIapNotification;
struct ProgressionViewModelFactory;

/// The records that each purchase brings, one for each entry of its reward. A purchase of a product that no
/// record carries brings nothing; a reward entry that names no record throws.
Observable<const EntityRef*> RewardsOfPurchases(const Observable<IdIapNotification>& purchases,
                                                const Ptr<IMetaModel>& meta);

/// The bar's list of what the campaign unlocks, shown as a dialog, so that the back key closes it as it
/// closes every other. The list belongs to the bar, which keeps it, and its selection, from one showing to
/// the next.
class UnlocksPageViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    explicit UnlocksPageViewModel(Ptr<IProgressionViewModel> progression);

    Ptr<IProgressionViewModel> progression;
};

class MainMenuBottomBarViewModel final : public WithCompositeDisposable {
public:
    MainMenuBottomBarViewModel(
        VehicleShopMenuViewModelFactory vehiclesFactory, const Ptr<IMetaTutorialModel>& tutorial,
        const Ptr<IMetaTutorialController>& tutorialController, const Ptr<IMetaEvents>& events,
        const Ptr<IMetaNavigator>& navigator, Ptr<IMetaModel> meta,
        const Ptr<NotificationsViewModel>& notifications, RiderViewModelFactory riderFactory,
        const Ptr<ILocalNotificationDeepLink>& deepLink,
        const ProgressionViewModelFactory& progressionFactory, ShowGameSettingsViewModel showSettings,
        HomeScreenViewModelFactory homeFactory, const Ptr<IModelUICollection>& models,
        const Ptr<IRootViewModel>& root, ShowGenericDialogViewModel showGenericDialog,
        const Ptr<ITooltipManager>& tooltips, const std::function<Disposable()>& suspendHandlerFactory);

    ReactiveProperty<MainMenuTab> tabActive{MainMenuTab::Home};
    Observable<int> animTab;  ///< `tabActive` as a number.
    ReactiveProperty<Disposable> tabViewModel;
    ReactiveProperty<Ptr<RiderViewModel>> riderViewModel;   ///< Null outside the home tab.
    ReactiveProperty<Ptr<RiderViewModel>> selectedPetView;  ///< Built anew on every change of the meta game.
    Ptr<IProgressionViewModel> progression;

    ReactiveCommand<> onHomeClick;
    ReactiveCommand<> onVehiclesClick;
    ReactiveCommand<> onSettingsClick;
    ReactiveCommand<> onUnlocksClick;  ///< Shows `progression`. Disabled while it is shown.

    Observable<bool> showRaceArrow;
    Observable<bool> showVehiclesArrow;
    Observable<VFXParticleEvt> rewardCards;  ///< One for each card that a purchase brings.

    // Null where the badge set has none.
    Ptr<NotifyBadgeViewModel> homeBadge;
    Ptr<NotifyBadgeViewModel> cardsBadge;
    Ptr<NotifyBadgeViewModel> shopBadge;
    Ptr<NotifyBadgeViewModel> vehiclesBadge;
    Ptr<NotifyBadgeViewModel> teamsBadge;

private:
    void ConfirmQuitOnBackKey(const Ptr<IRootViewModel>& root, ShowGenericDialogViewModel showGenericDialog,
                              const Ptr<ITooltipManager>& tooltips);
    void OfferUnlocks(const Ptr<IRootViewModel>& root);
    Task<> ShowUnlocks(Ptr<IRootViewModel> root, CancellationToken token);
    void FollowTabRequests(const IMetaNavigator& navigator, const Ptr<NotificationsViewModel>& notifications);
    void KeepPreviews(const IMetaEvents& events, RiderViewModelFactory riderFactory,
                      const Ptr<IModelUICollection>& models);

    Ptr<IMetaModel> meta_;
    ReactiveProperty<bool> showsUnlocks_;
};

void RegisterMainMenuBottomBar(TypeRegistry& types);

}  // namespace Tav::Kel
