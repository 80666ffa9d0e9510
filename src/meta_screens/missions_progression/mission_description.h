// The dialog from which one mission is started. It shows the best results as they were when it was opened.
#pragma once

#include "meta_screens/missions_progression/mission_reward_item.h"
#include "meta_screens/shell_store_vehicles/item_view_model.h"
#include "shell/meta_delegates.h"
#include "shell/screens/dialog_contracts.h"

namespace Tav {
class GameAnalytics;
}

namespace Tav::Kel {

class ICvaButton;
class IMetaTutorialModel;
class PlayRules;

using MissionAction = std::function<void(const MissionRef*)>;

/// "STAGE 3" in the campaign, and the difficulty in a trial.
std::string DescribeStage(const MissionRef& mission, const ILocalization& localization);
/// The kills in Versus and the time in Arc. Empty in the campaign.
std::string DescribeTrialResult(MissionType type, int kills, int timeSpentMS,
                                const ILocalization& localization);

class MissionDescriptionViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    /// Takes over `offer`. Throws when one of its texts is missing from the string table.
    MissionDescriptionViewModel(const MetaProperty& metaModel, const IMissionMetaModel& mission,
                                MissionAction startMission, Ptr<ICvaButton> offer,
                                const Ptr<ILocalization>& localization,
                                const Ptr<IMetaTutorialModel>& tutorialModel,
                                const Ptr<GameAnalytics>& gameAnalytics,
                                const Ptr<IItemViewModelFactory>& itemFactory, ShowBuyEnergy showBuyEnergy,
                                const Ptr<PlayRules>& rules);

    Observable<std::string> title;
    Observable<std::string> level;
    Observable<std::string> description;
    Observable<bool> star1;
    Observable<bool> star2;
    Observable<bool> star3;
    Observable<bool> enableStars;
    Observable<bool> doubleRewards;
    Observable<std::string> bestResult;
    /// Pays and starts, or opens the energy shop. Off during a video, and for a moment after it.
    ReactiveCommand<> play;
    Ptr<ICvaButton> cvaButton;
    /// What a win pays, then what it unlocks.
    DisposableSelectionCollectionModel<Ptr<MissionRewardItemViewModel>> rewards;
    ItemList startPrice;
};

void RegisterMissionDescription(TypeRegistry& types);

}  // namespace Tav::Kel
