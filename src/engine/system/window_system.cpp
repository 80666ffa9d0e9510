/*
 * Opens the SDL window with its OpenGL ES context, keeps the screen's placement inside it and
 * passes desktop events on to the engine. The constructor builds everything in order, and `Close`
 * undoes it, both after a failed construction and in the destructor. Each `Poll` first applies a
 * requested size, then reads the window's real size, and only then translates events, so that they
 * are measured against the current placement. The display mode decides how much exists: no window
 * at all, a hidden offscreen one, or a visible one with desktop services. The static `Screen`
 * functions forward to the engine's module.
 */
#include "engine/system/window_system.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include "engine/input/device_events.h"
#include "engine/system/application.h"
#include "engine/system/engine_log.h"
#include "runtime/base/exceptions.h"

namespace Tav {
namespace {

// Also used for a visible window when the desktop's usable bounds cannot be read.
constexpr int kHeadlessHeight = 640;
constexpr int kLargestInitialHeight = 1280;
constexpr float kShareOfDesktop = 0.9f;

// Call it directly after the SDL call that failed, because the reason comes from SDL's last error.
[[noreturn]] void ThrowDisplayError(std::string_view what) {
    throw NotSupportedException(fmt::format("{}: {}", what, SDL_GetError()));
}

// Needs a running video subsystem: before that SDL returns null, from which no `string_view` may
// be made.
bool IsOffscreenDriver() {
    return std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
}

/// Graphics drivers do not free what they hold when they are unloaded, so they stay for the next engine.
void KeepLibrariesLoaded() {
    // The names are copied first and opened after the walk, so that `dlopen` does not run while
    // the loader is going through its list.
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* found) {
            static_cast<std::vector<std::string>*>(found)->emplace_back(library->dlpi_name);
            return 0;
        },
        &paths);
    for (const std::string& path : paths) {
        // `RTLD_NOLOAD` finds only what is already in memory, and `RTLD_NODELETE` marks it to
        // stay. The mark outlasts the handle, which is therefore not kept.
        dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

// The nearest whole number, but at least 1, so that no side of a size vanishes: 546.75 gives 547
// and 0.2 gives 1.
int Round(float value) {
    return std::max(static_cast<int>(std::lround(value)), 1);
}

}  // namespace

WindowSystem::WindowSystem(Engine& engine) : options_(engine.options()) {
    // The hints come before any subsystem starts, as SDL reads some of them only then. With a
    // visible window SDL turns an interrupt signal into a quit event; otherwise signals keep the
    // process's own handling.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, isVisible() ? "0" : "1");
    // Without a visible window there is no focus to gain, and SDL would drop gamepad input that
    // arrives in the background.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, isVisible() ? "0" : "1");
    // Otherwise a touch would arrive a second time as a mouse event.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    try {
        if (options_.display == DisplayMode::None) {
            Place(InitialSize());
        } else {
            OpenDisplay();
        }
        if (isVisible() || options_.readDevicesWithoutWindow) {
            StartSubsystem(SDL_INIT_EVENTS);
            // A failure here costs only the gamepads. The bit is recorded on success alone, so
            // `Close` does not quit what never started.
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
                subsystems_ |= SDL_INIT_GAMECONTROLLER;
            } else {
                EngineLog::Warning(fmt::format("Gamepads cannot be used: {}", SDL_GetError()));
            }
            devices_ = std::make_unique<DeviceEvents>();
        }
    } catch (...) {
        // A constructor that throws gets no destructor call, so what was opened so far is released
        // here.
        Close();
        throw;
    }
}

WindowSystem::~WindowSystem() {
    Close();
}

// Works on a partly built object. The devices go before the subsystems they read from, and the
// context before its window.
void WindowSystem::Close() {
    devices_.reset();
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    for (const Uint32 subsystem : {SDL_INIT_GAMECONTROLLER, SDL_INIT_VIDEO, SDL_INIT_EVENTS}) {
        // For a subsystem that was not started here the mask gives 0, which quits nothing.
        SDL_QuitSubSystem(subsystems_ & subsystem);
    }
    // SDL shuts down entirely only if this object started part of it and no subsystem is still in
    // use elsewhere in the process.
    if (subsystems_ != 0 && SDL_WasInit(0) == 0) {
        SDL_Quit();
    }
}

