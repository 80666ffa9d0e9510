// Decides when a match is over for the player: it offers the one revive, and then ends the match. It computes
// no results; those follow the standings.
#pragma once

#include "match/runtime/gameplay_controller.h"
#include "match/runtime/gameplay_delegates.h"
#include "match/runtime/world_property.h"

namespace Tav {
class GameAnalytics;
}

namespace Tav::Kel {

class PlayRules;
struct MissionRef;

class EndGameController final : public WithCompositeDisposable {
public:
    EndGameController(const MissionRef* missionRef, ReadOnlyWorldProperty world,
                      Ptr<IGamePlayAds> gameGamePlayAds, ExitFromGame exitFromGame,
                      ShowGamePlayReviveDialog showReviveDialog, Ptr<IGameplayController> gameplayController,
                      Ptr<GameAnalytics> analytics, Ptr<PlayRules> rules);

protected:
    void OnConstructed() override { Await().Forget(); }

private:
    Task<> Await();
    bool CanRevive() const;

    const MissionRef* missionRef_;
    ReadOnlyWorldProperty world_;
    Ptr<IGamePlayAds> gameGamePlayAds_;
    ExitFromGame exitFromGame_;
    ShowGamePlayReviveDialog showReviveDialog_;
    Ptr<IGameplayController> gameplayController_;
    Ptr<GameAnalytics> analytics_;
    Ptr<PlayRules> rules_;
};

}  // namespace Tav::Kel
