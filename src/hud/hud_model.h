// The one place where the state of the controls lives. Scripts and greetings write it; the controls follow
// it.
#pragma once

#include "engine/scene/handle.h"
#include "match/runtime/world_property.h"
#include "match/scripting/hud_contracts.h"
#include "runtime/math/vector.h"

namespace Tav {
class Camera;
}

namespace Tav::Kel {

class HUDModel final : public WithCompositeDisposable, public IHUDControls {
public:
    /// `isActive` says whether this match teaches the controls.
    HUDModel(const Observable<Ptr<IReadOnlyWorld>>& world, bool isActive);

    ReactiveProperty<bool> showBasicInstructions;
    Observable<bool> showSelfHint = Observables::Return(false);
    Observable<bool> showEnemyHint = Observables::Return(false);
    Observable<bool> isTutorialActive;  ///< Only while the player's own unit is running.

    const ReadOnlyReactiveProperty<MoveControlsState>& moveControlsState() const { return moveControls_; }
    const ReadOnlyReactiveProperty<ShootControlsState>& shootControlsState() const { return shootControls_; }
    const ReadOnlyReactiveProperty<SupplyControlsState>& supplyControlsState() const {
        return supplyControls_;
    }

    void SetupMoveControls(MoveControlsState state) override { moveControls_.SetValue(state); }
    void SetupShootControls(ShootControlsState state) override { shootControls_.SetValue(state); }
    void SetupSupplyControls(SupplyControlsState state) override { supplyControls_.SetValue(state); }

private:
    ReactiveProperty<MoveControlsState> moveControls_;
    ReactiveProperty<ShootControlsState> shootControls_;
    ReactiveProperty<SupplyControlsState> supplyControls_;
};

/// Something of the HUD that is drawn over a point of the scene.
class ISimulationObjectViewModel : public virtual Object {
public:
    Handle<Camera> gameCamera;
    Observable<Vector3> position;
};

}  // namespace Tav::Kel
