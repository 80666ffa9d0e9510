/*
 * Owns the engine's modules, paces the frames and leads the modules through the phases of each.
 * `Run` waits until a frame is due, `RunFrame` measures the time since the last one, and `Step`
 * does the frame itself. A drawn picture is marked as pending and shown at once or, when
 * presenting late, in spare time before the next frame or during it. Only one engine can be
 * current, from early in its constructor to the end of `Shutdown`.
 */
#include "engine/engine.h"

#include <thread>

#include "engine/engine_setup.h"
#include "engine/input/input_system.h"
#include "engine/resources/resource_system.h"
#include "engine/scene/scene_system.h"
#include "engine/system/application_system.h"
#include "engine/system/engine_log.h"
#include "engine/system/guarded.h"
#include "engine/system/time_system.h"
#include "engine/system/window_system.h"
#include "runtime/base/release_queue.h"
#include "runtime/reflection/type_registry.h"
#include "runtime/tasks/flow_scope.h"

namespace Tav {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kPausedFrameRate = 10;

double SteadySeconds() {
    return std::chrono::duration<double>(SteadyClock::now().time_since_epoch()).count();
}

}  // namespace

struct Engine::State {
    struct Entry {
        // Kept so that `Shutdown` can clear the module's place in `moduleBySlot_`.
        size_t slot;
        std::unique_ptr<EngineModule> module;
    };

    // Lives as long as the state, so it covers the making of the modules and all of `Shutdown`.
    UnhandledExceptionHook logUnhandled{&EngineLog::LogException};
    std::vector<Entry> modules;  ///< In the order they were made.
    std::optional<double> frameStart;
    bool isInFrame = false;
    bool isPicturePending = false;
};

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    if (current_) {
        throw InvalidOperationException("An engine is running already");
    }
    if (!options_.clock) {
        options_.clock = &SteadySeconds;
    }
    state_ = std::make_unique<State>();
    current_ = this;
    try {
        // A static, so the types are registered once per process even if engines follow one
        // another.
        [[maybe_unused]] static const bool areTypesRegistered =
            (RegisterEngineTypes(TypeRegistry::Global()), true);
        Module<ApplicationSystem>();
        Module<WindowSystem>();
        Module<InputSystem>();
        Module<SceneSystem>();
        Module<TimeSystem>();
        Module<ResourceSystem>();
        InstallEngineModules(*this);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the modules made so far are taken
        // down here.
        Shutdown();
        throw;
    }
}

Engine::~Engine() {
    Shutdown();
}

void Engine::Shutdown() {
    // Suspended flows hold on to scene objects, and scene objects to the clock, so they go in this order.
    if (ResourceSystem* resources = FindModule<ResourceSystem>()) {
        // The resource system is made after the scene and time systems, so finding it means they
        // exist too. After an earlier failure this block is skipped.
        FlowScope::UnwindUnscopedFlows();
        ReleaseQueue::Flush();
        Module<SceneSystem>().DestroyEverything();
        ReleaseQueue::Flush();
        Module<TimeSystem>().StopFrameClock();
        ReleaseQueue::Flush();
        // Takes down whatever scene objects have appeared since the first call.
        Module<SceneSystem>().DestroyEverything();
        resources->UnloadAll();
        ReleaseQueue::Flush();
    }
    std::vector<State::Entry>& modules = state_->modules;
    // Every module hears of the shutdown, newest first, while all of them still exist; destruction
    // starts only afterwards.
    for (size_t i = modules.size(); i-- > 0;) {
        Guarded([&] { modules[i].module->OnShutdown(); });
    }
    while (!modules.empty()) {
        ReleaseQueue::Flush();
        // Moved out first, so the module is destroyed at the end of the pass, when neither the
        // list nor its slot refers to it.
        const State::Entry last = std::move(modules.back());
        modules.pop_back();
        moduleBySlot_[last.slot] = nullptr;
    }
    current_ = nullptr;
}

size_t Engine::NewModuleSlot() {
    // Counts for the whole process, so a slot number stays valid from one engine to the next.
    static size_t count = 0;
    return count++;
}

