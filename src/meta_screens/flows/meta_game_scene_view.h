// The arena behind the main menu. It counts its users, so that one menu can take the scene over from another.
#pragma once

#include "content/fwd.h"
#include "engine/scene/handle.h"
#include "runtime/tasks/task.h"

namespace Tav {
class Scene;
}

namespace Tav::Kel {

class IMetaModel;
class LocalClientPersistentSettings;
class UICameraPrepositionView;

/// Disposing it unloads the scene, whoever still counts as a user.
class MetaGameSceneView final : public DisposableObject {
public:
    MetaGameSceneView(Ptr<LocalClientPersistentSettings> clientPersistentSettings, Ptr<IMetaModel> metaModel);

    /// Counts one more user. Fails unless the scene has exactly one `UICameraPrepositionView`.
    Task<> Load();
    /// Counts one less, and unloads the scene after the last.
    Task<> Unload();
    /// The track last played if it has surroundings to show, or else the first of the player's arena.
    const TrackRef* GetLastTrackRefOrDefault() const;

private:
    void OnDispose() override;
    /// Gives up the scene, which may be null, for the caller to unload.
    Ptr<Scene> Release();

    Ptr<LocalClientPersistentSettings> clientPersistentSettings_;
    Ptr<IMetaModel> metaModel_;
    const TrackRef* currentTrackRef_ = nullptr;
    Ptr<Scene> currentScene_;
    Handle<UICameraPrepositionView> cameraPrepositionView_;
    int ref_ = 0;
};

}  // namespace Tav::Kel
