#include "content/combat/missions.h"
#include "content/meta/tutorial.h"
#include "engine/system/preferences.h"
#include "foundation/di/shared_registration.h"
#include "meta_screens/flows/meta_flows.h"
#include "meta_screens/shell_store_vehicles/store_manager.h"
#include "meta_screens/starters/match_outcome.h"
#include "meta_screens/starters/mission_gameplay_starter.h"
#include "rendering/model_viewer/model_ui.h"
#include "rules/client/local_client_prefs.h"
#include "rules/meta_models/bonus_models.h"
#include "rules/meta_models/matchmaking_models.h"
#include "rules/meta_models/meta_model.h"
#include "rules/meta_models/tutorial_model.h"
#include "rules/rules/play_rules.h"
#include "rules/state/damaged_save_notice.h"
#include "services/analytics/game_analytics.h"
#include "services/sound/ui_sound.h"
#include "services/wrappers/social_network.h"
#include "shell/errors/exception_processor.h"
#include "shell/local_notifications.h"
#include "shell/screens/generic_dialog.h"

namespace Tav::Kel {

namespace {

/// Those that must be at work before any screen is.
void StartServices(IScope& scope) {
    scope.Resolve<PurchaseRewardHandler>();
    scope.Resolve<IModelUICollection>();
    scope.Resolve<LocalNotificationRegistrator>();
    scope.Resolve<PlayRules>();
    // Settles a region run that the last run of the game left between the save of a stage and its own. A
    // disk that takes nothing leaves the note, and no run to resume, until a later start; the player is told
    // as of any write that fails.
    try {
        scope.Resolve<ILastGameProgression>()->SettleNote();
    } catch (const IOException&) {
        scope.Resolve<IRootExceptionProcessor>()->ProcessException(std::current_exception(), true);
    }
}

/// Of a damaged file that was kept aside, the saved game moved and the preferences copied; once the dialog
/// is closed.
Task<> TellOfDamagedFile(IScope& scope, LocalizedStringId body, std::function<void()> dismiss) {
    const auto configure = [body, dismiss](GenericDialogViewModel& dialog) {
        dialog.SetHeader(LocalizedStringId("LID_DAMAGED_SAVE_HEADER"));
        dialog.SetBody(body);
        dialog.EnableDefaultCloseButton(dismiss, false);
        dialog.AddButtonText().SetText(LocalizedStringId("LID_OK")).SetAction([close = dialog.close] {
            close.Execute();
        });
    };
    return scope.Resolve<ShowGenericDialogViewModel>()(configure, {});
}

Task<> RunStartFlow(IScope& scope, Observer<std::string> progress, Ptr<bool> isSoftRestart) {
    scope.Resolve<IMusicPlayer>()->Play("meta_music", false);
    StartServices(scope);
    scope.Resolve<GameAnalytics>()->LogSessionStart(*scope.Resolve<PlayRules>());
    if (!std::exchange(*isSoftRestart, true)) {
        scope.Resolve<ISocialNetwork>()->LogAppEvent("app_start");
    }
    const auto settings = scope.Resolve<LocalClientPersistentSettings>();
    if (settings->IsFirstLaunch()) {
        settings->SetIsFirstLaunch(false);
    }

    if (DamagedSaveNotice::IsDue()) {
        co_await TellOfDamagedFile(scope, LocalizedStringId("LID_DAMAGED_SAVE_BODY"),
                                   &DamagedSaveNotice::Dismiss);
    }
    if (Preferences::HasKey(Preferences::DamagedCopyKey)) {
        co_await TellOfDamagedFile(scope, LocalizedStringId("LID_DAMAGED_PREFERENCES_BODY"),
                                   [] { Preferences::DeleteKey(Preferences::DamagedCopyKey); });
    }

    const auto meta = scope.Resolve<IMetaModel>();
    if (meta->matchmaking().totalMatchCount() == 0) {
        const TutorialGameplayStepRef& firstStep =
            Require(Require(meta->tutorial().configRef).gameplay1StepRef);
        scope.Resolve<MissionGameplayStarter>()->StartTutorial(
            meta->reference()->Get<MissionRef>(firstStep.trackID));
        co_return;
    }

    // There is no online play, so a record of an online match can only be dropped.
    progress.OnNext("Checking if there's a game to return to");
    settings->SetLastOnlineMatchRestoreRecord(std::nullopt);
    progress.OnNext("Showing Main Menu");
    co_await Tasks::NextFrame();
    scope.Resolve<ShowMainMenu>()();
    if (meta->afkRewards().HasRewardsToConsume()) {
        scope.Resolve<ShowAfkRewards>()({});
    }
}

}  // namespace

void RegisterStartFlow(IScopeConfiguration& meta) {
    const auto isSoftRestart = Make<bool>(false);
    RegisterSharedDelegate<StartMeta>(meta, [isSoftRestart](IScope& scope, Observer<std::string> progress) {
        return RunStartFlow(scope, std::move(progress), isSoftRestart);
    });
}

}  // namespace Tav::Kel
