/*
 * Sets up the post-processing and the shadows of a match. The first controller does all its work
 * in the constructor: it adds the effect components to the main camera's node and configures them
 * from the scene's settings. The second prepares the shadow light once, then moves a node of its
 * own to the tracked point whenever the world property notifies it; the light's tracker takes that
 * node as its point of interest.
 */
#include "match_views/camera/scene_rendering_controllers.h"

#include "match_views/camera/gameplay_camera_view.h"
#include "match_views/camera/gameplay_camera_view_controller.h"
#include "rendering/post_processing/depth_dependent_objects_renderer.h"
#include "rendering/post_processing/post_process_manager.h"
#include "rendering/shadows/shadow_trackers.h"
#include "shell/scene_settings.h"

namespace Tav::Kel {

PostProcessViewController::PostProcessViewController(const GameplaySceneHandler& sceneHandle) {
    const IScenePostProcessSettings* settings = sceneHandle.postProcessSettings;
    // Returns before the rig is looked up, so a scene without these settings needs no
    // GameplayCameraView here.
    if (!settings) return;
    const GameplayCameraView& view = CameraViewOf(sceneHandle);
    SceneNode& cameraNode = view.cameraMain()->sceneNode();

    // Having no shader yet, it logs a warning and disables itself.
    PostProcessManager* const manager = &cameraNode.AddComponent<PostProcessManager>();
    manager->composeShader = settings->composer();
    manager->defaultConfiguration = settings->configuration();
    manager->captureDepth = false;
    manager->depthBits = 16;
    if (view.cameraBack()) manager->AttachCameraToPostProcess(view.cameraBack());
    // Needed because the manager disabled itself when it was added; by now the shader and the
    // configuration are set.
    manager->SetEnabled(true);
    manager->captureDepth = true;

    cameraNode.AddComponent<DepthDependentObjectsRenderer>().layerMask =
        Layers::GetMask({"DepthDependentLayer"});
}

ShadowViewController::ShadowViewController(const ReadOnlyWorldProperty& world,
                                           Ptr<GameplayCameraTrackingSetting> cameraTracking,
                                           const ISceneShadowSettings* settings, ShadowLight& shadowLight) {
    const Handle<SceneNode> node = &SceneNode::Create("ShadowTracker - Point of interest");
    // The node belongs to this controller and is destroyed with its other disposables.
    Add([node] { Destroy(node); });
    auto& tracker = node->AddComponent<ShadowTrackerPointOfInterest>();
    tracker.SetPointOfInterest(&node->transform());

    // Without settings the light keeps its colour, bias, strength and direction, but still gets
    // the tracker and is enabled.
    if (settings) {
        shadowLight.SetShadowColor(settings->shadowColor());
        shadowLight.SetShadowDepthBias(settings->shadowDepthBias());
        shadowLight.SetShadowStrength(settings->shadowStrength());
        shadowLight.transform().SetForward(settings->shadowLightDirection());
    }
    shadowLight.SetShadowTracker(&tracker);
    shadowLight.SetEnabled(true);

    // The shared tracking object is read anew on each notification, so a change of lookAt is seen
    // without a new subscription.
    world.Subscribe(*this, [node, tracking = std::move(cameraTracking)] {
        node->transform().SetPosition(tracking->lookAt);
    });
}

}  // namespace Tav::Kel
