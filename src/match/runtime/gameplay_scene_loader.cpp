/*
 * Loads the level scene, then the environment scene if one is named, and gathers from them the
 * handles that a match works with. The active scene is switched on the way, since it decides where
 * a new script instance lands. Disposing the returned handler starts the unloading, which nobody
 * awaits.
 */
#include "match/runtime/gameplay_scene_loader.h"

#include <ranges>

#include "engine/flow/graph_owner.h"
#include "engine/resources/resources.h"
#include "services/wrappers/crash_service.h"
#include "shell/scene_settings.h"

namespace Tav::Kel {

namespace GameplaySceneLoader {
namespace {

// The scene and the service are taken by value, because the coroutine can outlive the disposal
// that starts it and still logs the scene's name at the end.
Task<> UnloadScene(Ptr<Scene> scene, Ptr<ICrashServiceWrapper> crashService) {
    crashService->CrashReportsLog(Format("Unload start scene:{0}", scene->name()));
    co_await Scenes::UnloadAsync(scene);
    crashService->CrashReportsLog(Format("Unload finish scene:{0}", scene->name()));
}

/// An instance of the template lands in the active scene, and goes with it.
GraphOwner* FindGraphOwner(const Scene& levelScene, const std::string& flowTemplatePath) {
    // The level scene may lack a script, and the result is then null, whereas a template that is
    // named but missing is an error.
    if (flowTemplatePath.empty()) {
        return GetSingleObjectFromScene<GraphOwner>(levelScene, false);
    }
    const GraphOwner* prototype = Resources::Load<GraphOwner>(flowTemplatePath);
    if (!prototype) {
        throw ArgumentException(Format("There is no mission script template '{0}'", flowTemplatePath));
    }
    return &Instantiate(*prototype);
}

void ReadEnvironment(const Scene& scene, GameplaySceneHandler& handler) {
    const std::vector<IGameplayCameraView*> cameraViews = GetAllObjectsFromScene<IGameplayCameraView>(scene);
    handler.cameraView = cameraViews.empty() ? nullptr : cameraViews.front();
    // The one part that the scene must hold exactly once: with none or with two the load fails.
    // The other handles are left null when nothing is found.
    handler.trackSurfaceTypes = GetSingleObjectFromScene<GeometrySceneInfo>(scene, true)->GetSurfaceTypes();
    handler.shadowSettings = GetSingleObjectFromScene<ISceneShadowSettings>(scene, false);
    handler.postProcessSettings = GetSingleObjectFromScene<IScenePostProcessSettings>(scene, false);
}

}  // namespace

Task<Ptr<GameplaySceneHandler>> LoadScene(std::string sceneName, std::string ldSceneName,
                                          std::string flowTemplatePath, RoadGraph roadGraph,
                                          Ptr<TanksData> tankData,
                                          Ptr<ICrashServiceWrapper> crashServiceWrapper) {
    std::vector<Ptr<Scene>> scenes;
    scenes.push_back(co_await LoadEngineScene(ldSceneName));
    // Must precede FindGraphOwner, or an instance of the template would land in whichever scene
    // was active before and not go with the level.
    Scenes::SetActive(scenes.front());

    const auto handler = Make<GameplaySceneHandler>();
    handler->roadGraph = std::move(roadGraph);
    handler->tanksData = std::move(tankData);
    handler->graphOwner = FindGraphOwner(*scenes.front(), flowTemplatePath);

    if (!sceneName.empty()) {
        scenes.push_back(co_await LoadEngineScene(sceneName));
    }
    Scenes::SetActive(scenes.back());
    ReadEnvironment(*scenes.back(), *handler);

    // Last, because a load that fails leaves its scenes for the next attempt.
    for (const Ptr<Scene>& scene : scenes) {
        handler->Add([scene, crashServiceWrapper] { UnloadScene(scene, crashServiceWrapper).Ignore(); });
    }
    co_return handler;
}

Task<Ptr<Scene>> LoadEngineScene(std::string sceneName) {
    if (!Scenes::GetByName(sceneName)) {
        co_await Scenes::LoadAsync(sceneName);
    }
    // Looked up by name again, so that a scene just loaded and one that was there already are
    // returned alike.
    co_return Scenes::GetByName(sceneName);
}

}  // namespace GameplaySceneLoader

void EngineObjectsGraveyard::OnDispose() {
    for (const Handle<SceneObject>& object : std::views::reverse(objects_)) {
        Destroy(object);
    }
}

}  // namespace Tav::Kel
