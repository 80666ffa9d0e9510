/*
 * Registers the menus' half of the meta scope: long-lived services, view-model factories, and the
 * delegates that open screens and dialogs. RegisterMenus runs four helpers, one for each group,
 * and none of them makes a menu object itself. The delegate type is the key, so a service can open
 * a screen by asking for a type such as ShowBattleScreen, without knowing the code behind it. That
 * code is in StoreRows and MissionFlows. Many dependencies named here, such as IMetaModel,
 * MetaProperty and PlayRules, are registered by the other half of the meta scope, so this half
 * cannot be resolved alone.
 */
#include "app/menu_composition.h"

#include "binding/tooltips/tooltip_service.h"
#include "foundation/di/shared_registration.h"
#include "meta_screens/missions_progression/afk_rewards.h"
#include "meta_screens/missions_progression/battle_selection.h"
#include "meta_screens/missions_progression/debug_view_model.h"
#include "meta_screens/missions_progression/level_up.h"
#include "meta_screens/missions_progression/meta_tutorial.h"
#include "meta_screens/missions_progression/mission_flows.h"
#include "meta_screens/missions_progression/mission_stuck_dialog.h"
#include "meta_screens/missions_progression/notifications.h"
#include "meta_screens/missions_progression/progression_list.h"
#include "meta_screens/shell_store_vehicles/meta_navigator.h"
#include "meta_screens/shell_store_vehicles/rider_view_model.h"
#include "meta_screens/shell_store_vehicles/store_manager.h"
#include "meta_screens/shell_store_vehicles/store_rows.h"
#include "rules/client/local_client_prefs.h"
#include "rules/rules/play_rules.h"
#include "services/analytics/game_analytics.h"
#include "shell/screens/root_view_model.h"

