/*
 * Projects a point of the scene onto the screen and from there onto the canvas, and moves a piece
 * of the HUD to it. Bind does this once straight away and then again on each update of the HUD
 * phase, until the container is disposed.
 */
#include "hud/units/follow_simulation_object_view.h"

#include "engine/canvas/rect_transform.h"
#include "engine/graphics/camera.h"
#include "match_views/view_lifecycle.h"
#include "runtime/reflection/facets.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

void FollowSimulationObjectView::Bind(const Ptr<ISimulationObjectViewModel>& viewModel, ITypedBinder&,
                                      CompositeDisposable& container) {
    // Held as a property, not just subscribed to, because the place must be worked out anew when
    // only the camera has moved and the stream has nothing new to send.
    const auto position = AddTo(viewModel->position.ToReadOnlyReactiveProperty(), container);
    const auto place = [position, camera = viewModel->gameCamera, content = content] {
        if (camera && content)
            content->SetPosition(
                content->ScreenToWorldPoint(camera->WorldToScreenPoint(position.Value()).xy()));
    };
    // At once too, or it would show in the middle of the screen for its first frame.
    place();
    ViewLifecycle::EveryUpdate(ViewLifecycle::Phase::HUD).Subscribe(container, place);
}

void RegisterFollowSimulationObjectView(TypeRegistry& types) {
    types.Class<ISimulationObjectViewModel>("ISimulationObjectViewModel")
        .Member<&ISimulationObjectViewModel::gameCamera>("gameCamera")
        .Member<&ISimulationObjectViewModel::position>("position");
    types.Class<FollowSimulationObjectView, ViewBase>("FollowSimulationObjectView")
        .Member<&FollowSimulationObjectView::content>("content");
}

}  // namespace Tav::Kel
