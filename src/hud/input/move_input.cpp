/*
 * Holds the two halves of steering. The joystick model merges finger and left stick in one pad,
 * turns the result to suit the unit's side, publishes it as `input` and passes it to the queue
 * while dragging is enabled. The marker model takes a direction through touchInput and places a
 * point ahead of the unit.
 */
#include "hud/input/move_input.h"

#include "content/combat/hud_config.h"
#include "content/combat/vehicles.h"
#include "engine/input/input.h"
#include "foundation/math/conversions.h"
#include "hud/unit_streams.h"
#include "runtime/reflection/facets.h"
#include "runtime/reflection/type_registry.h"
#include "shell/menu_streams.h"

namespace Tav::Kel {

MoveInputJoystickViewModel::MoveInputJoystickViewModel(Ptr<InputQueue> inputQueue,
                                                       ReadOnlyWorldProperty world,
                                                       const HUDConfigRef& hudConfigRef,
                                                       Ptr<HUDModel> hudModel,
                                                       const PersistentSettings& persistentSettings) {
    const auto& controls = hudModel->moveControlsState();
    trackPad =
        AddTo(Make<TrackPadViewModel>(hudConfigRef.sensitivityTouchPad, hudConfigRef.clickTimeThreshold,
                                      Not(persistentSettings.simpleHud)),
              *this);
    visible = controls.Select([](MoveControlsState state) { return state.visible; });
    enabled = controls.Select([](MoveControlsState state) { return state.dragEnabled; });

    const auto leftStick = Observables::EveryUpdate().Select(
        [] { return Vector2(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")); });
    // A resting stick repeats no value, so it does not overwrite what a finger sends in each
    // frame. Normalizing makes any tilt full speed: (0.3, 0) becomes (1, 0), while zero stays zero
    // and stops the unit.
    trackPad->FollowStick(
        leftStick.DistinctUntilChanged(),
        [](Vector2 stick) { return TrackPadEventData{stick.normalized(), true}; }, true);

    // The drag flag is not looked at, so even a movement too short to count as a drag steers.
    const auto towardsWorld = [world](const TrackPadEventData& move) {
        return world.Value()->self().state().isInversePosition ? -move.delta : move.delta;
    };
    input = AddTo(trackPad->onPointerMove.Select(towardsWorld).ToSequentialReadOnlyReactiveProperty(), *this);
    input.Subscribe(*this, [inputQueue, controls](Vector2 move) {
        // Only the sending is gated; `input` goes on changing while steering is disabled.
        if (controls.Value().dragEnabled) inputQueue->SetMove({move.x, 0, move.y});
    });

    // A touch hides the hint, and it returns moveHintDelay seconds after the release unless
    // another touch comes first.
    showMoveHint =
        And(controls.Select([](MoveControlsState state) { return state.dragHintEnabled; }),
            ShowHintWhenIdle(trackPad->onPointerDown, trackPad->onPointerUp, hudConfigRef.moveHintDelay));
}

MoveMarkerViewModel::MoveMarkerViewModel(const Observable<Ptr<IReadOnlyWorld>>& world, Handle<Camera> camera,
                                         const HUDConfigRef& hudConfigRef) {
    const UnitStream self = GetReactiveSelf(world);
    // With a vehicle radius of 1.5 and a gap of 0.5, a full touch of (0, 1) puts the marker 2
    // units ahead along z, and (0, 0.5) puts it 1 unit ahead. The height stays that of the unit.
    const auto ahead = [gap = hudConfigRef.moveMarkerRadius](Vector2 touch, IReadOnlyPlayer* unit) {
        return ToEngine(unit->state().position) +
               Vector3(touch.x, 0, touch.y) * (unit->vehicleRef()->radius + gap);
    };
    gameCamera = std::move(camera);
    position = AddTo(touchInput.CombineLatest(self, ahead).ToReadOnlyReactiveProperty(), *this);
    // A unit that is not running shows no input, even with a finger on the pad.
    hasInput = And(touchInput.Select([](Vector2 touch) { return touch.magnitude() > 0; }),
                   Watch(self, &Player::isRunning));
}

void RegisterMoveInput(TypeRegistry& types) {
    using Joystick = MoveInputJoystickViewModel;
    types.Class<IMoveInputViewModel>("IMoveInputViewModel").Member<&IMoveInputViewModel::input>("input");
    types.Class<Joystick, IMoveInputViewModel>("MoveInputJoystickViewModel")
        .Member<&Joystick::visible>("visible")
        .Member<&Joystick::enabled>("enabled")
        .Member<&Joystick::trackPad>("trackPad")
        .Member<&Joystick::showMoveHint>("showMoveHint");
    // touchInput is declared in the interface but listed here, since only the concrete class is
    // registered.
    types.Class<MoveMarkerViewModel, ISimulationObjectViewModel>("MoveMarkerViewModel")
        .Member<&MoveMarkerViewModel::touchInput>("touchInput")
        .Member<&MoveMarkerViewModel::hasInput>("hasInput");
}

}  // namespace Tav::Kel
