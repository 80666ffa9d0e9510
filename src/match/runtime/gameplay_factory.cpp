/*
 * Loads one match and ties everything it holds to a single handle. The scenes come first, because
 * the scope opened next takes the scene handler as a context object, and its registrations read
 * the road graph and the tank data out of it. Lent services and startup parameters go in before
 * anything is resolved. Whatever must end with the match is put on one disposal list, which the
 * returned Gameplay disposes. An entry on that list clears currentGameplay_ and so frees the
 * factory for another load.
 */
#include "match/runtime/gameplay_factory.h"

#include "content/combat/missions.h"
#include "engine/resources/resources.h"
#include "engine/system/application.h"
#include "match/runtime/gameplay_delegates.h"
#include "match/runtime/gameplay_scene_loader.h"
#include "match/runtime/scene_node_pool.h"
#include "match/scripting/flow_manager.h"
#include "match/scripting/flow_script_access.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/release_queue.h"
#include "services/analytics/game_analytics.h"
#include "services/localization/localization.h"
#include "services/sound/music_player.h"
#include "services/sound/sound_manager.h"
#include "shell/errors/exception_processor.h"
#include "shell/item_view_model_contracts.h"
#include "shell/persistent_settings.h"
#include "shell/screens/root_view_model.h"
#include "simulation/sync/matchmaker.h"

