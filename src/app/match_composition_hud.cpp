/*
 * Fills the match scope with what the HUD is built from: one HUD model, a factory for the HUD
 * itself and factories for its parts. The registrations only store lambdas, which run later, when
 * a service is resolved or a factory is called. A factory takes what varies, such as a player
 * index or an input queue, from its caller and resolves the rest from the scope. CreateHud gathers
 * the scene and control factories into the services of a HUDViewModel. The HUD, the supply view
 * models and both input view models get the same HUDModel, so state kept there is common to them.
 */
#include "app/match_composition.h"
#include "content/combat/hud_config.h"
#include "content/meta/config.h"
#include "foundation/di/shared_registration.h"
#include "hud/hud_view_model.h"
#include "match/runtime/gameplay_controller.h"
#include "match/runtime/gameplay_results.h"
#include "match/runtime/gameplay_scene_loader.h"
#include "match_views/units/player_view.h"
#include "reference/reference.h"
#include "services/localization/localization.h"
#include "services/sound/sound_manager.h"
#include "shell/persistent_settings.h"
#include "shell/screens/root_view_model.h"
#include "simulation/world/clock.h"

namespace Tav::Kel {
namespace {

using WorldSource = ReadOnlyWorldProperty;

// Goes from the startup parameters to the system config and on to the HUD config, passing each
// pointer through Require before it is followed.
const HUDConfigRef& HudConfigOf(IScope& scope) {
    return Require(Require(scope.Resolve<GameplayStartupParameters>().systemConfig).hudConfigRef);
}

// Asks the scene handler at each call, so a view model gets the camera of the scene as it is when
// the view model is made. The scene's camera view must exist by then, so this belongs inside a
// factory and not in the registration code.
Handle<Camera> CameraOf(IScope& scope) {
    return scope.Resolve<GameplaySceneHandler>()->cameraView->cameraMain();
}

// Designated initializers must follow the order in which Services declares its members, and the
// services are resolved in that same order. A new member has to go in at its declared place.
Ptr<HUDViewModel> CreateHud(IScope& scope) {
    return Make<HUDViewModel>(HUDViewModel::Services{
        .world = scope.Resolve<WorldSource>(),
        .controller = scope.Resolve<IGameplayController>(),
        .healthBarFactory = scope.Resolve<HealthBarViewModelFactory>(),
        .castInputFactory = scope.Resolve<CastInputViewModelFactory>(),
        .moveMarkerFactory = scope.Resolve<MoveMarkerViewModelFactory>(),
        .eventFactory = scope.Resolve<EventViewModelFactory>(),
        .supplyFactory = scope.Resolve<SupplyViewModelFactory>(),
        .playerFactory = scope.Resolve<PlayerViewModelFactory>(),
        .movementFactory = scope.Resolve<MovementViewModelFactory>(),
        .pauseFactory = scope.Resolve<GamePlayPauseViewModelFactory>(),
        .showPrototypeSettings = scope.Resolve<ShowPrototypeSettings>(),
        .persistentSettings = scope.Resolve<PersistentSettings>(),
        .clock = scope.Resolve<IClock>(),
        .gameResultAwaiter = scope.Resolve<GameResultAwaiter>(),
        .hudModel = scope.Resolve<HUDModel>(),
        .localization = scope.Resolve<ILocalization>(),
        .missionRef = scope.Resolve<GameplayStartupParameters>().simulationParameters.missionRef,
        .reference = scope.Resolve<IReference>(),
    });
}

Task<> ShowSettings(IScope& scope, CancellationToken token) {
    const auto dialog = Make<PrototypeSettingsViewModel>(*scope.Resolve<PersistentSettings>());
    // The guard lives in the coroutine's frame and shares ownership of the dialog, so the dialog
    // is disposed however the wait ends: closed, cancelled or failed.
    const Disposable cleanup = MakeDisposable([dialog] { dialog->Dispose(); });
    co_await scope.Resolve<IRootViewModel>()->ShowDialog(dialog, token);
}

// All five factories here pass on the match camera, and they look it up when they are called,
// since no scene need be loaded when they are registered.
void RegisterSceneObjects(IScopeConfiguration& match) {
    RegisterSharedDelegate<SupplyViewModelFactory>(match, [](IScope& scope, int supplyDropId) {
        return scope.Create<SupplyViewModel, WorldSource>(supplyDropId, *scope.Resolve<HUDModel>(),
                                                          CameraOf(scope));
    });
    RegisterSharedDelegate<PlayerViewModelFactory>(match, [](IScope& scope, int playerIndex) {
        return Make<PlayerViewModel>(playerIndex, CameraOf(scope), scope.Resolve<IPlayerViewCollection>());
    });
    RegisterSharedDelegate<MoveMarkerViewModelFactory>(match, [](IScope& scope) {
        return scope.Create<MoveMarkerViewModel, WorldSource>(CameraOf(scope), HudConfigOf(scope));
    });
    // The bar gets an observable pointer and not a fixed player, so the player it shows can change
    // while the bar exists.
    RegisterSharedDelegate<HealthBarViewModelFactory>(
        match, [](IScope& scope, const Observable<IReadOnlyPlayer*>& player) {
            return Make<HealthBarViewModel>(player, scope.Resolve<WorldSource>(), CameraOf(scope),
                                            *scope.Resolve<PersistentSettings>());
        });
    RegisterSharedDelegate<EventViewModelFactory>(match, [](IScope& scope, const Ptr<Event>& event) {
        return CreateEventViewModel(event, scope.Resolve<WorldSource>(), CameraOf(scope),
                                    *scope.Resolve<ILocalization>());
    });
}

// The two bars need nothing from the scope, so their lambdas leave it unnamed; only the waves
// counter resolves a service, the localization.
void RegisterScriptElements(IScopeConfiguration& match) {
    RegisterSharedDelegate<BossHealthBarViewModelFactory>(
        match, [](IScope&) { return Make<BossHealthBarViewModelViewModel>(); });
    RegisterSharedDelegate<WavesCounterViewModelFactory>(
        match, [](IScope& scope) { return scope.Create<WavesCounterViewModel, ILocalization>(); });
    RegisterSharedDelegate<WavesProgressBarViewModelFactory>(
        match, [](IScope&) { return Make<WavesProgressBarViewModel>(); });
}

void RegisterControls(IScopeConfiguration& match) {
    // The joystick is the only control there is, so it serves whichever mode the settings have stored.
    RegisterSharedDelegate<MovementViewModelFactory>(
        match, [](IScope& scope, const Ptr<InputQueue>& inputQueue, HUDInputMode) {
            return Make<MoveInputJoystickViewModel>(inputQueue, scope.Resolve<WorldSource>(),
                                                    HudConfigOf(scope), scope.Resolve<HUDModel>(),
                                                    *scope.Resolve<PersistentSettings>());
        });
    RegisterSharedDelegate<CastInputViewModelFactory>(
        match, [](IScope& scope, const Ptr<InputQueue>& inputQueue) {
            return Make<LaunchProjectileInputViewModel>(
                inputQueue, scope.Resolve<WorldSource>(), HudConfigOf(scope),
                scope.Resolve<PersistentSettings>(), scope.Resolve<IPlayerViewCollection>(),
                scope.Resolve<ISoundManager>(), scope.Resolve<IReference>(), scope.Resolve<HUDModel>());
        });
    RegisterSharedDelegate<ShowPrototypeSettings>(match, [](IScope& scope, CancellationToken token) {
        // The caller gets control back without waiting for the dialog and learns nothing of its
        // result. Its one hold on the open dialog is the token, which is moved into the coroutine.
        ShowSettings(scope, std::move(token)).Ignore();
    });
}

}  // namespace

void GameplayRegistrator_Tanks::Register(IScopeConfiguration& gameplayScope) {
    RegisterSharedDelegate<HUDViewModelFactory>(gameplayScope, &CreateHud);
    RegisterShared<HUDModel>(gameplayScope, [](IScope& scope) {
        return scope.Create<HUDModel, WorldSource>(
            scope.Resolve<GameplayStartupParameters>().showHUDTutorial);
    });
    // Resolves the model registered above instead of making another, so whoever works through
    // IHUDControls changes the same object that the HUD reads.
    RegisterShared<IHUDControls>(gameplayScope, [](IScope& scope) { return scope.Resolve<HUDModel>(); });
    RegisterSceneObjects(gameplayScope);
    RegisterScriptElements(gameplayScope);
    RegisterControls(gameplayScope);
}

}  // namespace Tav::Kel