void WindowSystem::StartSubsystem(uint32_t subsystem) {
    if (SDL_InitSubSystem(subsystem) != 0) {
        ThrowDisplayError("The display cannot be opened");
    }
    subsystems_ |= subsystem;
}

void WindowSystem::OpenDisplay() {
    if (isVisible()) {
        // An earlier engine in the same process may have left the override below in place. The
        // reset returns to the environment's value.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    } else {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    StartSubsystem(SDL_INIT_VIDEO);
    // SDL can fall back to the offscreen driver by itself when no desktop answers, which is an
    // error for a visible window. A driver named in the environment shows up as a hint and is
    // accepted.
    if (isVisible() && IsOffscreenDriver() && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        throw NotSupportedException("There is no display to open a window on");
    }

    // The attributes must be set before the window is created. They stay in force for windows that
    // `OpenWindow` makes later.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    OpenWindow(InitialSize());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        ThrowDisplayError("OpenGL ES 3 is not available");
    }
    // Comes after the context, when the graphics driver's libraries have been loaded and can be
    // found.
    KeepLibrariesLoaded();
    // Where the driver cannot wait for the display, the target frame rate sets the pace.
    SDL_GL_SetSwapInterval(isVisible() ? 1 : 0);
    // SDL may switch text input on when video starts; here it stays off until `SetTextInput` asks
    // for it.
    SDL_StopTextInput();
}

// The options count only if both sides are positive. Otherwise the height is chosen first and the
// width follows: a usable height of 1080 and an aspect of 0.5625 give 972 and then 547, while 1440
// is capped at 1280 and gives 720.
WindowSystem::Size WindowSystem::InitialSize() const {
    if (options_.windowWidth > 0 && options_.windowHeight > 0) {
        return {options_.windowWidth, options_.windowHeight};
    }
    int height = kHeadlessHeight;
    if (SDL_Rect desktop; isVisible() && SDL_GetDisplayUsableBounds(0, &desktop) == 0) {
        height = std::min(Round(static_cast<float>(desktop.h) * kShareOfDesktop), kLargestInitialHeight);
    }
    return {Round(static_cast<float>(height) * options_.aspect), height};
}

void WindowSystem::OpenWindow(Size size) {
    const Uint32 flags = isVisible() ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
    SDL_Window* window =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                         size.height, SDL_WINDOW_OPENGL | flags);
    if (!window) {
        ThrowDisplayError("A window for OpenGL ES 3 cannot be opened");
    }
    // On a later call the context moves to the new window before the old one is destroyed, so
    // textures and buffers survive the change.
    if (window_) {
        SDL_GL_MakeCurrent(window, context_);
        SDL_DestroyWindow(window_);
    }
    window_ = window;
    isOffscreen_ = IsOffscreenDriver();
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    Place(size);
}

void WindowSystem::Resize(Size size) {
    if (!window_) {
        Place(size);
    } else if (IsOffscreenDriver()) {
        // An off-screen surface keeps the size it was made with.
        OpenWindow(size);
    } else {
        // The placement is left alone here, because the desktop may grant another size; `Poll`
        // reads the real one afterwards.
        SDL_SetWindowSize(window_, size.width, size.height);
    }
}

// Fits the largest area of the wanted aspect into the framebuffer and centres it. With an aspect
// of 0.5625, 1000 x 1600 gives 900 x 1600 at x 50, and 1000 x 2000 gives 1000 x 1778 at y 111.
void WindowSystem::Place(Size framebuffer) {
    Screen::Placement& place = placement_;
    place.windowWidth = std::max(framebuffer.width, 1);
    place.windowHeight = std::max(framebuffer.height, 1);
    place.width =
        std::min(place.windowWidth, Round(static_cast<float>(place.windowHeight) * options_.aspect));
    place.height =
        place.width < place.windowWidth
            ? place.windowHeight
            : std::min(place.windowHeight, Round(static_cast<float>(place.width) / options_.aspect));
    place.x = (place.windowWidth - place.width) / 2;
    place.y = (place.windowHeight - place.height) / 2;
}

