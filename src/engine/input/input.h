// What the player does, as of the start of this frame. Devices and tests feed the same queue of
// `InputEvent`s. The left mouse button is a touch. Losing the focus releases every key and cancels every
// touch.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/math/vector.h"

namespace Tav {

/// Keys by their place on the keyboard, so that WASD keeps its shape in every layout.
// clang-format off
enum class KeyCode {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Escape, Space, Return, Tab, Backspace, Delete, Home, End,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl,
    Count,
};
// clang-format on

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// The finger that the left mouse button stands for.
constexpr int MousePointerId = -1;

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;       ///< Screen pixels from the lower left corner; may lie outside the screen.
    Vector2 deltaPosition;  ///< Since the last frame.
};

/// `Move` is also sent for a mouse that is not pressed.
enum class PointerAction { Down, Move, Up, Cancel };

struct PointerInput {
    PointerAction action = PointerAction::Move;
    Vector2 position;  ///< Screen pixels from the lower left corner.
    int pointerId = MousePointerId;
};

/// The right (1) or the middle (2) button; the left one is a `PointerInput`.
struct MouseButtonInput {
    int button = 1;
    bool isDown = true;
};

struct WheelInput {
    Vector2 delta;  ///< Notches; +y is away from the user.
};

struct KeyInput {
    KeyCode key = KeyCode::Unknown;
    bool isDown = true;
    bool isRepeat = false;
};

struct TextInput {
    std::string text;  ///< UTF-8.
};

enum class GamepadControl { LeftX, LeftY, RightX, RightY, A, B, L1, L2, R1, R2, Start, Count };

struct GamepadInput {
    GamepadControl control = GamepadControl::A;
    float value = 0;  ///< Sticks: -1 to 1, right and down positive. Buttons and triggers: 0 to 1.
    int gamepadId = 0;
};

struct GamepadRemoved {
    int gamepadId = 0;
};

using InputEvent = std::variant<PointerInput, MouseButtonInput, WheelInput, KeyInput, TextInput, GamepadInput,
                                GamepadRemoved>;

namespace Input {

/// Queues an event for the next frame.
void Inject(InputEvent event);
/// This frame's events in the order they happened; a press and its release may share a frame.
const std::vector<InputEvent>& events();

/// Fingers that are down, or were lifted this frame.
const std::vector<Touch>& touches();
/// The mouse, or the finger that went down first.
Vector2 mousePosition();
Vector2 mouseScrollDelta();
/// 0 is the left button or any finger, 1 the right and 2 the middle button.
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);

/// A gamepad's B and Start buttons count as Escape.
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);

/// -1 to 1, unsmoothed, exactly 0 at rest, and within the unit circle together with its partner.
/// "Horizontal" and "Vertical" (up positive) are WASD and the left stick; "Horizontal Right" and
/// "Vertical Right" (DOWN positive) are the arrows and the right stick. The arrows deflect that pair from 0
/// to full over a second and a bit of holding, as a thumb pushes a stick out. Throws for any other name.
float GetAxis(std::string_view name);
/// "A", "L1", "L2", "R1" and "R2" of a gamepad; Space is "R1". Throws for any other name.
bool GetButton(std::string_view name);
bool GetButtonDown(std::string_view name);
bool GetButtonUp(std::string_view name);
/// While set, the named axes and buttons read idle: for the time a dialog is on top.
void SetGameControlsBlocked(bool blocked);
int gamepadCount();

/// `TextInput` events come from the keyboard only between these two calls, and the named axes and buttons
/// ignore the keyboard meanwhile.
void StartTextInput();
void StopTextInput();

}  // namespace Input
}  // namespace Tav