Engine& Engine::ThrowNoEngine() {
    throw InvalidOperationException("No engine is running");
}

EngineModule& Engine::AddModule(size_t slot, std::unique_ptr<EngineModule> module) {
    // Slots can arrive in any order: slot 7 grows a table of 5 to 8 and leaves the gap null.
    moduleBySlot_.resize(std::max(moduleBySlot_.size(), slot + 1));
    moduleBySlot_[slot] = module.get();
    return *state_->modules.emplace_back(slot, std::move(module)).module;
}

int Engine::Run() {
    const ApplicationSystem& application = Module<ApplicationSystem>();
    SteadyClock::time_point due = SteadyClock::now();
    do {
        // With time to spare, nothing would overlap the driver's work on a late picture.
        if (SteadyClock::now() < due) PresentPicture();
        std::this_thread::sleep_until(due);
        RunFrame();
        // A rate of 0 or less leaves `due` in the past, so frames run without a wait. At 50 a
        // second, a frame due at 100 ms that ends at 130 makes the next due at 130, not 120.
        if (const int rate = application.isPaused ? kPausedFrameRate : application.targetFrameRate;
            rate > 0) {
            // A late frame is not made up for.
            due =
                std::max(due + std::chrono::nanoseconds(std::chrono::seconds(1)) / rate, SteadyClock::now());
        }
    } while (!application.exitCode);
    return *application.exitCode;
}

void Engine::RunFrame() {
    const double now = options_.clock();
    const double elapsed = now - state_->frameStart.value_or(now);
    // Empty only before the first frame, which therefore has an elapsed time of 0 and installs the
    // callback once.
    if (!std::exchange(state_->frameStart, now)) {
        Module<TimeSystem>().secondsIntoFrame = [this] { return options_.clock() - *state_->frameStart; };
    }
    Step(elapsed);
}

void Engine::Step(double realSeconds) {
    // The flag stays set after the throw, rightly, as the outer frame is still running.
    if (std::exchange(state_->isInFrame, true)) {
        throw InvalidOperationException("A frame cannot run inside a frame");
    }
    ApplicationSystem& application = Module<ApplicationSystem>();
    WindowSystem& window = Module<WindowSystem>();

    Module<TimeSystem>().BeginFrame(realSeconds, application.isPaused);
    Guarded([&] { window.Poll(); });
    Guarded([&] { Module<InputSystem>().BeginFrame(); });
    application.AnnounceChanges();
    RunPhases(FramePhase::Input, FramePhase::Layout);
    // A picture still pending from the last frame has to be shown before a new one is drawn.
    PresentPicture();
    if (drawingEnabled && !window.isMinimised()) {
        RunPhases(FramePhase::Cameras, FramePhase::Gui);
        state_->isPicturePending = true;
        if (!options_.presentsLate) PresentPicture();
    }
    RunPhases(FramePhase::EndOfFrame, FramePhase::EndOfFrame);
    if (application.exitCode) {
        application.SetPaused(true);
    }
    RunPhases(FramePhase::Cleanup, FramePhase::Cleanup);
    ReleaseQueue::Flush();
    state_->isInFrame = false;
}

void Engine::PresentPicture() {
    // Cleared before presenting, so it is safe to call from several places: each picture is
    // swapped in once.
    if (!std::exchange(state_->isPicturePending, false)) return;
    RunPhases(FramePhase::Present, FramePhase::Present);
    Module<WindowSystem>().SwapBuffers();
}

// Both ends are included, and all modules finish one phase before the next begins.
void Engine::RunPhases(FramePhase first, FramePhase last) {
    for (int phase = static_cast<int>(first); phase <= static_cast<int>(last); ++phase) {
        // By index: a module may be made in the middle of a phase.
        for (size_t i = 0; i < state_->modules.size(); ++i) {
            Guarded([&] { state_->modules[i].module->OnPhase(static_cast<FramePhase>(phase)); });
        }
    }
}

}  // namespace Tav
