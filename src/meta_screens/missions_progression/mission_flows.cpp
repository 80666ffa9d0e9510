/*
 * Puts together the mission, trial, reward and settings screens: each function takes what it needs
 * from the scope and builds a view model. Some hand the object back to the caller, some set it as
 * the root's background, and others show it as a dialog tied to a cancellation token. Onward
 * navigation is passed in as delegates resolved from the scope, so the screens don't depend on
 * these functions. Inside the members, `Kel::` picks the delegate type where a member function of
 * the same name would hide it.
 */
#include "meta_screens/missions_progression/mission_flows.h"

#include "content/combat/missions.h"
#include "foundation/events/event_aggregator.h"
#include "meta_screens/missions_progression/afk_rewards.h"
#include "meta_screens/missions_progression/battle_selection.h"
#include "meta_screens/missions_progression/info_pages.h"
#include "meta_screens/missions_progression/level_up.h"
#include "meta_screens/missions_progression/meta_tutorial.h"
#include "meta_screens/missions_progression/milestones_screen.h"
#include "meta_screens/missions_progression/mission_description.h"
#include "meta_screens/missions_progression/missions_screen.h"
#include "meta_screens/missions_progression/notifications.h"
#include "meta_screens/missions_progression/progression_list.h"
#include "meta_screens/missions_progression/settings_dialogs.h"
#include "meta_screens/shell_store_vehicles/cva_buttons.h"
#include "meta_screens/shell_store_vehicles/store_rows.h"
#include "meta_screens/starters/mission_gameplay_starter.h"
#include "meta_screens/starters/region_gameplay_starter.h"
#include "reference/reference.h"
#include "rendering/model_viewer/runtime_game_properties.h"
#include "rules/client/local_client_prefs.h"
#include "rules/meta_models/missions_meta_model.h"
#include "rules/rules/play_rules.h"
#include "services/analytics/game_analytics.h"
#include "services/localization/localization.h"
#include "services/wrappers/publisher.h"
#include "services/wrappers/support.h"
#include "shell/environment_state.h"
#include "shell/persistent_settings.h"
#include "shell/screens/root_view_model.h"

