/*
 * Builds the game on its engine and takes it down again. Types and asset folders are prepared
 * before the engine is constructed. Then the start scene is loaded and its RootMain kept, through
 * which the root scope is reached.
 */
#include "app/game.h"

#include "app/root_main.h"
#include "app/root_scope.h"
#include "engine/scene/scene.h"
#include "foundation/bridges/logging_engine.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

namespace {

// Runs within the initialiser of `engine_`, as the constructor body would be too late for the
// engine to see these folders.
EngineOptions Prepared(EngineOptions options) {
    RegisterGameTypes(TypeRegistry::Global());
    options.assetRoots.push_back(SourceAssetsFolder());
    options.assetRoots.push_back(DerivedAssetsFolder());
    return options;
}

}  // namespace

Game::Game(EngineOptions options) : engine_(Prepared(std::move(options))) {
    LoggingEngine::Init();
    Scenes::SetActive(Scenes::Load("Start"));
    main_ = &Require(Scenes::FindFirst<RootMain>());
}

Game::~Game() {
    try {
        // The scope goes first, while the engine still stands: members are destroyed after this
        // body. There may be no scope yet if no frame has run.
        if (main_ && main_->rootScope()) {
            main_->rootScope()->Dispose();
        }
    } catch (...) {
        // An exception that left the destructor would end the process, so it is reported instead.
        ReportUnhandled(std::current_exception());
    }
}

RootScope& Game::root() const {
    return Require(main_->rootScope());
}

}  // namespace Tav::Kel
