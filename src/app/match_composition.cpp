/*
 * Tells the scope of a match how to make its views, camera, effects, HUD, dialogs and end of game.
 * The registrations mostly name a type with its dependencies, or a function that resolves them
 * from the scope when the object is asked for. Asking for one object thus makes those it depends
 * on. The stages registered at the end are what sets this going: each resolves its objects in a
 * given order when the start of the match calls it.
 */
#include "app/match_composition.h"

#include "content/meta/config.h"
#include "foundation/di/shared_registration.h"
#include "hud/debug/log_viewer.h"
#include "hud/dialogs/pause_menu.h"
#include "hud/dialogs/revive_offer.h"
#include "hud/end_game_controller.h"
#include "hud/hud_view_model.h"
#include "match/runtime/gameplay.h"
#include "match/runtime/gameplay_scene_loader.h"
#include "match/runtime/match_registrations.h"
#include "match_views/camera/gameplay_camera_view.h"
#include "match_views/camera/gameplay_camera_view_controller.h"
#include "match_views/camera/scene_rendering_controllers.h"
#include "match_views/supplies/supply_view_controllers.h"
#include "match_views/templates.h"
#include "match_views/units/pet_view_controller.h"
#include "match_views/units/player_view_controller.h"
#include "match_views/units/world_view_controller.h"
#include "match_views/vfx/vfx_controllers_factory.h"
#include "match_views/vfx/visual_effects_view_controller.h"
#include "rendering/shadows/shadow_light.h"
#include "rules/rules/play_rules.h"
#include "services/analytics/game_analytics.h"
#include "services/sound/sound_manager.h"
#include "shell/item_view_model_contracts.h"
#include "shell/persistent_settings.h"
#include "shell/scene_settings.h"
#include "shell/screens/root_view_model.h"