namespace Tav::Kel {
namespace {

// Makes a new button on every call. The view model that receives it takes it over and disposes it,
// so one button must not be shared between two dialogs.
Ptr<ICvaButton> CreateDamageOffer(IScope& scope, const IAdsPlacements& placement) {
    return scope.Create<CvaButtonDoubleDamageViewModel, MetaProperty, ShowCvaBonusFanfare>(
        placement, scope.Resolve<ILocalization>(), scope.Resolve<PlayRules>());
}

// For dialogs whose constructor arguments all come from the scope. Creation is handed over as a
// function, so `BuildAndShow` does the building as well as the showing.
template <class Dialog, class... Dependencies>
Task<> CreateAndShow(IScope& scope, CancellationToken token) {
    return BuildAndShow(scope, token, [&] { return scope.Create<Dialog, Dependencies...>(); });
}

// Shows the region screen until it is closed or a run starts. `startRun` has to exist before the
// screen, whose constructor takes it, so it can't refer to the screen and ends it through a token
// instead.
Task<> RunMilestones(IScope& scope, const BattleModeRef* mode) {
    const CancellationTokenSource shown;
    // The lambda keeps its own copy of the source, and cancelling that copy must reach the token
    // passed to `ShowAndDispose` below. Executing the screen's `close` instead would also run its
    // `back` action, which opens the battle selection on top of the starting run.
    const auto startRun = [shown, mode, starter = scope.Resolve<RegionGameplayStarter>()] {
        shown.Cancel();
        starter->Start(mode->region);
    };
    const auto screen = Make<MilestoneViewModel>(
        scope.Resolve<ShowBattleScreen>(), mode, scope.Resolve<MetaProperty>(),
        scope.Resolve<IMetaTutorialModel>(), scope.Resolve<IMetaTutorialController>(),
        scope.Resolve<GameAnalytics>(), scope.Resolve<IItemViewModelFactory>(), startRun,
        CreateDamageOffer(scope, AdsPlacementsResult()), scope.Resolve<ShowBuyEnergy>(),
        scope.Resolve<CurrencyBarViewModelFactory>(), scope.Resolve<ILocalization>(),
        scope.Resolve<PlayRules>());
    // The first pair of parentheses resolves the factory and the second calls it. Adding the
    // handler to the screen makes it end with the screen.
    screen->Add(scope.Resolve<LevelUpControllerFactory>()());
    co_await ShowAndDispose(scope, screen, shown.token());
}

}  // namespace

Ptr<MetaLevelUpHandler> MissionFlows::LevelUpControllerFactory(IScope& scope) {
    return scope.Create<MetaLevelUpHandler, IMetaModel, IRootViewModel, ILocalClientPrefs,
                        Kel::ShowLevelUpFanfare, EventAggregator>();
}

Ptr<IProgressionViewModel> MissionFlows::ProgressionViewModelFactory(IScope& scope) {
    return scope.Create<ProgressionViewModel, MetaProperty, HandleSupplyUnlock>();
}

// Accepts Versus and Arc missions; for another type it throws before anything is built, since
// campaign missions have no trial item.
Ptr<ITrialItemViewModel> MissionFlows::TrialItemFactory(IScope& scope, const IMissionMetaModel& mission) {
    const MissionType type = Require(mission.missionRef).missionType;
    if (type != MissionType::Versus && type != MissionType::Arc) {
        throw NotImplementedException("The mission is no trial");
    }
    return Make<TrialsItemViewModel>(mission, scope.Resolve<MetaProperty>(),
                                     scope.Resolve<Kel::ShowMissionDescription>(),
                                     scope.Resolve<ILocalization>(), scope.Resolve<IMetaTutorialModel>(),
                                     scope.Resolve<IMetaTutorialController>());
}

Ptr<IAfkRewardsViewModel> MissionFlows::AfkRewardsViewModelFactory(IScope& scope) {
    // A function rather than a finished button, so the view model can ask for a fresh offer when
    // it needs one. It holds the scope by reference and must not be called once the scope is gone.
    const auto makeOffer = [&scope] {
        return scope.Create<CvaButtonDoubleAfkRewardViewModel, MetaProperty>(
            AdsPlacementsDoubleAfkReward(), scope.Resolve<ILocalization>(), scope.Resolve<PlayRules>());
    };
    return scope
        .Create<AfkRewardsViewModel, MetaProperty, Kel::AfkRewardViewModelFactory, IItemViewModelFactory>(
            makeOffer, scope.Resolve<PlayRules>());
}

Ptr<IAfkRewardViewModel> MissionFlows::AfkRewardViewModelFactory(IScope& scope,
                                                                 const AfkRewardRef* rewardRef) {
    return Make<AfkRewardViewModel>(rewardRef, scope.Resolve<IItemViewModelFactory>(),
                                    scope.Resolve<ILocalization>());
}

void MissionFlows::ShowBattleScreen(IScope& scope) {
    // The delegates are resolved now and copied into the lambda, so a later choice doesn't need
    // the scope. Campaign passes the whole mode record, because the milestone screen reads its
    // region and name; the trials need just the mission type.
    const auto showMode = [showMilestones = scope.Resolve<Kel::ShowMilestones>(),
                           showTrials = scope.Resolve<Kel::ShowTrials>()](const BattleModeRef* mode) {
        mode->missionType == MissionType::Campaign ? showMilestones(mode) : showTrials(mode->missionType);
    };
    const auto root = scope.Resolve<IRootViewModel>();
    root->SetBackground(scope.Create<BattleSelectionViewModel, MetaProperty, ShowMainMenu>(
        showMode, scope.Resolve<ILocalization>(), scope.Resolve<IMetaTutorialModel>(),
        scope.Resolve<IMetaTutorialController>(), scope.Resolve<GameAnalytics>(), scope.Resolve<PlayRules>(),
        root));
}

// Serves both Arc and Versus, with `type` deciding which trials the screen is for.
void MissionFlows::ShowTrials(IScope& scope, MissionType type) {
    scope.Resolve<IRootViewModel>()->SetBackground(
        scope.Create<TrialsViewModel, MetaProperty, Kel::ShowBattleScreen>(
            type, scope.Resolve<Kel::TrialItemFactory>(), scope.Resolve<IMetaTutorialModel>(),
            scope.Resolve<GameAnalytics>(), scope.Resolve<CurrencyBarViewModelFactory>(),
            scope.Resolve<PlayRules>()));
}

void MissionFlows::ShowMissions(IScope& scope) {
    const auto screen = scope.Create<MissionsViewModel, MetaProperty, Kel::ShowMissionDescription,
                                     Kel::ShowBattleScreen, HandleSupplyUnlock, IMetaTutorialModel,
                                     IMetaTutorialController, GameAnalytics, PlayRules>();
    const auto root = scope.Resolve<IRootViewModel>();
    root->SetBackground(screen);
    // Dialogs belong to the root and not to the background, so replacing the screen would leave
    // them open above it. The level-up handler is created after this call, so that nothing it
    // shows on creation is closed here.
    root->CloseAllDialogs();
    screen->Add(scope.Resolve<Kel::LevelUpControllerFactory>()());
}

// Nothing awaits the task, so the caller goes on while the screen is still up.
void MissionFlows::ShowMilestones(IScope& scope, const BattleModeRef* mode) {
    RunMilestones(scope, mode).Forget();
}

void MissionFlows::ShowMissionDescription(IScope& scope, const IMissionMetaModel& mission) {
    // Captures the starter itself, so that pressing play doesn't go back to the scope.
    const auto startMission = [starter = scope.Resolve<GamePlayStarterModel>()](const MissionRef* record) {
        starter->StartGamePlayMission(record);
    };
    // Dependencies named as template arguments come first in the constructor, followed by the
    // explicit ones. `MetaProperty` is therefore the first parameter of the view model, and a
    // change to either order must be made in both places.
    const auto dialog = scope.Create<MissionDescriptionViewModel, MetaProperty>(
        mission, startMission, CreateDamageOffer(scope, AdsPlacementsMain()), scope.Resolve<ILocalization>(),
        scope.Resolve<IMetaTutorialModel>(), scope.Resolve<GameAnalytics>(),
        scope.Resolve<IItemViewModelFactory>(), scope.Resolve<ShowBuyEnergy>(), scope.Resolve<PlayRules>());
    // The empty token means no caller can cancel this dialog. It ends through its own `close`,
    // which the play button executes after starting the mission.
    ShowAndDispose(scope, dialog, {}).Ignore();
}

// Returns the task instead of dropping it, so the caller can wait for the fanfare to finish before
// going on.
Task<> MissionFlows::ShowLevelUpFanfare(IScope& scope, CancellationToken token) {
    return CreateAndShow<LevelUpFanfareViewModel, MetaProperty, IReference>(scope, token);
}

void MissionFlows::ShowAfkRewards(IScope& scope, CancellationToken token) {
    CreateAndShow<AfkRewardsDialogViewModel, Kel::AfkRewardsViewModelFactory>(scope, token).Forget();
}

Task<> MissionFlows::ShowGameSettingsViewModel(IScope& scope, CancellationToken token) {
    return CreateAndShow<GameSettingsViewModel, PersistentSettings, IReference, Kel::ShowLicensePopup,
                         Kel::ShowAboutPopupDialog, IQuillonSupport>(scope, token);
}

// The string argument is ignored: the same menu opens whatever the caller passes.
void MissionFlows::ShowSettingsMenuDialog(IScope& scope, const std::string&, CancellationToken token) {
    const auto menu =
        scope.Create<SettingsMenuViewModel, MetaProperty, PersistentSettings, Kel::ShowAboutPopupDialog,
                     Kel::ShowCreditsPopupDialog, ShowLocalizedTextHint, IReference, IQuillonSupport,
                     Kel::ShowLicensePopup, NotificationsViewModel>();
    ShowAndDispose(scope, menu, token).Ignore();
}

void MissionFlows::ShowAboutPopupDialog(IScope& scope, CancellationToken token) {
    // The tap count is read at each opening, so a changed property takes effect the next time the
    // page is shown.
    const auto page = scope.Create<AboutPopupViewModel, Kel::ShowSecretDialog>(
        scope.Resolve<RuntimeGameProperties>()->hiddenPageTaps);
    ShowAndDispose(scope, page, token).Ignore();
}

void MissionFlows::ShowSecretDialog(IScope& scope, CancellationToken token) {
    ShowAndDispose(scope, scope.Create<SecretPageViewModel, EnvironmentState, PlxnWrapper, IReference>(),
                   token)
        .Ignore();
}

// This page and the licence page take nothing from the scope, so a plain `Make` builds them and
// the scope serves only to show them.
void MissionFlows::ShowCreditsPopupDialog(IScope& scope, CancellationToken token) {
    ShowAndDispose(scope, Make<CreditsPopupViewModel>(), token).Ignore();
}

void MissionFlows::ShowLicensePopup(IScope& scope, CancellationToken token) {
    ShowAndDispose(scope, Make<LicensePopupViewModel>(), token).Ignore();
}

}  // namespace Tav::Kel
