/*
 * Places the menu camera at a random preset and records in undo_ how to take back the
 * post-processing of the cameras below this node. Cleanup runs that record.
 */
#include "match_views/camera/ui_camera_preposition_view.h"

#include "engine/graphics/camera.h"
#include "engine/scene/scene.h"
#include "rendering/post_processing/post_process_manager.h"
#include "runtime/base/random.h"

namespace Tav::Kel {

void UICameraPrepositionView::PrepareCameraViewRandomPosition() {
    undo_ = Make<CompositeDisposable>();
    const Handle<PostProcessManager> manager = Scenes::FindFirst<PostProcessManager>();

    const Transform& view = *At(views, RandomGenerator::Shared().Next(static_cast<int>(views.size())));
    mainCamera->transform().SetPositionAndRotation(view.position(), view.rotation());

    for (const Handle<Camera> camera : GetComponentsInChildren<Camera>()) {
        // A camera with this component is not attached by hand, so its clean-up switches its node
        // off instead of releasing it.
        if (camera->GetComponent<AttachCameraToPostProcess>()) {
            undo_->Add([camera] {
                // Tested when the clean-up runs, as the camera may have been destroyed by then.
                if (camera) camera->sceneNode().SetActive(false);
            });
        } else {
            manager->AttachCameraToPostProcess(camera);
            undo_->Add([manager, camera] {
                if (manager && camera) manager->ReleaseCameraFromPostProcess(camera);
            });
        }
    }
}

void UICameraPrepositionView::Cleanup() {
    // Emptying undo_ first makes a second call, or one without a preparation, do nothing.
    if (const auto undo = std::exchange(undo_, nullptr)) undo->Dispose();
}

}  // namespace Tav::Kel
