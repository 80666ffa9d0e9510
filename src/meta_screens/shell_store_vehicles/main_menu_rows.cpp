/*
 * Creates the main menu and its home screen from a scope and runs the opening sequence. The bar is
 * made first, then the scene is loaded, and only then does the bar become the root's background.
 * After that the player is either offered the saved run or shown the controller for a newly
 * unlocked mode. The scene's unloading and the controllers are added to the bar, so they end with
 * it.
 */
#include "meta_screens/shell_store_vehicles/store_rows.h"

#include "meta_screens/flows/meta_game_scene_view.h"
#include "meta_screens/missions_progression/afk_rewards.h"
#include "meta_screens/missions_progression/debug_view_model.h"
#include "meta_screens/missions_progression/level_up.h"
#include "meta_screens/missions_progression/meta_tutorial.h"
#include "meta_screens/missions_progression/notifications.h"
#include "meta_screens/missions_progression/progression_list.h"
#include "meta_screens/shell_store_vehicles/main_menu_bottom_bar.h"
#include "meta_screens/shell_store_vehicles/premium.h"
#include "meta_screens/shell_store_vehicles/suspend_resume_handler.h"
#include "meta_screens/starters/region_gameplay_starter.h"
#include "rendering/model_viewer/model_ui.h"
#include "rules/rules/play_rules.h"
#include "services/analytics/game_analytics.h"
#include "services/localization/localization.h"
#include "shell/errors/exception_processor.h"
#include "shell/local_notifications.h"
#include "shell/screens/generic_dialog.h"
#include "shell/screens/root_view_model.h"

namespace Tav::Kel {
namespace {

// Four minutes.
constexpr int SuspendTimeoutSeconds = 240;

Ptr<MainMenuBottomBarViewModel> CreateBottomBar(IScope& scope) {
    // The scope is captured by reference, which holds because the bar's constructor calls this
    // function once and does not keep it.
    const std::function<Disposable()> suspendHandler = [&scope] {
        return Make<MainMenuSuspendResumeHandler>(SuspendTimeoutSeconds,
                                                  scope.Resolve<IRootExceptionProcessor>());
    };
    // The types stand in the order of the constructor's parameters, with
    // LocalNotificationRegistrator supplying the deep link. The handler is not resolved from the
    // scope, so it is passed as the last argument.
    return scope.Create<MainMenuBottomBarViewModel, VehicleShopMenuViewModelFactory, IMetaTutorialModel,
                        IMetaTutorialController, IMetaEvents, IMetaNavigator, IMetaModel,
                        NotificationsViewModel, RiderViewModelFactory, LocalNotificationRegistrator,
                        ProgressionViewModelFactory, ShowGameSettingsViewModel, HomeScreenViewModelFactory,
                        IModelUICollection, IRootViewModel, ShowGenericDialogViewModel, ITooltipManager>(
        suspendHandler);
}

/// Declining forgets the run. A resumed run stays saved until it saves or drops itself after its first stage,
/// so that a game closed while that stage loads still holds it.
Task<> OfferToResume(IScope& scope, LastGameProgressState run) {
    // Both buttons close the dialog by cancelling this source, after their own work is done.
    const CancellationTokenSource closing;
    const auto forget = [closing, saved = scope.Resolve<ILastGameProgression>()] {
        saved->SetProgress(std::nullopt);
        closing.Cancel();
    };
    const auto resume = [&scope, run, closing] {
        scope.Resolve<RegionGameplayStarter>()->Restore(run);
        closing.Cancel();
    };
    const auto configure = [forget, resume](GenericDialogViewModel& dialog) {
        dialog.SetBody(LocalizedStringId("LID_RESTORE_PROGRESSION_BODY"));
        dialog.SetHeader(LocalizedStringId("LID_RESTORE_PROGRESSION_HEADER"));
        dialog.AddButtonRedText().SetText(LocalizedStringId("LID_NO")).SetAction(forget);
        dialog.AddButtonText().SetText(LocalizedStringId("LID_YES")).SetAction(resume);
    };
    return scope.Resolve<ShowGenericDialogViewModel>()(configure, closing.token());
}

// The scope is held by reference across the waits, so it must outlive the whole sequence.
Task<> RunMainMenu(IScope& scope) {
    const auto root = scope.Resolve<IRootViewModel>();
    const auto debug = scope.Resolve<DebugViewModel>();
    const auto bottomBar = CreateBottomBar(scope);

    const auto scene = scope.Resolve<MetaGameSceneView>();
    co_await scene->Load();
    // Registered only after loading has finished, so a load that throws leaves no unloading behind
    // and the bar is never shown.
    bottomBar->Add([scene] { scene->Unload().Forget(); });
    root->SetDebug(debug);
    root->SetBackground(bottomBar);
    bottomBar->Add(scope.Resolve<LevelUpControllerFactory>()());

    // A saved run with no stage left is treated like no run at all. The unlock is shown only in
    // that case, so it never competes with the question about resuming.
    if (const auto run = scope.Resolve<ILastGameProgression>()->progress(); run && HasStageLeft(*run)) {
        co_await OfferToResume(scope, *run);
    } else {
        const auto newMode = scope.Resolve<UnlockNewTrialModeControllerFactory>()();
        newMode->Show([] {});
        bottomBar->Add(newMode);
    }
}

}  // namespace

namespace StoreRows {

Ptr<HomeScreenViewModel> CreateHomeScreen(IScope& scope) {
    // The two buttons are created first, because the home screen takes them as its last arguments,
    // after everything resolved from the scope.
    const auto afkButton = scope.Create<AfkRewardHomeButton, MetaProperty, ShowAfkRewards>();
    const auto premiumButton = scope.Create<GameModeButton, PlayRules, ShowPremiumDialog>();
    return scope
        .Create<HomeScreenViewModel, MetaProperty, ILocalization, ShowVehicleSelectionDialog, ShowPerksDialog,
                NotificationsViewModel, ShowPetShop, ShowBattleScreen, IMetaTutorialModel,
                IMetaTutorialController, GameAnalytics, CurrencyBarViewModelFactory, PlayRules>(
            afkButton, premiumButton);
}

// Does not wait for the menu: the call can return while the scene is still loading, and the caller
// must keep the scope alive beyond it.
void OpenMainMenu(IScope& scope) {
    RunMainMenu(scope).Forget();
}

}  // namespace StoreRows

}  // namespace Tav::Kel
