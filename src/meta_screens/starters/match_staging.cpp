/*
 * Wraps matches in their shared setup and teardown, and routes the player back to a menu. Entering
 * refills the effect pool and switches the music; leaving reverses both. The booster step belongs
 * between them, before a match result is applied.
 */
#include "meta_screens/starters/match_staging.h"

#include "match/runtime/scene_node_pool.h"
#include "match_views/vfx/vfx_loader_utils.h"
#include "rules/meta_models/bonus_models.h"
#include "rules/meta_models/matchmaking_models.h"
#include "rules/meta_models/meta_model.h"
#include "services/sound/ui_sound.h"
#include "simulation/world/game_result.h"

namespace Tav::Kel {

MatchStaging::MatchStaging(Ptr<IMetaModel> metaModel, ShowMissions showMissions, ShowMainMenu showMainMenu,
                           ShowBattleScreen showBattleScreen, ShowTrials showTrials,
                           ShowLoadingMission showLoadingMission, Ptr<SceneNodePool> sceneNodePool,
                           Ptr<IMusicPlayer> musicPlayer)
    : metaModel_(std::move(metaModel)),
      showMissions_(std::move(showMissions)),
      showMainMenu_(std::move(showMainMenu)),
      showBattleScreen_(std::move(showBattleScreen)),
      showTrials_(std::move(showTrials)),
      showLoadingMission_(std::move(showLoadingMission)),
      sceneNodePool_(std::move(sceneNodePool)),
      musicPlayer_(std::move(musicPlayer)) {}

void MatchStaging::EnterMatches() const {
    // "Next mission" comes here without having left, and prefetching adds to what the pool holds.
    sceneNodePool_->Drain();
    PrefetchVFX(*sceneNodePool_);
    musicPlayer_->Play("gameplay_music", false);
}

// Empties the pool so that the effects prefetched for matches are not held while the player is in
// the menus.
void MatchStaging::LeaveMatches() const {
    musicPlayer_->Play("meta_music", false);
    sceneNodePool_->Drain();
}

// Does nothing without an active booster. Otherwise the result decides: one that will be saved
// carries the booster's end in that save, so this call has to come before it. Any other result has
// no save to join, and the booster is consumed separately.
void MatchStaging::ConsumeBooster(const GameResultForPlayer& result) const {
    CvaMetaModel& cva = metaModel_->cva();
    if (!cva.IsActiveExtraDamage()) return;
    if (MatchmakingModel::Saves(result)) {
        cva.ConsumeExtraDamageWithTheNextSave();
    } else {
        cva.ConsumeExtraDamage();
    }
}

// Raid and Training open the same trials screen, differing only in the mission type passed.
void MatchStaging::ShowReturnScreen(ReturnScreenAfterMission screen) const {
    switch (screen) {
        case ReturnScreenAfterMission::MainMenu: return showMainMenu_();
        case ReturnScreenAfterMission::Map: return showBattleScreen_();
        case ReturnScreenAfterMission::MapRegion: return showMissions_();
        case ReturnScreenAfterMission::Raid: return showTrials_(MissionType::Versus);
        case ReturnScreenAfterMission::Training: return showTrials_(MissionType::Arc);
    }
}

}  // namespace Tav::Kel
