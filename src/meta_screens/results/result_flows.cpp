/*
 * Runs the screens that follow a match and the announcements of unlocked content. Each result flow
 * builds a view model, gives it a setter for the player's choice, shows it, waits until it closes
 * and then reads the choice. Won campaign missions get the short dialog, other missions the full
 * screen. The default end of a match records what was played, shows the dialog and goes to the
 * main menu. The flows are registered as delegates that already carry their scope.
 */
#include "meta_screens/results/result_flows.h"

#include "content/combat/missions.h"
#include "engine/graphics/texture.h"
#include "foundation/di/shared_registration.h"
#include "meta_screens/missions_progression/level_up.h"
#include "meta_screens/results/result_screens.h"
#include "meta_screens/results/unlock_dialogs.h"
#include "meta_screens/shell_store_vehicles/cva_buttons.h"
#include "meta_screens/starters/match_outcome.h"
#include "rules/client/local_client_prefs.h"
#include "rules/rules/play_rules.h"
#include "services/localization/localization.h"
#include "shell/screens/root_view_model.h"

namespace Tav::Kel {

namespace {

/// The last choice made on one screen, which may outlive the flow that showed it.
class Choice {
public:
    GamePlayResultRequest value() const { return *value_; }
    // The setter shares ownership of the value instead of pointing at this object, so a call after
    // the flow has ended still writes to live memory.
    GameResultRequestHandler Setter() const {
        return [value = value_](GamePlayResultRequest request) { *value = request; };
    }

private:
    Ptr<GamePlayResultRequest> value_ = Make<GamePlayResultRequest>(GamePlayResultRequest::ExitToMenu);
};

// `result` is taken by value, since a coroutine keeps its parameters across the wait. `scope` and
// `mission` are not copied and must outlive it.
Task<GamePlayResultRequest> ShowResultDialog(IScope& scope, const MissionRef* mission, GameplayResult result,
                                             bool isReplay, CancellationToken token) {
    const Choice choice;
    const auto dialog =
        Make<GameResultViewModel>(mission, result, scope.Resolve<MetaProperty>(), choice.Setter(), isReplay);
    // Tied to this scope, so the dialog is disposed even when the wait below throws.
    const Disposable disposal = MakeDisposable([dialog] { dialog->Dispose(); });
    // The level-up controller lives as long as the dialog that it is added to.
    dialog->Add(scope.Resolve<LevelUpControllerFactory>()());
    co_await scope.Resolve<IRootViewModel>()->ShowDialog(dialog, DialogLayer::Foreground, token);
    co_return choice.value();
}

// A win offers to double the reward, any other place a damage bonus. The type matters later:
// `GameResultPveViewModel` doubles its list for the first kind alone.
Ptr<ICvaButton> CreateVideoOffer(IScope& scope, bool isWon) {
    const auto meta = scope.Resolve<MetaProperty>();
    const auto localization = scope.Resolve<ILocalization>();
    const auto rules = scope.Resolve<PlayRules>();
    if (isWon) {
        return Make<CvaButtonDoubleRewardViewModel>(meta, AdsPlacementsDoubleReward(), localization, rules);
    }
    return Make<CvaButtonDoubleDamageViewModel>(meta, scope.Resolve<ShowCvaBonusFanfare>(),
                                                AdsPlacementsResult(), localization, rules);
}

/// The full screen stays the background until the caller sets the next one.
Task<GamePlayResultRequest> ShowMissionResult(IScope& scope, const RegionRef* region,
                                              const MissionRef* mission, Result result, bool isTutorial,
                                              CancellationToken token) {
    // So the full screen appears in a campaign just for a place other than first; missions of
    // other types get it for a win too.
    if (Require(mission).missionType == MissionType::Campaign &&
        Require(result.gameResultForPlayer).place == 1) {
        co_return co_await ShowResultDialog(scope, mission, result.gameResult, false, token);
    }

    const Choice choice;
    const auto screen = Make<GameResultPveViewModel>(
        region, mission, result.gameResult, scope.Resolve<MetaProperty>(), choice.Setter(),
        CreateVideoOffer(scope, OwnRecord(result.gameResult).place == 1), result.texture,
        scope.Resolve<ILocalization>(), isTutorial, scope.Resolve<ShowBuyEnergy>(), result.regionBestBefore);
    screen->Add(scope.Resolve<LevelUpControllerFactory>()());
    scope.Resolve<IRootViewModel>()->SetBackground(screen);
    try {
        // The screen closes itself after it has stored a choice, so the value is ready when this
        // wait ends.
        co_await screen->close.WaitAsync(token);
    } catch (const OperationCanceledException&) {
        // The caller has moved the player on, and still wants its answer.
    }
    // After a cancellation this is the choice made so far, or `ExitToMenu`.
    co_return choice.value();
}

Task<> ShowResultThenMainMenu(IScope& scope, GameplayStartupParameters parameters, GameplayResult result) {
    // Refers to the coroutine's own copy of `parameters`, so it stays valid across the wait below.
    const SimulationParameters& simulation = parameters.simulationParameters;
    // A tutorial match neither raises the count nor becomes the last played track. Both are set
    // before the dialog appears, so they do not depend on how it ends.
    if (parameters.tutorialGameplayRef == nullptr) {
        const auto settings = scope.Resolve<LocalClientPersistentSettings>();
        settings->SetRealOnlineMissionsPlayedCount(settings->RealOnlineMissionsPlayedCount() + 1);
        settings->SetLastPlayedTrack(Require(simulation.trackRef).id);
    }
    const bool isReplay = parameters.simulationType == SimuationType::Replay;
    // The answer is dropped: whatever the player chose, the main menu comes next. The empty token
    // means that this flow does not cancel the dialog.
    co_await scope.Resolve<ShowGameResult>()(simulation.missionRef, result, isReplay, {});
    scope.Resolve<ShowMainMenu>()();
}

Task<> ShowUnlockedItem(IScope& scope, Ptr<ProgressionItem> item, CancellationToken token) {
    const auto dialog = Make<ContentUnlockedViewModel>(std::move(item));
    co_await scope.Resolve<IRootViewModel>()->ShowDialog(dialog, DialogLayer::Background, token);
    dialog->Dispose();
}

}  // namespace

void RegisterResultFlows(IScopeConfiguration& meta) {
    // The scope is supplied by the registration; callers pass the remaining arguments, as
    // `ShowResultThenMainMenu` does.
    RegisterSharedDelegate<ShowGameResultPve>(meta, &ShowMissionResult);
    RegisterSharedDelegate<ShowGameResult>(meta, &ShowResultDialog);
    RegisterSharedDelegate<ShowEndGameDefaultFlow>(
        meta, [](IScope& scope, const GameplayStartupParameters& parameters, const GameplayResult& result) {
            // This delegate returns nothing, so the task runs on by itself. It copies both
            // arguments, which may be gone by the time the dialog closes.
            ShowResultThenMainMenu(scope, parameters, result).Forget();
        });
    RegisterSharedDelegate<ShowContentUnlocked>(meta, &ShowUnlockedItem);
    RegisterSharedDelegate<HandleSupplyUnlock>(meta, [](IScope& scope) -> Disposable {
        return scope.Create<SupplyUnlockWatch, IMetaModel, ILocalClientPrefs, ShowContentUnlocked>();
    });
    RegisterSharedDelegate<UnlockNewTrialModeControllerFactory>(
        meta, [](IScope& scope) -> Ptr<IUnlockNewModeDialogController> {
            return scope.Create<UnlockNewModeDialogController, MetaProperty, ShowGenericDialogViewModel,
                                ShowBattleScreen, ILocalClientPrefs>();
        });
}

void RegisterResultTypes(TypeRegistry& types) {
    RegisterResultScreens(types);
    RegisterUnlockDialogs(types);
}

}  // namespace Tav::Kel