namespace Tav::Kel {
namespace {

using WorldSource = ReadOnlyWorldProperty;

// Uses the first InitialRef of the reference data. The unit views take the tank configuration from
// it, and the revive dialog receives it whole.
const InitialRef& InitialRefOf(IScope& scope) {
    return *At(scope.Resolve<IReference>()->GetAll<InitialRef>(), 0);
}

/// One instance of each is pooled, so that the first drop of a match loads and instantiates nothing.
TemplateDictionary PrefetchSupplyDrops(IScope& scope) {
    TemplateDictionary templates;
    for (const std::string path :
         {"VFX/ObjectsOnArena/id_vfx_supply_drop_crate", "VFX/ObjectsOnArena/id_vfx_supply_drop_chest"}) {
        // The dictionary is passed in and later returned, so that whoever resolves it shares the
        // templates looked up here.
        SceneNode* prototype = GetOrLoadTemplate(templates, path);
        // A missing template fails as soon as the dictionary is made, with its path in the
        // message, and not in the middle of a match at the first drop.
        if (!prototype) {
            throw KeyNotFoundException(Format("The template '{0}' is missing", path));
        }
        scope.Resolve<SceneNodePool>()->Prefetch(prototype, 1);
    }
    return templates;
}

// Callers get a handle to the component, while the node itself is handed to the scope's
// EngineObjectsGraveyard.
Handle<ShadowLight> CreateShadowLight(IScope& scope) {
    SceneNode& light = Instantiate(RequireTemplate("GFX/ShadowLight"));
    scope.Resolve<EngineObjectsGraveyard>()->Add(&light);
    return &RequireComponent<ShadowLight>(light);
}

// Sets `hud` to the presenter and returns what closes the HUD again. The view model becomes the
// background of the root before the presenter is made, and the presenter is then added to the view
// model.
Disposable DisplayHud(IScope& scope, Ptr<IHUDPresenter>& hud) {
    const Ptr<HUDViewModel> viewModel = scope.Resolve<HUDViewModelFactory>()();
    scope.Resolve<EnableCheatForGamePlay>()();
    const Ptr<IRootViewModel> root = scope.Resolve<IRootViewModel>();
    root->SetBackground(viewModel);

    const auto presenter = Make<HUDPresenter>(
        viewModel, scope.Resolve<HUDModel>(), scope.Resolve<BossHealthBarViewModelFactory>(),
        scope.Resolve<WavesCounterViewModelFactory>(), scope.Resolve<WavesProgressBarViewModelFactory>());
    viewModel->Add(presenter);
    hud = presenter;
    // Captures its own copies of both pointers, since the locals are gone when it runs.
    return MakeDisposable([root, viewModel] {
        // A soft restart has replaced the HUD with its loading screen by now, which must stay.
        if (!viewModel->IsDisposed()) {
            // The background is cleared just when this call is the one that disposes the view
            // model. If it was disposed before, the background may already belong to something
            // else.
            viewModel->Dispose();
            root->SetBackground(nullptr);
        }
    });
}

// In the form with several types, the first is what others ask for, the second is the class that
// is made, and the rest are resolved for its constructor. The form with a function makes the
// object by hand.
void RegisterUnitAndPickupViews(IScopeConfiguration& match) {
    RegisterShared<WorldViewController, WorldViewController, WorldSource, PlayerViewControllerFactory>(match);
    RegisterShared<SupplyDropViewController, SupplyDropViewController, WorldSource, SceneNodePool,
                   TemplateDictionary>(match);
    RegisterShared<PetViewController, PetViewController, WorldSource, SceneNodePool>(match);
    RegisterShared<SupplyStarsViewController, SupplyStarsViewController, WorldSource, SceneNodePool>(match);

    RegisterShared<TemplateDictionary>(match, &PrefetchSupplyDrops);
    // Hands out the very WorldViewController that makes the unit views. A second instance would
    // not know the views that the first one keeps.
    RegisterShared<IPlayerViewCollection>(match,
                                          [](IScope& scope) { return scope.Resolve<WorldViewController>(); });
    // The caller gives the unit id at each call, and everything else comes from the scope.
    // WorldViewController takes this factory and so needs to know nothing of settings, pool or
    // configuration.
    RegisterSharedDelegate<PlayerViewControllerFactory>(match, [](IScope& scope, int unitId) {
        return PlayerViewController::CreateWithView(
            scope.Resolve<WorldSource>(), unitId, Require(InitialRefOf(scope).tanksConfigRef),
            *scope.Resolve<PersistentSettings>(), scope.Resolve<SceneNodePool>());
    });
}

void RegisterCameraAndEffects(IScopeConfiguration& match) {
    // The camera rig belongs to the loaded scene, so it is taken from the scene handler. The
    // controller needs the concrete view, hence the cast from the interface.
    RegisterShared<IGameplayCameraViewController>(match, [](IScope& scope) {
        IGameplayCameraView& rig = *scope.Resolve<GameplaySceneHandler>()->cameraView;
        return scope.Create<GameplayCameraViewController, WorldSource>(*Cast<GameplayCameraView>(&rig),
                                                                       scope.Resolve<PersistentSettings>());
    });
    // The settings come from the camera controller, so asking for them also makes the controller
    // if it does not exist yet.
    RegisterShared<IGameplayCameraTrackingSetting>(match, [](IScope& scope) {
        return scope.Resolve<IGameplayCameraViewController>()->GetCameraSettings();
    });

    // No match asks for these two: a scene that wants shadows carries a light of its own.
    RegisterShared<ShadowViewController>(match, [](IScope& scope) {
        // The types in the angle brackets are resolved by the scope. The shadow settings of the
        // scene and the light are passed by hand.
        return scope.Create<ShadowViewController, WorldSource, IGameplayCameraTrackingSetting>(
            scope.Resolve<GameplaySceneHandler>()->shadowSettings.get(),
            *scope.Resolve<Handle<ShadowLight>>());
    });
    RegisterShared<Handle<ShadowLight>>(match, &CreateShadowLight);

    // Made by hand because it takes the scene handler by reference.
    RegisterShared<PostProcessViewController>(match, [](IScope& scope) {
        return Make<PostProcessViewController>(*scope.Resolve<GameplaySceneHandler>());
    });
    RegisterShared<VisualEffectsViewController, VisualEffectsViewController, WorldSource,
                   IVFXControllersFactory>(match);
    // Resolving this factory also brings about the unit views and the camera controller, as the
    // effects are given both.
    RegisterShared<IVFXControllersFactory>(match, [](IScope& scope) {
        return Make<VFXControllersFactory>(VFXServices{
            .worldSource = scope.Resolve<WorldSource>(),
            .playerViews = scope.Resolve<IPlayerViewCollection>(),
            .soundManager = scope.Resolve<ISoundManager>(),
            .cameraSetting = scope.Resolve<IGameplayCameraTrackingSetting>(),
            .cameraViewController = scope.Resolve<IGameplayCameraViewController>(),
            .sceneNodePool = scope.Resolve<SceneNodePool>(),
        });
    });
}

void RegisterScreens(IScopeConfiguration& match) {
    // The scope is bound here, so a caller of ShowGamePlayMenu passes just the place for the
    // presenter.
    RegisterSharedDelegate<ShowGamePlayMenu>(match, &DisplayHud);
    // Whether it is a replay is known when the dialog opens, so it is an argument of the call and
    // not resolved from the scope.
    RegisterSharedDelegate<PauseDialogFactory>(match, [](IScope& scope, bool isReplay) {
        return Make<GamePlayPauseViewModel>(isReplay, scope.Resolve<IGameplayController>(),
                                            *scope.Resolve<PersistentSettings>(),
                                            scope.Resolve<ExitFromGame>());
    });
    // The caller passes in the completion source and keeps it, so that it can wait for the answer
    // that the dialog gives through it.
    RegisterSharedDelegate<ReviveDialogFactory>(
        match, [](IScope& scope, const TaskCompletionSource<bool>& revived) {
            return Make<GamePlayReviveDialogViewModel>(scope.Resolve<IGamePlayAds>(), InitialRefOf(scope),
                                                       scope.Resolve<PlayRules>(),
                                                       *scope.Resolve<IItemViewModelFactory>(), revived);
        });
    RegisterShared<LoggerCollectionViewModel, LoggerCollectionViewModel>(match);
    // Written out because the mission is not a service of its own: it has to be taken from the
    // startup parameters.
    RegisterShared<EndGameController>(match, [](IScope& scope) {
        return Make<EndGameController>(
            scope.Resolve<GameplayStartupParameters>().simulationParameters.missionRef,
            scope.Resolve<WorldSource>(), scope.Resolve<IGamePlayAds>(), scope.Resolve<ExitFromGame>(),
            scope.Resolve<ShowGamePlayReviveDialog>(), scope.Resolve<IGameplayController>(),
            scope.Resolve<GameAnalytics>(), scope.Resolve<PlayRules>());
    });
}

/// `Stage` makes the `Objects`, in that order; they then run by themselves.
template <class Stage, class... Objects>
void RegisterStage(IScopeConfiguration& match) {
    // The comma fold resolves from left to right, which gives the order. The results are dropped,
    // so each object must be registered as shared for the scope to keep it alive.
    match.RegisterDelegate<Stage>([](IScope& scope) { (scope.Resolve<Objects>(), ...); });
}

}  // namespace

// The calls before the stages describe how things are made. The stages come last and name objects
// that those calls have registered, so a new view needs both a registration and a place in a stage
// to appear in a match.
void GameplayRegistrator::RegisterGameplay(IScopeConfiguration& gameplayScope) {
    MatchRegistrations::RegisterPlay(gameplayScope);
    RegisterUnitAndPickupViews(gameplayScope);
    MatchRegistrations::RegisterWorld(gameplayScope);
    RegisterCameraAndEffects(gameplayScope);
    MatchRegistrations::RegisterInterruptions(gameplayScope);
    RegisterScreens(gameplayScope);
    GameplayRegistrator_Tanks::Register(gameplayScope);

    // Each stage is a separate delegate, so that the code that starts a match can choose the
    // moment for each of them.
    RegisterStage<StartMatchCamera, IGameplayCameraViewController>(gameplayScope);
    // The unit views come first, because the effects controller is made through a factory that
    // takes them.
    RegisterStage<StartUnitViews, WorldViewController, PetViewController, VisualEffectsViewController>(
        gameplayScope);
    // SupplyDropViewController takes the TemplateDictionary, so the crates and chests are loaded
    // and pooled in this stage at the latest.
    RegisterStage<StartPickupViews, SupplyDropViewController, SupplyStarsViewController>(gameplayScope);
    RegisterStage<StartEndGameController, EndGameController>(gameplayScope);
    RegisterStage<StartPostProcessing, PostProcessViewController>(gameplayScope);
}

}  // namespace Tav::Kel
