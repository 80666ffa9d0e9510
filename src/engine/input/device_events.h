// Turns the desktop's keyboard, mouse, touch and gamepad events into `InputEvent`s, and keeps the gamepads
// that are plugged in open.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/system/screen.h"

union SDL_Event;

namespace Tav {

class DeviceEvents {
public:
    DeviceEvents() = default;
    DeviceEvents(const DeviceEvents&) = delete;
    DeviceEvents& operator=(const DeviceEvents&) = delete;
    ~DeviceEvents();

    /// The mouse speaks in the window's points, which are not pixels on a dense display.
    void Translate(const SDL_Event& event, const Screen::Placement& placement, float pixelsPerPoint);

private:
    void TranslateGamepad(const SDL_Event& event);

    std::vector<int32_t> gamepads_;
};

}  // namespace Tav
