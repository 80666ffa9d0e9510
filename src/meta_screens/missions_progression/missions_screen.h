// The whole campaign as a path of missions: a background screen. Stars are as they were when it was built;
// locks follow the saved game.
#pragma once

#include "meta_screens/missions_progression/path_node.h"
#include "rules/meta_models/meta_model.h"
#include "shell/meta_delegates.h"

namespace Tav {
class GameAnalytics;
}

namespace Tav::Kel {

class PlayRules;

/// `onClick` opens any mission that is not locked; `select` takes one up to the next to play, if there is
/// one.
class MissionItemViewModel final : public PathNodeViewModel {
public:
    MissionItemViewModel(const MetaProperty& metaModel, const IMissionMetaModel& mission,
                         const IMissionMetaModel& lastMission, ShowMissionDescription showMission,
                         const IMetaTutorialModel& tutorialModel,
                         const IMetaTutorialController& tutorialController);

    const MissionRef* missionRef;
    Observable<bool> isBoss;
    Observable<bool> isCompleted;
    Observable<bool> star1;
    Observable<bool> star2;
    Observable<bool> star3;
};

/// While it lives, newly unlocked supplies are announced.
class MissionsViewModel final : public WithCompositeDisposable {
public:
    MissionsViewModel(const MetaProperty& metaModel, const ShowMissionDescription& showMission,
                      std::function<void()> back, const HandleSupplyUnlock& handleSupplyUnlock,
                      const Ptr<IMetaTutorialModel>& tutorialModel,
                      const Ptr<IMetaTutorialController>& tutorialController,
                      const Ptr<GameAnalytics>& gameAnalytics, const Ptr<PlayRules>& rules);

    /// The selection starts on the next mission to play.
    ISelectionCollectionModel<Ptr<MissionItemViewModel>> elements;
    Observable<int> scrollToIndex;
    ReactiveCommand<> close;
};

void RegisterMissionsScreen(TypeRegistry& types);

}  // namespace Tav::Kel
