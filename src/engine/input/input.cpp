/*
 * Keeps the pollable state of keyboard, mouse, touches and gamepads, and serves it through the
 * `Input` functions, which forward to the `InputSystem` module. `Inject` only queues. `BeginFrame`
 * wipes the previous frame's edges and deltas, then plays the queue in order through `Accept`,
 * which hands each event to its `Apply` overload and lists it in `events` only if that overload
 * accepts it. The polling calls then read the folded state, so it changes between frames and not
 * when an event arrives. The named axes and buttons can be blocked as a group; keys, touches and
 * mouse stay readable.
 */
#include "engine/input/input.h"

#include "engine/input/input_system.h"
#include "engine/system/time_system.h"
#include "engine/system/window_system.h"
#include "runtime/base/exceptions.h"

namespace Tav {
namespace {

/// A stick reads exactly 0 up to this deflection: the game moves at full speed for any other reading.
constexpr float kDeadZone = 0.2f;
// Analog triggers become buttons here: a reading of 0.5 is still up, 0.51 is down.
constexpr float kPressedAbove = 0.5f;
/// The arrows stand in for the right stick, which aims a lob as far as it is pushed: held this long, they
/// reach the full deflection.
constexpr float kArrowsReachFullIn = 1.2f;

// B and Start are left out, so asking for them by name throws; they reach the game as Escape,
// through `Key`.
constexpr std::pair<std::string_view, GamepadControl> kNamedButtons[] = {
    {"A", GamepadControl::A},   {"L1", GamepadControl::L1}, {"L2", GamepadControl::L2},
    {"R1", GamepadControl::R1}, {"R2", GamepadControl::R2},
};

template <class Enum>
constexpr size_t IndexOf(Enum value) {
    return static_cast<size_t>(value);
}

// A lifted touch stays in the list until the next frame, so being listed does not mean being down.
bool IsDown(const Touch& touch) {
    return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
}

InputSystem& System() {
    return GetModule<InputSystem>();
}

}  // namespace

// Raises an edge only when the state changes, and never clears one. A press and release within one
// frame therefore leave `isHeld` false with both `wentDown` and `wentUp` true.
void ButtonState::Set(bool held) {
    if (std::exchange(isHeld, held) != held) {
        (held ? wentDown : wentUp) = true;
    }
}

void InputSystem::BeginFrame() {
    ForgetLastFrame();
    std::vector<InputEvent> arrived = std::exchange(queue, {});
    // An index into the batch just taken, so it has to be taken and reset together with the queue.
    const std::optional<size_t> releaseAfter = std::exchange(releaseAfter_, std::nullopt);
    // Runs one step past the last event. With three events queued before the release, the index is
    // 3, and only that extra step reaches it; with an empty queue the index 0 works the same way.
    for (size_t at = 0; at <= arrived.size(); ++at) {
        if (at == releaseAfter) {
            AcceptReleases();
        }
        if (at < arrived.size()) {
            Accept(std::move(arrived[at]));
        }
    }
    // A hold through a dialog counts from the moment the controls come back.
    const bool isAiming = !gameControlsBlocked && ArrowKeys() != Vector2();
    // Unscaled time lets the arrows build up at the same pace when game time is slowed. Opposite
    // arrows cancel to zero and restart the count, while going straight from one arrow to another
    // keeps it.
    arrowsHeldFor_ = isAiming ? arrowsHeldFor_ + GetModule<TimeSystem>().unscaledDeltaTime : 0;
}

void InputSystem::ForgetLastFrame() {
    events.clear();
    scrollDelta = {};
    // Touches that ended last frame were kept so that the game could see their final phase; now
    // they go. The others rest as `Stationary` until an event moves them.
    std::erase_if(touches, [](const Touch& touch) { return !IsDown(touch); });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    for (const std::span<ButtonState> buttons :
         {std::span<ButtonState>(keys_), {mouseButtons_}, {gameButtons_}}) {
        for (ButtonState& button : buttons) {
            // Only the edges are cleared; `isHeld` carries over until a release arrives.
            button.wentDown = button.wentUp = false;
        }
    }
}

void InputSystem::Accept(InputEvent event) {
    // `Apply` reads the event before it is moved into the list. A refused event leaves no trace in
    // `events`.
    if (std::visit([this](const auto& input) { return Apply(input); }, event)) {
        events.push_back(std::move(event));
    }
}

void InputSystem::AcceptReleases() {
    // Walks a copy, because `Accept` works on `touches` itself. A touch already lifted this frame
    // is refused there and gets no second ending.
    for (const Touch& touch : std::vector(touches)) {
        Accept(PointerInput{PointerAction::Cancel, touch.position, touch.fingerId});
    }
    // Refused if the button is not held, so only real releases show up in `events`. The left
    // button was let go above, along with the last touch.
    Accept(MouseButtonInput{1, false});
    Accept(MouseButtonInput{2, false});
    // No release is reported for keys: that of Escape would close a dialog.
    for (ButtonState& key : keys_) {
        // Written directly instead of through `Set`, which would raise `wentUp`.
        key.isHeld = false;
    }
    for (auto& [id, gamepad] : gamepads_) {
        // The pads stay listed, so `gamepadCount` does not change. A control reads 0 until its
        // next event.
        gamepad.fill(0);
    }
    // Without this, the next `RefreshGameButtons` would find the zeroed pads and report a release
    // for each button that was held.
    gameButtons_.fill({});
}

bool InputSystem::Apply(const PointerInput& input) {
    // The `IsDown` test matters when a finger lifts and lands again within a frame: the ended
    // touch has the same id and must not be revived.
    auto touch = std::ranges::find_if(
        touches, [&](const Touch& known) { return known.fingerId == input.pointerId && IsDown(known); });
    const bool isKnown = touch != touches.end();
    if (!isKnown && input.action == PointerAction::Move && input.pointerId == MousePointerId) {
        mousePosition = input.position;
        return true;
    }
    // Refuses a second `Down` for a pointer that is already down, and a `Move`, `Up` or `Cancel`
    // for one that is not.
    if (isKnown == (input.action == PointerAction::Down)) {
        return false;
    }
    if (!isKnown) {
        // Inserting may reallocate the vector, so the iterator is replaced by the one returned.
        touch = touches.insert(touches.end(), {input.pointerId, TouchPhase::Began, input.position, {}});
    }
    // Adds up all moves of the frame: from x 10 to 14 to 20 gives 4 + 6 = 10. A new touch adds
    // zero, as it was inserted at this position.
    touch->deltaPosition += input.position - std::exchange(touch->position, input.position);
    if (input.action == PointerAction::Up || input.action == PointerAction::Cancel) {
        // A touch that begins and moves in one frame stays `Began`, so the game does not miss its
        // start. One that begins and ends in one frame shows only its ending.
        touch->phase = input.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
    } else if (touch->phase != TouchPhase::Began) {
        touch->phase = TouchPhase::Moved;
    }
    // Touches are kept in the order they landed, so the earliest one still down drives the mouse.
    // The left button is held while any finger is down; a second finger raises no new press.
    const auto first = std::ranges::find_if(touches, IsDown);
    mousePosition = first == touches.end() ? input.position : first->position;
    mouseButtons_[0].Set(first != touches.end());
    return true;
}

bool InputSystem::Apply(const MouseButtonInput& input) {
    ButtonState& button = At(mouseButtons_, input.button);
    const bool isChange = button.isHeld != input.isDown;
    button.Set(input.isDown);
    return isChange;
}

bool InputSystem::Apply(const WheelInput& input) {
    scrollDelta += input.delta;
    return true;
}

bool InputSystem::Apply(const KeyInput& input) {
    // Auto-repeat passes into `events` but raises no new `wentDown`, since the state does not
    // change.
    At(keys_, static_cast<int>(input.key)).Set(input.isDown);
    RefreshGameButtons();
    return true;
}

bool InputSystem::Apply(const GamepadInput& input) {
    // The first event from an unknown id adds a pad with all controls at 0, which `gamepadCount`
    // then includes.
    At(gamepads_[input.gamepadId], static_cast<int>(input.control)) = input.value;
    RefreshGameButtons();
    return true;
}

bool InputSystem::Apply(const GamepadRemoved& input) {
    gamepads_.erase(input.gamepadId);
    // Buttons that only the removed pad was holding go up now.
    RefreshGameButtons();
    return true;
}

void InputSystem::RefreshGameButtons() {
    // The stick axes come before `A` in the enum and are skipped. The pads are merged, so a button
    // goes up only once no pad holds it.
    for (size_t control = IndexOf(GamepadControl::A); control < kControlCount; ++control) {
        const bool isSpace =
            control == IndexOf(GamepadControl::R1) && keys_[IndexOf(KeyCode::Space)].isHeld && !isTyping;
        gameButtons_[control].Set(isSpace || std::ranges::any_of(gamepads_, [&](const auto& gamepad) {
                                      return gamepad.second[control] > kPressedAbove;
                                  }));
    }
}

ButtonState InputSystem::Key(KeyCode key) const {
    ButtonState state = At(keys_, static_cast<int>(key));
    if (key == KeyCode::Escape) {
        // Read whether or not the game controls are blocked, so a gamepad can still send Escape to
        // a dialog.
        for (const GamepadControl control : {GamepadControl::B, GamepadControl::Start}) {
            const ButtonState& button = gameButtons_[IndexOf(control)];
            state = {state.isHeld || button.isHeld, state.wentDown || button.wentDown,
                     state.wentUp || button.wentUp};
        }
    }
    return state;
}

ButtonState InputSystem::MouseButton(int button) const {
    return At(mouseButtons_, button);
}

ButtonState InputSystem::NamedButton(std::string_view name) const {
    for (const auto& [known, control] : kNamedButtons) {
        if (known == name) {
            // Blocking hides the edges too: a release during a dialog is not seen afterwards.
            return gameControlsBlocked ? ButtonState() : gameButtons_[IndexOf(control)];
        }
    }
    throw ArgumentException(fmt::format("There is no input button '{}'", name));
}

Vector2 InputSystem::Stick(GamepadControl x, GamepadControl y) const {
    Vector2 sum;
    for (const auto& [id, gamepad] : gamepads_) {
        const Vector2 stick(gamepad[IndexOf(x)], gamepad[IndexOf(y)]);
        // Rescales what lies beyond the dead zone so that the output starts at 0: a deflection of
        // 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. Several pads add up, and `Axis` limits the sum.
        sum += stick.normalized() * Mathf::InverseLerp(kDeadZone, 1, stick.magnitude());
    }
    return sum;
}

Vector2 InputSystem::ArrowStick() const {
    // Held for 0.6 seconds, an arrow gives half deflection. Normalizing keeps a diagonal from
    // being longer than a single arrow.
    return ArrowKeys().normalized() * std::min(arrowsHeldFor_ / kArrowsReachFullIn, 1.0f);
}

Vector2 InputSystem::KeyPad(KeyCode left, KeyCode right, KeyCode up, KeyCode down) const {
    const auto held = [this](KeyCode key) {
        return !isTyping && keys_[IndexOf(key)].readsHeld() ? 1.0f : 0.0f;
    };
    // Down is positive, opposite keys cancel, and a diagonal has length 1.41; the callers
    // normalize or clamp it.
    return {held(right) - held(left), held(down) - held(up)};
}

float InputSystem::Axis(std::string_view name) const {
    const bool isMove = name == "Horizontal" || name == "Vertical";
    // Checked before the block, so a wrong name throws even during a dialog.
    if (!isMove && name != "Horizontal Right" && name != "Vertical Right") {
        throw ArgumentException(fmt::format("There is no input axis '{}'", name));
    }
    if (gameControlsBlocked) {
        return 0;
    }
    // Down is positive until the last step, as it is on a stick.
    const Vector2 raw = isMove ? Stick(GamepadControl::LeftX, GamepadControl::LeftY) +
                                     KeyPad(KeyCode::A, KeyCode::D, KeyCode::W, KeyCode::S)
                               : Stick(GamepadControl::RightX, GamepadControl::RightY) + ArrowStick();
    // The pair is clamped as one vector: W and D together give (0.71, -0.71), not (1, -1).
    const Vector2 axes = Vector2::ClampMagnitude(raw, 1);
    if (name.starts_with("Horizontal")) {
        return axes.x;
    }
    // Subtracting from 0 gives a plain 0 at rest, where negating would give -0.
    return isMove ? 0 - axes.y : axes.y;
}

void Input::Inject(InputEvent event) {
    System().queue.push_back(std::move(event));
}

// The next `BeginFrame` refills this same vector; copy what has to outlive the frame.
const std::vector<InputEvent>& Input::events() {
    return System().events;
}

const std::vector<Touch>& Input::touches() {
    return System().touches;
}

Vector2 Input::mousePosition() {
    return System().mousePosition;
}

Vector2 Input::mouseScrollDelta() {
    return System().scrollDelta;
}

bool Input::GetMouseButton(int button) {
    return System().MouseButton(button).isHeld;
}

bool Input::GetMouseButtonDown(int button) {
    return System().MouseButton(button).wentDown;
}

bool Input::GetMouseButtonUp(int button) {
    return System().MouseButton(button).wentUp;
}

// A tap that fits within one frame is not held here and shows only in `GetKeyDown` and `GetKeyUp`;
// `GetButton` does count it.
bool Input::GetKey(KeyCode key) {
    return System().Key(key).isHeld;
}

bool Input::GetKeyDown(KeyCode key) {
    return System().Key(key).wentDown;
}

bool Input::GetKeyUp(KeyCode key) {
    return System().Key(key).wentUp;
}

float Input::GetAxis(std::string_view name) {
    return System().Axis(name);
}

bool Input::GetButton(std::string_view name) {
    return System().NamedButton(name).readsHeld();
}

bool Input::GetButtonDown(std::string_view name) {
    return System().NamedButton(name).wentDown;
}

bool Input::GetButtonUp(std::string_view name) {
    return System().NamedButton(name).wentUp;
}

// State is still tracked while blocked, so a button held throughout reads held again once
// unblocked.
void Input::SetGameControlsBlocked(bool blocked) {
    System().gameControlsBlocked = blocked;
}

int Input::gamepadCount() {
    return System().gamepadCount();
}

void Input::StartTextInput() {
    System().isTyping = true;
    GetModule<WindowSystem>().SetTextInput(true);
}

void Input::StopTextInput() {
    System().isTyping = false;
    GetModule<WindowSystem>().SetTextInput(false);
}

}  // namespace Tav
