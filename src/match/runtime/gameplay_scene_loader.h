// Brings the scenes of a match in beside those already loaded, and finds in them what the match needs.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "runtime/base/disposable.h"
#include "runtime/base/format.h"
#include "simulation/paths/road_graph.h"
#include "simulation/scene/level_components.h"

namespace Tav {
class Camera;
class GraphOwner;
class ICrashServiceWrapper;
}  // namespace Tav

namespace Tav::Kel {

class IScenePostProcessSettings;
class ISceneShadowSettings;
struct TanksData;

/// Implemented by the camera rig of an environment scene, `GameplayCameraView`, so that the loader finds it.
class IGameplayCameraView {
public:
    virtual ~IGameplayCameraView() = default;

    virtual Handle<Camera> cameraMain() const = 0;
};

/// Disposing it unloads the scenes. Any of the handles may be empty.
class GameplaySceneHandler final : public WithCompositeDisposable {
public:
    Ptr<TanksData> tanksData;
    RoadGraph roadGraph;
    Handle<IGameplayCameraView> cameraView;
    Handle<ISceneShadowSettings> shadowSettings;
    Handle<IScenePostProcessSettings> postProcessSettings;
    std::vector<TrackSurfaceType> trackSurfaceTypes;
    Handle<GraphOwner> graphOwner;  ///< Of the mission script.
};

namespace GameplaySceneLoader {

/// Leaves the environment scene active. Without a `sceneName` the level scene serves as both; without a
/// `flowTemplatePath` the mission script is the level scene's own, if it has one.
Task<Ptr<GameplaySceneHandler>> LoadScene(std::string sceneName, std::string ldSceneName,
                                          std::string flowTemplatePath, RoadGraph roadGraph,
                                          Ptr<TanksData> tankData,
                                          Ptr<ICrashServiceWrapper> crashServiceWrapper);

/// A scene that is already loaded is reused.
Task<Ptr<Scene>> LoadEngineScene(std::string sceneName);

/// Each active root offers its first `T`. Returns the first offer or null, or insists on exactly one.
template <class T>
T* GetSingleObjectFromScene(const Scene& scene, bool throwIfNotSingle) {
    std::vector<T*> offers;
    for (SceneNode* root : scene.rootNodes()) {
        if (T* found = root->activeSelf() ? root->GetComponentInChildren<T>() : nullptr) {
            offers.push_back(found);
        }
    }
    if (throwIfNotSingle && offers.size() != 1) {
        throw InvalidOperationException(Format("The scene '{0}' must hold exactly one {1}, but holds {2}",
                                               scene.name(), ShortTypeName(typeid(T)), offers.size()));
    }
    return offers.empty() ? nullptr : offers.front();
}

/// Those on active nodes, in the order of the roots.
template <class T>
std::vector<T*> GetAllObjectsFromScene(const Scene& scene) {
    std::vector<T*> all;
    for (SceneNode* root : scene.rootNodes()) {
        if (root->activeSelf()) {
            const std::vector<T*> below = root->GetComponentsInChildren<T>();
            all.insert(all.end(), below.begin(), below.end());
        }
    }
    return all;
}

}  // namespace GameplaySceneLoader

/// Destroys scene objects when it is disposed, the last added first.
class EngineObjectsGraveyard final : public DisposableObject {
public:
    void Add(SceneObject* toKillOnDispose) { objects_.emplace_back(toKillOnDispose); }

private:
    void OnDispose() override;

    std::vector<Handle<SceneObject>> objects_;
};

}  // namespace Tav::Kel
