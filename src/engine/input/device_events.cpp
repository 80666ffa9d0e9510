/*
 * Turns SDL events into calls of `Input::Inject`. `Translate` handles keys, text, mouse and
 * fingers and passes the rest to `TranslateGamepad`, which ignores what it does not know. Pointer
 * positions, whether in points or as fractions of the window, first become window pixels and then
 * go through `ToScreen`. `gamepads_` holds the instance ids of the controllers opened here; each
 * is closed when it is unplugged or, at the latest, by the destructor, which therefore needs SDL
 * still running.
 */
#include "engine/input/device_events.h"

#include <SDL.h>

#include "engine/input/input.h"

namespace Tav {
namespace {

// Several scancodes may share one key, as the keypad's Enter does with Return. Letters are missing
// because `KeyOf` works them out.
constexpr std::pair<SDL_Scancode, KeyCode> kKeys[] = {
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},       {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
    {SDL_SCANCODE_SPACE, KeyCode::Space},         {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_KP_ENTER, KeyCode::Return},     {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace}, {SDL_SCANCODE_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_HOME, KeyCode::Home},           {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},      {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},          {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},   {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
};

// The signs stay as SDL gives them, so a stick pushed down has a positive y. Triggers run from 0
// to 1.
constexpr std::pair<int, GamepadControl> kAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, GamepadControl::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, GamepadControl::LeftY},
    {SDL_CONTROLLER_AXIS_RIGHTX, GamepadControl::RightX},
    {SDL_CONTROLLER_AXIS_RIGHTY, GamepadControl::RightY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, GamepadControl::L2},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, GamepadControl::R2},
};

constexpr std::pair<int, GamepadControl> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, GamepadControl::A},
    {SDL_CONTROLLER_BUTTON_B, GamepadControl::B},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadControl::L1},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadControl::R1},
    {SDL_CONTROLLER_BUTTON_START, GamepadControl::Start},
};

KeyCode KeyOf(SDL_Scancode scancode) {
    // Needs the letters of `KeyCode` to be consecutive like SDL's: C is A plus 2. Scancodes stand
    // for places on the keyboard, not for the letters printed there.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
    }
    const auto found = std::ranges::find(kKeys, scancode, &std::pair<SDL_Scancode, KeyCode>::first);
    return found == std::end(kKeys) ? KeyCode::Unknown : found->second;
}

// A code that is not in the table injects nothing.
void InjectControl(std::span<const std::pair<int, GamepadControl>> table, int code, float value,
                   int gamepad) {
    for (const auto& [known, control] : table) {
        if (known == code) {
            Input::Inject(GamepadInput{control, value, gamepad});
        }
    }
}

/// From pixels of the window, counted from its upper left corner.
Vector2 ToScreen(Vector2 inWindow, const Screen::Placement& placement) {
    // Flips y and takes off the margins; `placement.y` counts up from the window's lower edge. In
    // a window 1000 high with a placement at (50, 100), the point (60, 300) becomes (10, 600).
    // Points in the margins are not clamped and may come out negative.
    return {inWindow.x - static_cast<float>(placement.x),
            static_cast<float>(placement.windowHeight - placement.y) - inWindow.y};
}

void InjectFinger(PointerAction action, const SDL_TouchFingerEvent& finger,
                  const Screen::Placement& placement) {
    // SDL gives finger positions as fractions of the window, so they need its size in pixels but
    // not `pixelsPerPoint`.
    const Vector2 inWindow(finger.x * static_cast<float>(placement.windowWidth),
                           finger.y * static_cast<float>(placement.windowHeight));
    // SDL's finger ids have 64 bits. The mask keeps the low 31, which gives a non-negative int
    // that is the same for a finger's down, move and up.
    Input::Inject(
        PointerInput{action, ToScreen(inWindow, placement), static_cast<int>(finger.fingerId & INT32_MAX)});
}

}  // namespace

DeviceEvents::~DeviceEvents() {
    for (const int32_t id : gamepads_) {
        SDL_GameControllerClose(SDL_GameControllerFromInstanceID(id));
    }
}

void DeviceEvents::Translate(const SDL_Event& event, const Screen::Placement& placement,
                             float pixelsPerPoint) {
    const auto mouseAt = [&](int x, int y) {
        // Mouse positions come in points, but the placement is in pixels, so scaling comes first:
        // at 2 pixels per point, (100, 50) becomes (200, 100).
        return ToScreen(Vector2(static_cast<float>(x), static_cast<float>(y)) * pixelsPerPoint, placement);
    };
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const KeyCode key = KeyOf(event.key.keysym.scancode); key != KeyCode::Unknown) {
                Input::Inject(KeyInput{key, event.type == SDL_KEYDOWN, event.key.repeat != 0});
            }
            break;
        case SDL_TEXTINPUT: Input::Inject(TextInput{event.text.text}); break;
        case SDL_MOUSEMOTION:
            Input::Inject(PointerInput{PointerAction::Move, mouseAt(event.motion.x, event.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool isDown = event.type == SDL_MOUSEBUTTONDOWN;
            // The left button acts as a pointer, like a finger. The right one is sent as 1 and the
            // middle one as 2; SDL numbers the extra side buttons above the right one, and they
            // are ignored.
            if (event.button.button == SDL_BUTTON_LEFT) {
                Input::Inject(PointerInput{isDown ? PointerAction::Down : PointerAction::Up,
                                           mouseAt(event.button.x, event.button.y)});
            } else if (event.button.button <= SDL_BUTTON_RIGHT) {
                Input::Inject(MouseButtonInput{event.button.button == SDL_BUTTON_RIGHT ? 1 : 2, isDown});
            }
            break;
        }
        case SDL_MOUSEWHEEL: Input::Inject(WheelInput{{event.wheel.preciseX, event.wheel.preciseY}}); break;
        case SDL_FINGERDOWN: InjectFinger(PointerAction::Down, event.tfinger, placement); break;
        case SDL_FINGERMOTION: InjectFinger(PointerAction::Move, event.tfinger, placement); break;
        case SDL_FINGERUP: InjectFinger(PointerAction::Up, event.tfinger, placement); break;
        default: TranslateGamepad(event);
    }
}

void DeviceEvents::TranslateGamepad(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // On arrival `which` is a device index, which can change as devices come and go; the
            // later events carry the instance id, so that is what is kept.
            const int32_t id = SDL_JoystickGetDeviceInstanceID(event.cdevice.which);
            // SDL counts how often a controller is opened, so a second opening would also need a
            // second closing.
            if (std::ranges::count(gamepads_, id) == 0 && SDL_GameControllerOpen(event.cdevice.which)) {
                gamepads_.push_back(id);
                // A button at rest makes the new gamepad's id known before anything on it is
                // touched.
                Input::Inject(GamepadInput{GamepadControl::A, 0, id});
            }
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here `which` is already the instance id. A controller that was not opened here is
            // neither closed nor reported.
            if (std::erase(gamepads_, event.cdevice.which) > 0) {
                SDL_GameControllerClose(SDL_GameControllerFromInstanceID(event.cdevice.which));
                Input::Inject(GamepadRemoved{event.cdevice.which});
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // The lowest raw value, -32768, would give slightly less than -1 without the limit.
            InjectControl(kAxes, event.caxis.axis, std::max(event.caxis.value / 32767.0f, -1.0f),
                          event.caxis.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // SDL's state is 1 for pressed and 0 for released, and so serves as the value.
            InjectControl(kButtons, event.cbutton.button, event.cbutton.state, event.cbutton.which);
            break;
        default: break;
    }
}

}  // namespace Tav
