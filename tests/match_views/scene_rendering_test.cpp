/*
 * Checks what the scene's own settings do to rendering: post-processing of the match camera, the
 * shadow light and its tracker, and the menu camera. Scenes are spawned from short XML, the
 * controllers are built on their components, and the effects are read back from cameras and
 * lights. Cameras attached and trackers made along the way must be gone once their owner is
 * cleaned up or disposed.
 */
#include "engine/resources/resources.h"
#include "match_views/camera/gameplay_camera_view.h"
#include "match_views/camera/scene_rendering_controllers.h"
#include "match_views/camera/ui_camera_preposition_view.h"
#include "rendering/post_processing/depth_dependent_objects_renderer.h"
#include "rendering/post_processing/post_process_manager.h"
#include "rendering/rendering_types.h"
#include "rendering/shadows/shadow_light.h"
#include "runtime/reflection/type_registry.h"
#include "shell/scene_settings.h"
#include "views_test.h"

namespace Tav::Kel {
namespace {

class SceneRenderingTest : public ViewsTest {
protected:
    SceneRenderingTest() {
        RegisterRenderingTypes(TypeRegistry::Global());
        RegisterSceneSettings(TypeRegistry::Global());
        // Options must be set in the constructor, which runs before SetUp starts the engine with
        // them.
        options.display = DisplayMode::Offscreen;
    }
};

TEST_F(SceneRenderingTest, TheMatchCameraIsPostProcessedOnlyIfTheSceneAsks) {
    SceneNode& scene = SpawnXml(R"(<GameplayCameraView cameraMain="Main" cameraBack="Back"/>
        <Camera name="Main"/><Camera name="Back"/><PostProcessConfiguration name="Look"/>
        <ScenePostProcessSettings composer="Lumetra/Post Effect/Compose" configuration="Look"/>)");
    const SceneNode& main = *scene.Find("Main");
    const auto handler = Make<GameplaySceneHandler>();
    handler->cameraView = scene.GetComponent<IGameplayCameraView>();
    // The handler has no post-process settings yet, so the controller must leave the main camera
    // without a manager.
    Make<PostProcessViewController>(*handler);
    EXPECT_FALSE(main.GetComponent<PostProcessManager>());

    handler->postProcessSettings = scene.GetComponent<IScenePostProcessSettings>();
    Make<PostProcessViewController>(*handler);
    // The manager complains and disables itself while it is being made, yet is enabled two steps
    // later, so this warning is expected and has to be taken here.
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre("PostProcessManager: no compose shader - disabling"));
    Step(2);
    const PostProcessManager& manager = Require(main.GetComponent<PostProcessManager>());
    EXPECT_TRUE(manager.enabled());
    EXPECT_THAT(manager.AttachedCameras(), testing::Contains(scene.Find("Back")->GetComponent<Camera>()));
    const auto& walls = Require(main.GetComponent<DepthDependentObjectsRenderer>());
    EXPECT_TRUE(walls.enabled());
    EXPECT_EQ(walls.layerMask, Layers::GetMask({"DepthDependentLayer"}));
}

TEST_F(SceneRenderingTest, TheShadowTrackerFollowsTheCameraFocusWhileItsControllerLives) {
    SceneNode& scene = SpawnXml(R"(<SceneShadowSettings ShadowSourceLight="Sun" ShadowStrength="0.4"/>
        <Node name="Sun" rotation="90 0 0"/><ShadowLight name="Light" enabled="false"/>)");
    ShadowLight& light = *scene.GetComponentInChildren<ShadowLight>();
    const auto tracking = shown->services.cameraSetting;
    // The controller copies the scene's settings onto a light that starts disabled: it enables it,
    // sets strength 0.4 and takes the direction of Sun, whose 90 degree turn about x points
    // forward straight down.
    const auto controller =
        Make<ShadowViewController>(shown->world, tracking, scene.GetComponent<ISceneShadowSettings>(), light);
    EXPECT_TRUE(light.enabled());
    EXPECT_FLOAT_EQ(light.shadowStrength(), 0.4f);
    EXPECT_THAT(light.transform().forward(), IsAbout(Vector3::down));

    // A handle turns false when its object is destroyed, which lets the last check see the tracker
    // go after Dispose and one step.
    const Handle<ShadowTracker> tracker = light.shadowTracker();
    tracking->lookAt = {1, 2, 3};
    shown->Publish();
    EXPECT_EQ(tracker->transform().position(), tracking->lookAt);
    controller->Dispose();
    Step();
    EXPECT_FALSE(tracker);
}

TEST_F(SceneRenderingTest, TheMenuCameraTakesAnyPresetAndIsReleasedAfterwards) {
    const auto& manager = *SpawnXml(
                               "<Camera/><PostProcessConfiguration/><PostProcessManager "
                               "composeShader='Lumetra/Post Effect/Compose'/>")
                               .GetComponent<PostProcessManager>();
    SceneNode& scene =
        SpawnXml(R"(<UICameraPrepositionView mainCamera="Main" views="A, B, C"/><Camera name="Main"/>
        <Camera name="Own"><AttachCameraToPostProcess/></Camera>
        <Node name="A" position="1 0 0"/><Node name="B" position="2 0 0"/><Node name="C" position="3 0 0"/>)");
    auto& view = *scene.GetComponent<UICameraPrepositionView>();
    std::set<float> places;
    // The preset is picked at random. With even odds, the chance that 60 visits miss one of the
    // three is about 3 * (2/3)^60, far below one in a billion.
    for (int visit = 0; visit < 60; ++visit) {
        view.PrepareCameraViewRandomPosition();
        places.insert(view.mainCamera->transform().position().x);
        ASSERT_THAT(manager.AttachedCameras(), testing::Contains(view.mainCamera));
        view.Cleanup();
        // The second call checks that cleaning up twice does no harm.
        view.Cleanup();
    }
    EXPECT_THAT(places, testing::ElementsAre(1, 2, 3));
    // The main camera was attached on 60 visits; a single entry shows that none of those
    // attachments was left behind.
    EXPECT_EQ(manager.AttachedCameras().size(), 1);
    EXPECT_FALSE(scene.Find("Own")->activeSelf());
}

}  // namespace
}  // namespace Tav::Kel
