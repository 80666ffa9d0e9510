// Keeps a piece of the HUD over its point of the scene, after the camera has moved in the same frame.
#pragma once

#include "binding/views/view.h"
#include "hud/hud_model.h"

namespace Tav {
class RectTransform;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class FollowSimulationObjectView final : public View<ISimulationObjectViewModel> {
public:
    Handle<RectTransform> content;  ///< Stays where it is once the game's camera is gone.

    void Bind(const Ptr<ISimulationObjectViewModel>& viewModel, ITypedBinder& typedBinder,
              CompositeDisposable& container) override;
};

void RegisterFollowSimulationObjectView(TypeRegistry& types);

}  // namespace Tav::Kel