namespace Tav::Kel {

namespace {

// In these calls the first type is the one that others ask for, the second is the class that is
// made, and the rest are resolved from the scope for its constructor. A constructor that gains a
// dependency needs it added to the list here.
void RegisterMenuServices(IScopeConfiguration& meta) {
    RegisterShared<IMetaTutorialModel, MetaTutorialModel, MetaProperty>(meta);
    RegisterShared<IMetaTutorialController, MetaTutorialController, IRootViewModel, GameAnalytics, PlayRules>(
        meta);
    // The class stands twice because it has no interface of its own: it is asked for by the same
    // type that is made.
    RegisterShared<PurchaseRewardHandler, PurchaseRewardHandler, IMetaModel>(meta);
    // Two of the dependencies are delegates, so the manager can put up a dialog or the blocking
    // screen without holding either view model.
    RegisterShared<StoreManager, StoreManager, IMetaModel, ShowGenericDialogViewModel,
                   ShowBlockScreenPurchasing>(meta);
    RegisterShared<IMetaNavigator, MetaNavigator, IRootViewModel, IReference>(meta);
    RegisterShared<DebugViewModel, DebugViewModel, LocalClientPersistentSettings>(meta);
    // This factory also leaves the menus: CreateMatchFactory resolves it and hands it to the match
    // with the other gameplay services.
    RegisterShared<IItemViewModelFactory>(meta, &StoreRows::CreateItemFactory);
    RegisterShared<ITooltipFactory>(meta, &StoreRows::CreateTooltipFactory);
    // Takes the factory registered just above through its interface, so the tooltips can be built
    // differently without a change to the manager.
    RegisterShared<ITooltipManager, TooltipManager, ITooltipFactory>(meta);
    RegisterShared<NotificationsViewModel, NotificationsViewModel, MetaProperty>(meta);
    // Depends on two delegates that RegisterScreens and RegisterDialogs add only later. That works
    // because the controller is made at its first use, when all the registrations are in place.
    // MissionGameplayStarter in turn depends on this controller.
    RegisterShared<IMissionStuckDialogController, MissionStuckDialogController, ShowGenericDialogViewModel,
                   ShowBattleScreen, ShowVehicleSelectionDialog, ILocalClientPrefs, MetaProperty>(meta);
}

// What is shared is the delegate, not its product: the function behind it runs at each call, with
// the scope and the caller's own arguments.
void RegisterFactories(IScopeConfiguration& meta) {
    RegisterSharedDelegate<RiderViewModelFactory>(meta, &StoreRows::CreateRider);
    RegisterSharedDelegate<StoreScPackItemViewModelFactory>(meta, &StoreRows::CreateScPack);
    RegisterSharedDelegate<StoreHcPackItemViewModelFactory>(meta, &StoreRows::CreateHcPack);
    RegisterSharedDelegate<VehicleShopMenuViewModelFactory>(meta, &StoreRows::CreateVehicleShopMenu);
    RegisterSharedDelegate<VehicleShopItemViewModelFactory>(meta, &StoreRows::CreateVehicleShopItem);
    RegisterSharedDelegate<HomeScreenViewModelFactory>(meta, &StoreRows::CreateHomeScreen);
    RegisterSharedDelegate<CurrencyBarViewModelFactory>(meta, &StoreRows::CreateCurrencyBar);
    // The bar and its items have separate factory types, as do the pet shop and its pets, so each
    // can be asked for alone.
    RegisterSharedDelegate<CurrencyBarItemViewModelFactory>(meta, &StoreRows::CreateCurrencyBarItem);
    RegisterSharedDelegate<PetShopViewModelFactory>(meta, &StoreRows::CreatePetShop);
    RegisterSharedDelegate<PetViewModelFactory>(meta, &StoreRows::CreatePet);
    RegisterSharedDelegate<BuyEnergyViewModelFactory>(meta, &StoreRows::CreateBuyEnergy);
    RegisterSharedDelegate<BuyCurrencyViewModelFactory>(meta, &StoreRows::CreateBuyCurrency);
    RegisterSharedDelegate<BuySoftCurrencyViewModelFactory>(meta, &StoreRows::CreateBuySoftCurrency);
    RegisterSharedDelegate<LevelUpControllerFactory>(meta, &MissionFlows::LevelUpControllerFactory);
    RegisterSharedDelegate<ProgressionViewModelFactory>(meta, &MissionFlows::ProgressionViewModelFactory);
    RegisterSharedDelegate<TrialItemFactory>(meta, &MissionFlows::TrialItemFactory);
    // This type and the next differ by a single letter but are separate keys in the scope; take
    // care which one a constructor asks for.
    RegisterSharedDelegate<AfkRewardsViewModelFactory>(meta, &MissionFlows::AfkRewardsViewModelFactory);
    RegisterSharedDelegate<AfkRewardViewModelFactory>(meta, &MissionFlows::AfkRewardViewModelFactory);
}

// MatchStaging takes four of these delegates, ShowMissions, ShowMainMenu, ShowBattleScreen and
// ShowTrials, so removing one would break the match starters as well as the menus.
void RegisterScreens(IScopeConfiguration& meta) {
    RegisterSharedDelegate<ShowMainMenu>(meta, &StoreRows::OpenMainMenu);
    RegisterSharedDelegate<ShowBattleScreen>(meta, &MissionFlows::ShowBattleScreen);
    RegisterSharedDelegate<ShowMissions>(meta, &MissionFlows::ShowMissions);
    RegisterSharedDelegate<ShowMilestones>(meta, &MissionFlows::ShowMilestones);
    RegisterSharedDelegate<ShowTrials>(meta, &MissionFlows::ShowTrials);
    RegisterSharedDelegate<ShowTextHint>(meta, &StoreRows::OpenTextHint);
    RegisterSharedDelegate<ShowLocalizedTextHint>(meta, &StoreRows::OpenLocalizedTextHint);
    RegisterSharedDelegate<ShowBlockScreenPurchasing>(meta, &StoreRows::OpenBlockScreen);
}

void RegisterDialogs(IScopeConfiguration& meta) {
    RegisterSharedDelegate<ShowCvaBonusFanfare>(meta, &StoreRows::OpenCvaBonusFanfare);
    RegisterSharedDelegate<ShowPremiumDialog>(meta, &StoreRows::OpenPremiumDialog);
    // Buying energy has two entries in the scope: BuyEnergyViewModelFactory above supplies the
    // view model, and this delegate opens the dialog. The two currency dialogs and the pet shop
    // are split in the same way.
    RegisterSharedDelegate<ShowBuyEnergy>(meta, &StoreRows::OpenBuyEnergy);
    RegisterSharedDelegate<ShowBuyCurrency>(meta, &StoreRows::OpenBuyCurrency);
    RegisterSharedDelegate<ShowBuySoftCurrency>(meta, &StoreRows::OpenBuySoftCurrency);
    RegisterSharedDelegate<ShowPetShop>(meta, &StoreRows::OpenPetShop);
    RegisterSharedDelegate<ShowCantPayPetPrice>(meta, &StoreRows::OpenCantPayPetPrice);
    // Used beyond the menus' own buttons: MissionStuckDialogController takes this delegate as a
    // dependency.
    RegisterSharedDelegate<ShowVehicleSelectionDialog>(meta, &StoreRows::OpenVehicleSelection);
    RegisterSharedDelegate<ShowPerksDialog>(meta, &StoreRows::OpenPerks);
    RegisterSharedDelegate<ShowLevelUpFanfare>(meta, &MissionFlows::ShowLevelUpFanfare);
    RegisterSharedDelegate<ShowMissionDescription>(meta, &MissionFlows::ShowMissionDescription);
    RegisterSharedDelegate<ShowAfkRewards>(meta, &MissionFlows::ShowAfkRewards);
    RegisterSharedDelegate<ShowGameSettingsViewModel>(meta, &MissionFlows::ShowGameSettingsViewModel);
    RegisterSharedDelegate<ShowSettingsMenuDialog>(meta, &MissionFlows::ShowSettingsMenuDialog);
    RegisterSharedDelegate<ShowAboutPopupDialog>(meta, &MissionFlows::ShowAboutPopupDialog);
    RegisterSharedDelegate<ShowSecretDialog>(meta, &MissionFlows::ShowSecretDialog);
    RegisterSharedDelegate<ShowCreditsPopupDialog>(meta, &MissionFlows::ShowCreditsPopupDialog);
    RegisterSharedDelegate<ShowLicensePopup>(meta, &MissionFlows::ShowLicensePopup);
}

}  // namespace

void RegisterMenus(IScopeConfiguration& meta) {
    RegisterMenuServices(meta);
    RegisterFactories(meta);
    RegisterScreens(meta);
    RegisterDialogs(meta);
}

}  // namespace Tav::Kel
