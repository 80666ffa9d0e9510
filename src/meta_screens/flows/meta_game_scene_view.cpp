/*
 * Loads the scene of one track and counts in ref_ how many callers want it. Load on the same track
 * only raises the count; for another track it unloads the old scene and starts again from 1.
 * Unload, disposal and a change of track give the scene up through Release, which empties the
 * fields, so that a scene is handed out for unloading once.
 */
#include "meta_screens/flows/meta_game_scene_view.h"

#include "content/combat/missions.h"
#include "content/meta/progression.h"
#include "match/runtime/gameplay_scene_loader.h"
#include "match_views/camera/ui_camera_preposition_view.h"
#include "reference/reference.h"
#include "rules/client/local_client_prefs.h"
#include "rules/meta_models/matchmaking_models.h"
#include "rules/meta_models/meta_model.h"

namespace Tav::Kel {

MetaGameSceneView::MetaGameSceneView(Ptr<LocalClientPersistentSettings> clientPersistentSettings,
                                     Ptr<IMetaModel> metaModel)
    : clientPersistentSettings_(std::move(clientPersistentSettings)), metaModel_(std::move(metaModel)) {}

const TrackRef* MetaGameSceneView::GetLastTrackRefOrDefault() const {
    const IReference& reference = *metaModel_->reference();
    const auto* lastPlayed = reference.Find<TrackRef>(clientPersistentSettings_->LastPlayedTrack());
    if (lastPlayed && !lastPlayed->sceneName.empty()) {
        return lastPlayed;
    }
    // Reached when the stored track is unknown or names no scene.
    return reference.Get<TrackRef>(At(Require(metaModel_->arena().GetCurrentArenaRef()).track, 0));
}

Task<> MetaGameSceneView::Load() {
    const TrackRef* track = GetLastTrackRefOrDefault();
    // Compares addresses. Release leaves null here, so the next Load loads afresh even for the
    // same track.
    if (track == currentTrackRef_) {
        ++ref_;
        co_return;
    }
    if (const Ptr<Scene> previous = Release()) {
        co_await Scenes::UnloadAsync(previous);
    }

    ref_ = 1;
    currentTrackRef_ = track;
    currentScene_ = co_await GameplaySceneLoader::LoadEngineScene(track->sceneName);
    cameraPrepositionView_ =
        GameplaySceneLoader::GetSingleObjectFromScene<UICameraPrepositionView>(*currentScene_, true);
    cameraPrepositionView_->PrepareCameraViewRandomPosition();
}

Task<> MetaGameSceneView::Unload() {
    // With two users the first call leaves ref_ at 1 and the scene stays; the second brings it to
    // 0 and releases it.
    const Ptr<Scene> unused = --ref_ < 1 ? Release() : nullptr;
    return unused ? Scenes::UnloadAsync(unused) : Tasks::Completed();
}

Ptr<Scene> MetaGameSceneView::Release() {
    currentTrackRef_ = nullptr;
    // Cleaned up here, before the caller unloads the scene.
    if (const Handle<UICameraPrepositionView> cameraView = std::exchange(cameraPrepositionView_, {})) {
        cameraView->Cleanup();
    }
    return std::exchange(currentScene_, nullptr);
}

void MetaGameSceneView::OnDispose() {
    if (const Ptr<Scene> scene = Release()) {
        Scenes::Unload(scene);
    }
}

}  // namespace Tav::Kel
