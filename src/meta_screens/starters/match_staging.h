// What a single mission and a region run both do around their matches: music, effect templates, the booster,
// and the way back to the menus.
#pragma once

#include "shell/meta_delegates.h"

namespace Tav {
class IMusicPlayer;
}

namespace Tav::Kel {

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
    /// Does nothing unless the extra-damage booster is active.
    void ConsumeBooster() const;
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
