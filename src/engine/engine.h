// The engine: one frame loop and the modules that plug into it. At most one engine lives at a time and owns
// all engine state, so a process can start and stop it any number of times. Facades such as `Time`, `Input`
// and `Resources` forward to it, and throw when there is none.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tav {

class Engine;

/// The steps of a frame, in order.
enum class FramePhase {
    Input,       ///< Device events have been read, and pause and focus announced.
    Pointers,    ///< The canvas delivers pointer events.
    Start,       ///< Components that were enabled since the last frame start.
    Physics,     ///< Trigger messages.
    Update,      ///< Components update.
    Streams,     ///< Every-frame streams, timers, routines and task continuations.
    Animation,   ///< Clips and animators.
    Particles,   ///< Particles and trails.
    LateUpdate,  ///< Components, then streams.
    Audio,
    Layout,
    Cameras,  ///< This and the next two are skipped while drawing is switched off.
    Canvas,
    Gui,
    /// The last chance to draw on a frame's picture; the window's buffers are swapped afterwards. With
    /// `presentsLate` it comes in the next frame, after `Layout`, or before `Run` waits for that frame.
    Present,
    EndOfFrame,
    Cleanup,  ///< Destruction and release.
};

/// A part of the engine with state of its own. Its constructor takes `Engine&` or nothing.
class EngineModule {
public:
    virtual ~EngineModule() = default;

    /// Within a phase, modules run in the order they were made. An exception is logged.
    virtual void OnPhase(FramePhase /*phase*/) {}
    /// Scenes and cached assets are gone; all modules and the graphics context still exist. Modules are told,
    /// and afterwards destroyed, in the reverse of the order they were made.
    virtual void OnShutdown() {}
};

enum class DisplayMode {
    None,       ///< No window and no graphics context: drawing goes to the do-nothing back end.
    Offscreen,  ///< A real graphics context whose window is never shown.
    Window,
};

enum class AudioOutput {
    None,
    Loopback,  ///< Samples are mixed only when asked for, and handed to the caller.
    Device,    ///< Silent if there is no sound device.
};

struct EngineOptions {
    std::string title = "Kel Arena";
    std::string identifier = "kel-arena";  ///< Names the per-user folders.
    std::string version = "1.0.0";

    DisplayMode display = DisplayMode::None;
    AudioOutput audio = AudioOutput::None;
    /// Pixels. 0 picks a window that fits the desktop, or 360 x 640 when there is none.
    int windowWidth = 0;
    int windowHeight = 0;
    /// Width over height of the viewport that is letterboxed in the window.
    float aspect = 9.0f / 16.0f;
    /// Whether keyboard, mouse, touch and gamepads are read without a visible window too.
    bool readDevicesWithoutWindow = false;
    /// Shows each drawn frame in the next one, once that has updated, so that the driver finishes a picture
    /// while the game updates the next. Off, a frame is shown as it ends, which is what a test that reads the
    /// window expects.
    bool presentsLate = false;

    /// Searched in order: the first root that has an asset wins.
    std::vector<std::filesystem::path> assetRoots;
    /// Empty: the user's XDG folders.
    std::filesystem::path dataFolder;
    std::filesystem::path cacheFolder;

    /// Monotonic seconds, read by `RunFrame`. Empty: the system's steady clock.
    std::function<double()> clock;
    /// Hands a link to the desktop. Empty: the user's browser with a window, else only the log.
    std::function<void(const std::string& url)> openUrl;
};

class Engine {
public:
    /// Throws if an engine lives already, another process uses the data folder, or the display fails.
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current() { return current_ ? *current_ : ThrowNoEngine(); }
    /// For destructors that may run after the engine is gone.
    static Engine* TryCurrent() { return current_; }

    const EngineOptions& options() const { return options_; }

    /// The module of type `M`, made on first use. `engine_setup.cpp` makes those that must exist from the
    /// start.
    template <class M>
    M& Module() {
        if (M* module = FindModule<M>()) {
            return *module;
        }
        if constexpr (std::is_constructible_v<M, Engine&>) {
            return static_cast<M&>(AddModule(SlotOf<M>(), std::make_unique<M>(*this)));
        } else {
            return static_cast<M&>(AddModule(SlotOf<M>(), std::make_unique<M>()));
        }
    }
    /// Null before the module's first use and after its destruction.
    template <class M>
    M* FindModule() const {
        const size_t slot = SlotOf<M>();
        return slot < moduleBySlot_.size() ? static_cast<M*>(moduleBySlot_[slot]) : nullptr;
    }

    /// Runs frames at the target frame rate until quitting is asked for. Returns the exit code.
    int Run();
    /// One frame, as long as the clock says.
    void RunFrame();
    /// One frame of the given length, whatever the clock says.
    void Step(double realSeconds);

    /// Whether an OpenGL ES 3 context is current. Fixed for the engine's life.
    bool hasGraphicsContext() const { return options_.display != DisplayMode::None; }
    /// Lets a test skip the drawing of frames that nobody looks at.
    bool drawingEnabled = true;

private:
    template <class M>
    static size_t SlotOf() {
        static const size_t slot = NewModuleSlot();
        return slot;
    }
    static size_t NewModuleSlot();
    [[noreturn]] static Engine& ThrowNoEngine();
    EngineModule& AddModule(size_t slot, std::unique_ptr<EngineModule> module);
    void RunPhases(FramePhase first, FramePhase last);
    /// Shows the picture that was drawn last, if it has not been shown.
    void PresentPicture();
    void Shutdown();

    struct State;
    static inline Engine* current_ = nullptr;

    EngineOptions options_;
    std::vector<EngineModule*> moduleBySlot_;
    std::unique_ptr<State> state_;
};

/// The module of type `M` of the living engine.
template <class M>
M& GetModule() {
    return Engine::Current().Module<M>();
}

/// Null if there is no engine or no such module (any more).
template <class M>
M* TryGetModule() {
    return Engine::TryCurrent() ? Engine::TryCurrent()->FindModule<M>() : nullptr;
}

}  // namespace Tav
