// The module that talks to the desktop: the window with its graphics context, the place of the screen in it,
// and the devices, whose events it turns into `InputEvent`s. Without a display it only keeps a screen size.
#pragma once

#include <optional>

#include "engine/engine.h"
#include "engine/system/screen.h"

struct SDL_Window;
union SDL_Event;

namespace Tav {

class DeviceEvents;

class WindowSystem final : public EngineModule {
public:
    /// Throws if the window or its OpenGL ES 3 context cannot be made.
    explicit WindowSystem(Engine& engine);
    ~WindowSystem() override;

    /// Reads what the desktop and the devices have sent, and follows the window's size.
    void Poll();
    void SwapBuffers();
    /// Whether swapping keeps the driver from falling behind. An offscreen surface's swap does nothing.
    bool swapWaitsForDriver() const { return window_ && !isOffscreen_; }

    const Screen::Placement& placement() const { return placement_; }
    void RequestSize(int width, int height) { requestedSize_ = {std::max(width, 1), std::max(height, 1)}; }
    bool isMinimised() const { return isMinimised_; }
    float dpi() const;
    /// Of the display that shows the window; 0 when unknown.
    double displayDiagonalInches() const;
    bool sleepAllowed() const { return sleepAllowed_; }
    void SetSleepAllowed(bool allowed);
    void SetTextInput(bool active);

    void OpenUrl(const std::string& url);
    std::string clipboardText() const;
    void SetClipboardText(const std::string& text);

private:
    struct Size {
        int width;
        int height;
    };

    bool isVisible() const { return options_.display == DisplayMode::Window; }
    void StartSubsystem(uint32_t subsystem);
    void OpenDisplay();
    Size InitialSize() const;
    void OpenWindow(Size size);
    void Resize(Size size);
    void Place(Size framebuffer);
    void OnWindowEvent(const SDL_Event& event);
    void Close();

    const EngineOptions& options_;
    uint32_t subsystems_ = 0;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<DeviceEvents> devices_;
    Screen::Placement placement_;
    std::optional<Size> requestedSize_;
    std::string clipboard_;
    bool isMinimised_ = false;
    bool isOffscreen_ = false;
    bool sleepAllowed_ = true;
};

}  // namespace Tav
