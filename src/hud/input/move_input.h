// Steering, by the left pad or the left stick, and the marker that shows where the unit is heading.
#pragma once

#include "foundation/di/delegate.h"
#include "hud/hud_model.h"
#include "hud/input/input_queue.h"
#include "hud/input/track_pad.h"
#include "shell/persistent_settings.h"

namespace Tav::Kel {

struct HUDConfigRef;

class IMoveInputViewModel : public virtual IDisposable {
public:
    ReadOnlyReactiveProperty<Vector2> input;  ///< Has no value before the first event of the pad.
};

class MoveInputJoystickViewModel final : public WithCompositeDisposable, public IMoveInputViewModel {
public:
    MoveInputJoystickViewModel(Ptr<InputQueue> inputQueue, ReadOnlyWorldProperty world,
                               const HUDConfigRef& hudConfigRef, Ptr<HUDModel> hudModel,
                               const PersistentSettings& persistentSettings);

    Observable<bool> visible;
    Observable<bool> enabled;  ///< While it is not, the unit keeps the last move that was sent.
    Ptr<TrackPadViewModel> trackPad;
    Observable<bool> showMoveHint;
};

class IMoveMarkerViewModel : public virtual IDisposable, public ISimulationObjectViewModel {
public:
    ReactiveProperty<Vector2> touchInput;
};

class MoveMarkerViewModel final : public WithCompositeDisposable, public IMoveMarkerViewModel {
public:
    MoveMarkerViewModel(const Observable<Ptr<IReadOnlyWorld>>& world, Handle<Camera> camera,
                        const HUDConfigRef& hudConfigRef);

    Observable<bool> hasInput;
};

struct MovementViewModelFactory : Delegate<Ptr<IMoveInputViewModel>(Ptr<InputQueue>, HUDInputMode)> {
    using Delegate::Delegate;
};
struct MoveMarkerViewModelFactory : Delegate<Ptr<IMoveMarkerViewModel>()> {
    using Delegate::Delegate;
};

void RegisterMoveInput(TypeRegistry& types);

}  // namespace Tav::Kel
