/*
 * Connects the interface camera to its canvas when a camera view model is bound, and registers the
 * scene components of the screen stack.
 */
#include "shell/screens/root_view.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene.h"
#include "runtime/reflection/type_registry.h"
#include "shell/screens/root_view_model.h"

namespace Tav::Kel {

// The canvas is looked up by name at each bind, so its node must already be in the scene. The view
// model itself is not used.
void CameraView::Bind(const Ptr<CameraViewModel>&, ITypedBinder&, CompositeDisposable&) {
    const SceneNode& canvasNode = Require(Scenes::FindNode("UICanvasPostEffect"));
    Require(canvasNode.GetComponent<Canvas>()).SetWorldCamera(&*uiCamera);
}

void RegisterRootViews(TypeRegistry& types) {
    types.Class<RootView, Component>("RootView")
        .Member<&RootView::tooltipsLayer>("tooltipsLayer")
        .Member<&RootView::vfxLayer>("vfxLayer");
    types.Class<CameraView, ViewBase>("CameraView").Member<&CameraView::uiCamera>("uiCamera");
}

}  // namespace Tav::Kel
