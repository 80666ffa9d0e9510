// What a single mission and a region run both do around their matches: music, effect templates, the booster,
// and the way back to the menus.
#pragma once

#include "shell/meta_delegates.h"

namespace Tav {
class IMusicPlayer;
}

namespace Tav::Kel {

struct GameResultForPlayer;
class IMetaModel;
class SceneNodePool;

class MatchStaging final : public virtual Object {
public:
    MatchStaging(Ptr<IMetaModel> metaModel, ShowMissions showMissions, ShowMainMenu showMainMenu,
                 ShowBattleScreen showBattleScreen, ShowTrials showTrials,
                 ShowLoadingMission showLoadingMission, Ptr<SceneNodePool> sceneNodePool,
                 Ptr<IMusicPlayer> musicPlayer);

    void EnterMatches() const;
    void LeaveMatches() const;
    void ShowLoading() const { showLoadingMission_(); }
    /// Spends the extra-damage booster, if it is active, with the match result about to be applied: the
    /// result's save then holds both, so that a game closed at any moment neither keeps the booster for
    /// another match nor spends it on a match that it does not remember. A result without rewards, the stage
    /// that a resumed run had won, is not saved, and the booster is then saved spent on its own.
    void ConsumeBooster(const GameResultForPlayer& result) const;
    void ShowReturnScreen(ReturnScreenAfterMission screen) const;

private:
    Ptr<IMetaModel> metaModel_;
    ShowMissions showMissions_;
    ShowMainMenu showMainMenu_;
    ShowBattleScreen showBattleScreen_;
    ShowTrials showTrials_;
    ShowLoadingMission showLoadingMission_;
    Ptr<SceneNodePool> sceneNodePool_;
    Ptr<IMusicPlayer> musicPlayer_;
};

}  // namespace Tav::Kel