namespace Tav::Kel {
namespace {

constexpr const char* scopeKey = "gameplayScope";
constexpr const char* debugLoggingKey = "dispose debug logging";

// An empty path makes the scene loader look for the script in the level scene instead of loading a
// template. A match without a mission takes that way too.
std::string FlowTemplatePathOf(const SimulationParameters& parameters) {
    const MissionRef* mission = parameters.missionRef;
    if (!mission) {
        return {};
    }
    return parameters.restored ? mission->flowTemplateRestored : mission->flowTemplate;
}

// A service added to GameplayServices reaches the objects of a match only once it has a line here.
// ExternallyOwned keeps the scope from disposing what the next match needs again.
void LendServices(IConfigurableScope& scope, const GameplayServices& services) {
    scope.SetContext<IRootViewModel>(services.rootViewModel).ExternallyOwned();
    scope.SetContext<GameplayOptimizationParameters>(services.optimizationParameters).ExternallyOwned();
    scope.SetContext<IReference>(services.reference).ExternallyOwned();
    scope.SetContext<ILocalization>(services.localization).ExternallyOwned();
    scope.SetContext<ISoundManager>(services.soundManager).ExternallyOwned();
    scope.SetContext<IMusicPlayer>(services.musicPlayer).ExternallyOwned();
    scope.SetContext<IRootEngineUnhandledExceptionHook>(services.unhandledExceptionHook).ExternallyOwned();
    scope.SetContext<PersistentSettings>(services.persistentSettings).ExternallyOwned();
    scope.SetContext<GameAnalytics>(services.gameAnalytics).ExternallyOwned();
    scope.SetContext<IGamePlayAds>(services.gamePlayAds).ExternallyOwned();
    scope.SetContext<Handle<Canvas>>("UICanvas", services.uiCanvas).ExternallyOwned();
    scope.SetContext<ShowGenericDialogViewModel>(services.showGenericDialog).ExternallyOwned();
    scope.SetContext<PlayRules>(services.playRules).ExternallyOwned();
    scope.SetContext<IItemViewModelFactory>(services.itemViewModelFactory).ExternallyOwned();
    scope.SetContext<SceneNodePool>(services.sceneNodePool).ExternallyOwned();
}

/// Opens the match to the scene's components and the script until the result is disposed.
Disposable PublishScope(const Ptr<IScope>& scope) {
    GamePlayContainerForFlowScriptAccess::SetDIScope(scope);
    return MakeDisposable([scope] {
        GamePlayContainerForFlowScriptAccess::SetDIScope(nullptr);
        FlowManager::Clear();
        // The match may be disposed from inside one of the scope's own objects.
        ReleaseQueue::Park(scope);
    });
}

/// Disposing the result closes the menu too: a match may end in the moment before its clock has stopped.
Disposable ShowPauseMenuInBackground(const Ptr<IScope>& scope, bool isReplay) {
    const auto matchEnd = Make<CancellationDisposable>();
    const auto showMenu = [scope, isReplay, token = matchEnd->token()](bool paused) {
        // Only the way into the background opens the menu. Going there again while it is open adds
        // no second one, as the delegate then does nothing.
        if (paused) {
            scope->Resolve<GamePlayPauseViewModelFactory>()(isReplay, token).Forget();
        }
    };
    const auto watch = Make<CompositeDisposable>();
    // The source of pause changes belongs to the application and outlives the match. Unless the
    // subscription ended with the match, a later pause would open a menu in a scope that is gone.
    Application::pauseChanges().Subscribe(*watch, showMenu);
    watch->Add(matchEnd);
    return watch;
}

}  // namespace

// The trace comes in as text, so the exception can show where the match failed and not where it is
// thrown again.
GameplayException::GameplayException(std::string message, std::string stacktrace, std::exception_ptr cause)
    : Exception(std::move(message), std::move(cause)), stackTrace_(std::move(stacktrace)) {}

Gameplay::Gameplay(std::function<void()> disposeAction, PlayImplementation playImpl)
    : disposeAction_(std::move(disposeAction)), playImpl_(std::move(playImpl)) {}

void Gameplay::OnDispose() {
    if (disposeAction_) {
        disposeAction_();
    }
}

GameplayFactoryAsync::GameplayFactoryAsync(GameplayServices services,
                                           const std::function<void(IScopeConfiguration&)>& registerGameplay)
    : services_(std::move(services)) {
    IScopeConfiguration& gameplayScope = container_.Scope(scopeKey);
    registerGameplay(gameplayScope);
    gameplayScope.Register<IDisposable>(debugLoggingKey, &EmptyDisposable).ReuseScope();
}

Task<Ptr<Gameplay>> GameplayFactoryAsync::LoadGameplay(GameplayStartupParameters parameters,
                                                       Ptr<INetContext> netContext) {
    // The flag covers the time up to the end of this coroutine, the pointer the time from there to
    // the disposal of the match. They leave no gap, since the pointer is set before the flag
    // falls.
    if (isLoading_ || currentGameplay_) {
        throw Exception("Gameplay already running");
    }
    isLoading_ = true;
    const Disposable loading = MakeDisposable([this] { isLoading_ = false; });

    const TrackRef& track = Require(parameters.simulationParameters.trackRef);
    const Ptr<GameplaySceneHandler> sceneHandler = co_await GameplaySceneLoader::LoadScene(
        track.sceneName, track.ldSceneName, FlowTemplatePathOf(parameters.simulationParameters),
        parameters.roadGraph, parameters.tankData, services_.crashServiceWrapper);
    co_await Resources::UnloadUnusedAsync();

    const Ptr<IConfigurableScope> scope = container_.OpenScope(scopeKey);
    LendServices(*scope, services_);
    scope->SetContext<GameplayStartupParameters>(parameters).ExternallyOwned();
    scope->SetContext<INetContext>(netContext).ExternallyOwned();
    // The disposal list below owns the handler, not the scope, so that the scenes are unloaded
    // once.
    scope->SetContext<GameplaySceneHandler>(sceneHandler).ExternallyOwned();

    const auto disposalList = Make<CompositeDisposable>();
    disposalList->Add(PublishScope(scope));
    disposalList->Add(scope);
    disposalList->Add(sceneHandler);

    scope->Resolve<IDisposable>(debugLoggingKey);
    // The handle shares the list and does not copy it, so the two entries added after this line
    // are disposed with the match too.
    currentGameplay_ = scope->Resolve<GameplayFactory>()(disposalList);
    disposalList->Add([this] { currentGameplay_ = nullptr; });
    disposalList->Add(ShowPauseMenuInBackground(scope, parameters.simulationType == SimuationType::Replay));
    co_return currentGameplay_;
}

void GameplayFactoryAsync::Dispose() {
    // The local pointer keeps the handle alive through its own disposal, during which the list
    // sets currentGameplay_ to null.
    if (const Ptr<Gameplay> gameplay = currentGameplay_) {
        gameplay->Dispose();
    }
}

}  // namespace Tav::Kel
