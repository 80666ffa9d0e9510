// The scene's side of the screen stack. What its slots and layers look like is told by the start scene.
#pragma once

#include "binding/views/view.h"

namespace Tav {
class Camera;
class RectTransform;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class CameraViewModel;

/// Holds two layers for the binder. The reflective view beside it does the binding.
class RootView final : public Component {
public:
    Handle<RectTransform> tooltipsLayer;
    Handle<Transform> vfxLayer;
};

/// Has its camera draw the canvas of the node "UICanvasPostEffect".
class CameraView final : public View<CameraViewModel> {
public:
    Handle<Camera> uiCamera;

    void Bind(const Ptr<CameraViewModel>& viewModel, ITypedBinder& typedBinder,
              CompositeDisposable& container) override;
};

void RegisterRootViews(TypeRegistry& types);

}  // namespace Tav::Kel
