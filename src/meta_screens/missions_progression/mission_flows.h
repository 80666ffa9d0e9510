// The meta scope's delegates for the mission, progression and settings screens, each under its delegate's
// name:
//
//     meta.RegisterDelegate<ShowTrials>(&MissionFlows::ShowTrials).ReuseScope();
//
// Every call resolves what it needs and builds a new view model. A dialog is disposed when it has closed.
#pragma once

#include <string>

#include "content/fwd.h"
#include "content/record_enums.h"
#include "runtime/tasks/task.h"

namespace Tav {
class IScope;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class IAfkRewardViewModel;
class IAfkRewardsViewModel;
class IProgressionViewModel;
class ITrialItemViewModel;
class MetaLevelUpHandler;
class IMissionMetaModel;

namespace MissionFlows {

// The caller owns what these make.
Ptr<MetaLevelUpHandler> LevelUpControllerFactory(IScope& scope);
Ptr<IProgressionViewModel> ProgressionViewModelFactory(IScope& scope);
/// Throws NotImplementedException for a campaign mission.
Ptr<ITrialItemViewModel> TrialItemFactory(IScope& scope, const IMissionMetaModel& mission);
Ptr<IAfkRewardsViewModel> AfkRewardsViewModelFactory(IScope& scope);
Ptr<IAfkRewardViewModel> AfkRewardViewModelFactory(IScope& scope, const AfkRewardRef* rewardRef);

void ShowBattleScreen(IScope& scope);
void ShowTrials(IScope& scope, MissionType type);
/// Also closes every dialog.
void ShowMissions(IScope& scope);
void ShowMilestones(IScope& scope, const BattleModeRef* mode);
void ShowMissionDescription(IScope& scope, const IMissionMetaModel& mission);
Task<> ShowLevelUpFanfare(IScope& scope, CancellationToken token);
void ShowAfkRewards(IScope& scope, CancellationToken token);

Task<> ShowGameSettingsViewModel(IScope& scope, CancellationToken token);
void ShowSettingsMenuDialog(IScope& scope, const std::string& playerId, CancellationToken token);
void ShowAboutPopupDialog(IScope& scope, CancellationToken token);
void ShowSecretDialog(IScope& scope, CancellationToken token);
void ShowCreditsPopupDialog(IScope& scope, CancellationToken token);
void ShowLicensePopup(IScope& scope, CancellationToken token);

}  // namespace MissionFlows

/// The view models and views of these screens.
void RegisterMissionScreenTypes(TypeRegistry& types);

}  // namespace Tav::Kel
