/*
 * Starts the game from the start scene: loads the build settings, sets up the screen, the frame
 * rate and the atlases, then makes the root scope and boots it. OnStart cannot wait, so it lets
 * the StartUp coroutine run on its own, and StartUp therefore has to catch every exception itself.
 */
#include "app/root_main.h"

#include "app/root_scope.h"
#include "engine/canvas/canvas.h"
#include "engine/system/application.h"
#include "engine/system/engine_log.h"
#include "engine/system/screen.h"
#include "foundation/bridges/platform_bridges.h"
#include "rendering/model_viewer/runtime_game_properties.h"
#include "runtime/reflection/type_registry.h"
#include "services/resources/resource_manager.h"
#include "shell/screens/root_view.h"

namespace Tav::Kel {

void RootMain::OnStart() {
    StartUp().Forget();
}

Task<> RootMain::StartUp() {
    try {
        DebugThreadCreator::StartThread("kel_starting");
        const auto properties =
            Resources::Load<RuntimeGameProperties>("RuntimeGameProperties_DeviceEmbedded");
        if (!properties) {
            throw AssetException("The build settings 'RuntimeGameProperties_DeviceEmbedded' are missing");
        }
        Screen::SetSleepAllowed(false);
        Application::SetTargetFrameRate(120);
        // Handed over before the root scope is made, so the atlases are in place for whatever the
        // boot loads.
        ResourceManager::atlases() = atlases;

        // Kept in a member, because the scope must outlive this coroutine.
        rootScope_ = Make<RootScope>(*canvas, *rootView, properties);
        co_await rootScope_->Boot();
    } catch (...) {
        // No dialog can be relied on yet.
        EngineLog::Error("The game cannot start. " + Describe(std::current_exception()));
        Application::Quit(1);
    }
}

void RegisterRootMain(TypeRegistry& types) {
    types.Class<RootMain, Component>("RootMain")
        .Member<&RootMain::rootView>("rootView")
        .Member<&RootMain::canvas>("canvas")
        .Member<&RootMain::atlases>("atlases");
}

}  // namespace Tav::Kel