void WindowSystem::Poll() {
    // Taking the request out applies it once. Of several made between two polls, the last one
    // wins.
    if (const std::optional<Size> size = std::exchange(requestedSize_, std::nullopt)) {
        Resize(*size);
    }
    if (subsystems_ == 0) {
        return;
    }
    // Pending resizes are taken in before the size is read below.
    SDL_PumpEvents();
    Size points{placement_.windowWidth, placement_.windowHeight};
    if (window_) {
        Size pixels{};
        SDL_GL_GetDrawableSize(window_, &pixels.width, &pixels.height);
        SDL_GetWindowSize(window_, &points.width, &points.height);
        Place(pixels);
    }
    // Events use points while the placement uses pixels: 2560 pixels over 1280 points give 2.
    // Without a window both are equal and the factor is 1.
    const float pixelsPerPoint =
        static_cast<float>(placement_.windowWidth) / static_cast<float>(std::max(points.width, 1));
    for (SDL_Event event; SDL_PollEvent(&event) != 0 && devices_;) {
        if (event.type == SDL_QUIT) {
            Application::Quit();
        } else if (event.type == SDL_WINDOWEVENT) {
            OnWindowEvent(event);
        } else {
            devices_->Translate(event, placement_, pixelsPerPoint);
        }
    }
}

void WindowSystem::OnWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            isMinimised_ = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
            Application::InjectPause(isMinimised_);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Not every desktop reports a window as restored.
            if (std::exchange(isMinimised_, false)) {
                Application::InjectPause(false);
            }
            Application::InjectFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Application::InjectFocus(false); break;
        default: break;
    }
}

void WindowSystem::SwapBuffers() {
    if (window_) {
        SDL_GL_SwapWindow(window_);
    }
}

float WindowSystem::dpi() const {
    float diagonal = 0;
    const bool isKnown = isVisible() && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &diagonal,
                                                          nullptr, nullptr) == 0;
    return isKnown ? diagonal : 0;
}

double WindowSystem::displayDiagonalInches() const {
    SDL_Rect display;
    if (dpi() <= 0 || SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) {
        return 0;
    }
    // A display of 1920 x 1080 at 96 dots per inch gives about 22.9.
    return std::hypot(display.w, display.h) / dpi();
}

void WindowSystem::SetSleepAllowed(bool allowed) {
    sleepAllowed_ = allowed;
    if (isVisible()) {
        allowed ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
    }
}

void WindowSystem::SetTextInput(bool active) {
    if (window_) {
        active ? SDL_StartTextInput() : SDL_StopTextInput();
    }
}

void WindowSystem::OpenUrl(const std::string& url) {
    if (isVisible() && SDL_OpenURL(url.c_str()) != 0) {
        EngineLog::Warning(fmt::format("{} cannot be opened: {}", url, SDL_GetError()));
    }
}

std::string WindowSystem::clipboardText() const {
    if (!isVisible()) {
        return clipboard_;
    }
    // SDL hands over a copy that the caller must release with `SDL_free`.
    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void WindowSystem::SetClipboardText(const std::string& text) {
    clipboard_ = text;
    if (isVisible() && SDL_SetClipboardText(text.c_str()) != 0) {
        EngineLog::Warning(fmt::format("The clipboard cannot be written: {}", SDL_GetError()));
    }
}

const Screen::Placement& Screen::placement() {
    return GetModule<WindowSystem>().placement();
}

int Screen::width() {
    return placement().width;
}

int Screen::height() {
    return placement().height;
}

// Measured from the screen's own corner, so the bars around it do not shift it.
Rect Screen::safeArea() {
    return RectInt{0, 0, width(), height()}.ToRect();
}

float Screen::dpi() {
    return GetModule<WindowSystem>().dpi();
}

void Screen::SetWindowSize(int width, int height) {
    GetModule<WindowSystem>().RequestSize(width, height);
}

bool Screen::sleepAllowed() {
    return GetModule<WindowSystem>().sleepAllowed();
}

void Screen::SetSleepAllowed(bool allowed) {
    GetModule<WindowSystem>().SetSleepAllowed(allowed);
}

}  // namespace Tav
