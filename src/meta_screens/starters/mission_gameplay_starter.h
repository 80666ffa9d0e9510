// Plays one mission and leads the player on: to its result, a replay, the next mission or a menu. Each start
// returns at its first wait, and no failure reaches the caller.
#pragma once

#include "shell/meta_delegates.h"

namespace Tav {
class EventAggregator;
class IReference;
}  // namespace Tav

namespace Tav::Kel {

class IMatchRunner;
class IRootExceptionProcessor;
class MatchStaging;

class MissionGameplayStarter final : public virtual Object {
public:
    MissionGameplayStarter(Ptr<IMatchRunner> gamePlayStarter, Ptr<MatchStaging> staging,
                           Ptr<IReference> reference, ShowGameResultPve showGameplayResults,
                           Ptr<IRootExceptionProcessor> rootExceptionProcessor,
                           Ptr<IMissionStuckDialogController> missionStuckDialogController,
                           UnlockNewTrialModeControllerFactory showNewUnlockMode,
                           Ptr<EventAggregator> eventAggregator);

    /// The caller has taken the start price.
    void Start(const MissionRef* missionRef) { Internal_Start(missionRef, false); }
    /// Without a revive, and announced on the event bus.
    void StartTutorial(const MissionRef* missionRef) { Internal_Start(missionRef, true); }

private:
    void Internal_Start(const MissionRef* mission, bool isTutorial);
    Task<> Run(const MissionRef* mission, bool isTutorial);
    Task<GamePlayResultRequest> ShowResult(const MissionRef* mission, Result result, bool isTutorial);
    const MissionRef* FindNext(const MissionRef& mission) const;

    Ptr<IMatchRunner> gamePlayStarter_;
    Ptr<MatchStaging> staging_;
    Ptr<IReference> reference_;
    ShowGameResultPve showGameplayResults_;
    Ptr<IRootExceptionProcessor> rootExceptionProcessor_;
    Ptr<IMissionStuckDialogController> missionStuckDialogController_;
    UnlockNewTrialModeControllerFactory showNewUnlockMode_;
    Ptr<EventAggregator> eventAggregator_;
};

/// The way in for view models.
class GamePlayStarterModel final : public virtual Object {
public:
    explicit GamePlayStarterModel(Ptr<MissionGameplayStarter> missionGameplayStarter)
        : missionGameplayStarter_(std::move(missionGameplayStarter)) {}

    void StartGamePlayMission(const MissionRef* missionRef) const {
        missionGameplayStarter_->Start(missionRef);
    }

private:
    Ptr<MissionGameplayStarter> missionGameplayStarter_;
};

}  // namespace Tav::Kel
