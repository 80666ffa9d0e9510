// How screens, dialogs and flows open one another without knowing each other's view models. The meta scope
// registers one of each; every call builds a new view model.
#pragma once

#include <functional>
#include <string>

#include "content/fwd.h"
#include "content/record_enums.h"
#include "foundation/di/delegate.h"
#include "runtime/reactive/observable.h"
#include "services/localization/localized_string_id.h"

namespace Tav::Kel {

class GenericDialogViewModel;
class ProgressionItem;  ///< `ProgressionModel::Item`.
struct GameplayResult;
struct GameplayStartupParameters;
class IMissionMetaModel;
struct Result;  ///< Of one match played from the menus.
struct RoadGraph;

/// The player's choice on a result screen.
enum class GamePlayResultRequest { ExitToMenu, RetryMission, NextMission, Stuck };

// clang-format off

/// Reloads the meta game from the saved game. Returns at once.
struct DoSoftRestart : Delegate<void()> { using Delegate::Delegate; };
/// The first flow of a meta scope; it reports its steps as lines of text.
struct StartMeta : Delegate<Task<>(Observer<std::string> progress)> { using Delegate::Delegate; };

// Screens. Each replaces the background, but for the milestones, which are a dialog.
struct ShowMainMenu : Delegate<void()> { using Delegate::Delegate; };
struct ShowBattleScreen : Delegate<void()> { using Delegate::Delegate; };
struct ShowMissions : Delegate<void()> { using Delegate::Delegate; };
struct ShowTrials : Delegate<void(MissionType)> { using Delegate::Delegate; };
struct ShowLoadingMission : Delegate<void()> { using Delegate::Delegate; };
struct ShowMilestones : Delegate<void(const BattleModeRef*)> { using Delegate::Delegate; };

// Dialogs to wait for. The task ends when the dialog has closed or the token is cancelled.
using GenericDialogConfiguration = std::function<void(GenericDialogViewModel&)>;
/// Never fails: a failure is logged.
struct ShowGenericDialogViewModel : Delegate<Task<>(GenericDialogConfiguration, CancellationToken)> { using Delegate::Delegate; };
struct ShowLevelUpFanfare : Delegate<Task<>(CancellationToken)> { using Delegate::Delegate; };
struct ShowCvaBonusFanfare : Delegate<Task<>(CancellationToken)> { using Delegate::Delegate; };
struct ShowGameSettingsViewModel : Delegate<Task<>(CancellationToken)> { using Delegate::Delegate; };
struct ShowContentUnlocked : Delegate<Task<>(Ptr<ProgressionItem>, CancellationToken)> { using Delegate::Delegate; };

// Dialogs that run on by themselves. A failure is reported as unhandled.
struct ShowAfkRewards : Delegate<void(CancellationToken)> { using Delegate::Delegate; };
struct ShowPremiumDialog : Delegate<void(CancellationToken)> { using Delegate::Delegate; };
struct ShowBuyEnergy : Delegate<void(CancellationToken)> { using Delegate::Delegate; };
struct ShowBuyCurrency : Delegate<void(CancellationToken)> { using Delegate::Delegate; };
struct ShowBuySoftCurrency : Delegate<void(CancellationToken)> { using Delegate::Delegate; };
struct ShowPetShop : Delegate<void(CancellationToken)> { using Delegate::Delegate; };
struct ShowCantPayPetPrice : Delegate<void(CancellationToken)> { using Delegate::Delegate; };
struct ShowVehicleSelectionDialog : Delegate<void(CancellationToken)> { using Delegate::Delegate; };

// Dialogs that are shown and left. Only a failure to build one reaches the caller.
struct ShowSettingsMenuDialog : Delegate<void(std::string playerId, CancellationToken)> { using Delegate::Delegate; };
struct ShowAboutPopupDialog : Delegate<void(CancellationToken)> { using Delegate::Delegate; };
struct ShowSecretDialog : Delegate<void(CancellationToken)> { using Delegate::Delegate; };
struct ShowCreditsPopupDialog : Delegate<void(CancellationToken)> { using Delegate::Delegate; };
struct ShowLicensePopup : Delegate<void(CancellationToken)> { using Delegate::Delegate; };
struct ShowPerksDialog : Delegate<void(CancellationToken)> { using Delegate::Delegate; };
struct ShowMissionDescription : Delegate<void(const IMissionMetaModel&)> { using Delegate::Delegate; };

struct ShowTextHint : Delegate<void(std::string)> { using Delegate::Delegate; };
/// Shows the id itself when the string table lacks it.
struct ShowLocalizedTextHint : Delegate<void(LocalizedStringId)> { using Delegate::Delegate; };
/// Blocks all input until the result is disposed.
struct ShowBlockScreenPurchasing : Delegate<Disposable()> { using Delegate::Delegate; };
/// Announces newly unlocked supplies until the result is disposed.
struct HandleSupplyUnlock : Delegate<Disposable()> { using Delegate::Delegate; };

// After a match. The region is null for a single mission.
struct ShowGameResultPve : Delegate<Task<GamePlayResultRequest>(const RegionRef*, const MissionRef*, const Result&, bool isTutorial, CancellationToken)> { using Delegate::Delegate; };
struct ShowGameResult : Delegate<Task<GamePlayResultRequest>(const MissionRef*, const GameplayResult&, bool replay, CancellationToken)> { using Delegate::Delegate; };
struct ShowEndGameDefaultFlow : Delegate<void(const GameplayStartupParameters&, const GameplayResult&)> { using Delegate::Delegate; };

/// Throws when the track's level has no road graph.
struct GetRoadGraphForTrackRef : Delegate<RoadGraph(const TrackRef*)> { using Delegate::Delegate; };

// clang-format on

class IMissionStuckDialogController : public virtual Object {
public:
    /// Counts failures in a row, and may offer help. `close` closes the caller's result screen.
    virtual void MissionFinished(const MissionRef* mission, bool success, std::function<void()> close) = 0;
};

class IUnlockNewModeDialogController : public virtual IDisposable {
public:
    /// Announces a battle mode that has become available, if there is one. `cancel` closes the caller's
    /// screen.
    virtual void Show(std::function<void()> cancel) = 0;
};

struct UnlockNewTrialModeControllerFactory : Delegate<Ptr<IUnlockNewModeDialogController>()> {
    using Delegate::Delegate;
};

}  // namespace Tav::Kel
