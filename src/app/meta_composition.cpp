/*
 * Describes how every part of the meta scope is made, from the rules and the models over them to
 * the starters that lead into a match. RegisterMeta calls one helper for each group, then the
 * menus, the result flows and the start flow. Several interfaces resolve to one MetaModel, so
 * commands, events and observers meet in the same object. The way into a match goes from the
 * mission or region starter through OfflineGameplayStarter to GameplayFactoryAsync, which
 * CreateMatchFactory equips with services of this scope. Level data is decoded from resources at
 * its first use and then shared.
 */
#include "app/meta_composition.h"

#include "app/match_composition.h"
#include "app/menu_composition.h"
#include "content/combat/missions.h"
#include "engine/canvas/canvas.h"
#include "engine/resources/resources.h"
#include "foundation/bridges/platform_bridges.h"
#include "foundation/di/shared_registration.h"
#include "foundation/json/json.h"
#include "hud/dialogs/revive_offer.h"
#include "match/runtime/gameplay_factory.h"
#include "match/runtime/scene_node_pool.h"
#include "meta_screens/flows/meta_flows.h"
#include "meta_screens/flows/meta_game_scene_view.h"
#include "meta_screens/results/result_flows.h"
#include "meta_screens/starters/match_staging.h"
#include "meta_screens/starters/mission_gameplay_starter.h"
#include "meta_screens/starters/offline_gameplay_starter.h"
#include "meta_screens/starters/region_gameplay_starter.h"
#include "rendering/model_viewer/model_ui_collection.h"
#include "rendering/model_viewer/runtime_game_properties.h"
#include "rules/client/local_client_prefs.h"
#include "rules/meta_models/meta_model_root.h"
#include "rules/meta_models/test_device_marker.h"
#include "rules/meta_models/tutorial_model.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/format.h"
#include "services/analytics/game_analytics.h"
#include "services/localization/localization.h"
#include "services/platform/build_info.h"
#include "services/sound/music_player.h"
#include "services/sound/sound_manager.h"
#include "services/wrappers/bank.h"
#include "services/wrappers/crash_service.h"
#include "services/wrappers/publisher.h"
#include "services/wrappers/social_network.h"
#include "services/wrappers/support.h"
#include "services/wrappers/video_loaders.h"
#include "shell/errors/exception_processor.h"
#include "shell/item_view_model_contracts.h"
#include "shell/local_notifications.h"
#include "shell/persistent_settings.h"
#include "shell/screens/generic_dialog.h"
#include "shell/screens/root_view_model.h"

namespace Tav::Kel {

namespace {

using RoadGraphTable = OrderedMap<std::string, RoadGraph>;

/// Makes a new loader at each request, and disposes every one it made when the scope ends. Each loader
/// sets the user id and starts the advertising network again.
class VideoLoaders final : public WithCompositeDisposable {
public:
    // The player id is copied once, so all loaders made here use the id that was current when this
    // object was made. The properties are kept whole, and their adNetwork part is read at each
    // Create.
    VideoLoaders(Ptr<RuntimeGameProperties> properties, Ptr<ITestDeviceMarker> marker, std::string playerId)
        : properties_(std::move(properties)), marker_(std::move(marker)), playerId_(std::move(playerId)) {}

    // The new loader is added to this object's disposables, so the caller may use it but does not
    // have to dispose it. The listener is passed on by reference and is not owned here.
    Ptr<IVideoLoader> Create(IChangeListener& callbacks) {
        // Set before the loader is made, because making the loader starts the network.
        FANUtils::SetAdvertiserTrackingEnabled(true);
        return AddTo(Make<AdNetworkVideoLoader>(callbacks, playerId_, properties_->adNetwork, *marker_),
                     *this);
    }

private:
    Ptr<RuntimeGameProperties> properties_;
    Ptr<ITestDeviceMarker> marker_;
    std::string playerId_;
};

// Reads a text resource, decodes it with the scope's JSON codec and moves the value into a shared
// pointer. For the path "tanks", a missing resource ends in the message "The resource 'tanks' is
// missing".
template <class T>
Ptr<T> DecodeResource(IScope& scope, const std::string& path) {
    const auto resource = Resources::Load<TextAsset>(path);
    if (!resource) {
        throw AssetException(Format("The resource '{0}' is missing", path));
    }
    return Make<T>(scope.Resolve<IJSON>()->Decode<T>(resource->text));
}

void RegisterRulesAndModels(IScopeConfiguration& meta) {
    // The codec is built around the reference, so resolving IJSON in this scope resolves
    // IReference first. The rules, the local preferences and DecodeResource all use this codec.
    RegisterShared<IJSON>(meta,
                          [](IScope& scope) { return CreateSavedGameCodec(scope.Resolve<IReference>()); });
    RegisterShared<PlayRules, PlayRules, IReference, ITimeContext, GameAnalytics, EventAggregator, IJSON,
                   OfflineGameStateFactory, PlxnWrapper>(meta);
    // The ad loaders come in as a delegate, so VideoLoaders is made only when that delegate is
    // called, not because the model is made.
    RegisterShared<MetaModel, MetaModel, PlayRules, IBank, GameAnalytics, ISharedAnalytics, ILocalClientPrefs,
                   IQuillonSupport, AdsVideoLoaderFactory, EventAggregator>(meta);
    RegisterShared<IBank, Bank, EventAggregator>(meta);
    // This and the next registration are other names for the MetaModel above. Had they named the
    // class to make, each interface would get a model of its own, and events would not come from
    // the model that is being changed.
    RegisterShared<IMetaModel>(meta, [](IScope& scope) { return scope.Resolve<MetaModel>(); });
    RegisterShared<IMetaEvents>(meta, [](IScope& scope) { return scope.Resolve<MetaModel>(); });
    // Built from two views of one MetaModel: the value it holds and the events that go with it.
    RegisterShared<MetaProperty>(meta, [](IScope& scope) {
        return MakeMetaProperty(scope.Resolve<IMetaModel>(), *scope.Resolve<IMetaEvents>());
    });
    // Gives the same property under its observable type, for code that only has to follow the
    // model.
    RegisterShared<Observable<Ptr<IMetaModel>>>(meta,
                                                [](IScope& scope) { return scope.Resolve<MetaProperty>(); });

    // The player id comes from a static function, so the preferences can be made without making
    // PlayRules and all that it depends on.
    RegisterShared<ILocalClientPrefs>(meta, [](IScope& scope) {
        return Make<LocalClientPrefs>(PlayRules::playerId(), scope.Resolve<IJSON>());
    });
    RegisterShared<LocalClientPersistentSettings, LocalClientPersistentSettings, ILocalClientPrefs>(meta);
}

void RegisterServices(IScopeConfiguration& meta) {
    RegisterShared<VideoLoaders>(meta, [](IScope& scope) {
        return scope.Create<VideoLoaders, RuntimeGameProperties, ITestDeviceMarker>(PlayRules::playerId());
    });
    // Goes through the shared VideoLoaders, which keeps track of each loader and disposes it with
    // the scope.
    RegisterSharedDelegate<AdsVideoLoaderFactory>(meta, [](IScope& scope, IChangeListener& callbacks) {
        return scope.Resolve<VideoLoaders>()->Create(callbacks);
    });
    RegisterShared<ITestDeviceMarker, TestDeviceMarker, ILocalClientPrefs>(meta);

    RegisterShared<GameAnalytics>(meta, [](IScope& scope) {
        const auto settings = scope.Resolve<PersistentSettings>();
        // The two settings are passed as functions that read the current value, not as values. If
        // the player turns simpleHud on after the analytics are made, the next read gives true.
        // The lambdas share ownership of the settings, so these live as long as the lambdas do.
        return scope
            .Create<GameAnalytics, IReference, ISharedAnalytics, ISocialNetwork, ICrashServiceWrapper>(
                AnalyticsSettings{.cameraFollows = [settings] { return settings->cameraFollows.Value(); },
                                  .simpleHud = [settings] { return settings->simpleHud.Value(); }});
    });

    RegisterShared<LocalNotificationsPLXN, LocalNotificationsPLXN>(meta);
    RegisterShared<LocalNotificationRegistrator, LocalNotificationRegistrator, LocalNotificationsPLXN,
                   ILocalization, IMetaModel>(meta);
    // A fire-and-forget call: the caller goes on at once and does not learn what the player
    // answered.
    RegisterSharedDelegate<EnsurePushNotificationsAllowed>(meta, [](IScope& scope) {
        AskForNotificationsSoon(*scope.Resolve<IMetaModel>(), scope.Resolve<LocalNotificationsPLXN>())
            .Forget();
    });

    RegisterShared<IModelUICollection>(meta, [] {
        return Make<ModelUICollection>("Assets/Scripts/UI/Meta/Resources/BikeCollection.template");
    });
    RegisterShared<MetaGameSceneView, MetaGameSceneView, LocalClientPersistentSettings, IMetaModel>(meta);
    RegisterSharedDelegate<ShowGenericDialogViewModel>(
        meta, [](IScope& scope, GenericDialogConfiguration configuration, CancellationToken token) {
            // The task goes back to the caller, who can wait for the dialog. The configuration and
            // the token arrive by value and are moved on.
            return ShowGenericDialog(scope.Resolve<IRootViewModel>(), scope.Resolve<ILocalization>(),
                                     std::move(configuration), std::move(token));
        });
}

void RegisterLevelData(IScopeConfiguration& meta) {
    // The key is the pointer type itself, so a lookup has to ask for Ptr<RoadGraphTable>, as the
    // delegate below does. The whole table is decoded at the first lookup and reused after that.
    RegisterShared<Ptr<RoadGraphTable>>(
        meta, [](IScope& scope) { return DecodeResource<RoadGraphTable>(scope, "road_graphs"); });
    // Finds a track's road graph by the name of its scene, ldSceneName, so tracks that use the
    // same scene share one entry in the table.
    RegisterSharedDelegate<GetRoadGraphForTrackRef>(meta, [](IScope& scope, const TrackRef* track) {
        const std::string& level = Require(track).ldSceneName;
        const RoadGraph* graph = FindValue(*scope.Resolve<Ptr<RoadGraphTable>>(), level);
        // An absent scene is an error and not an empty graph, and the message names the scene to
        // look for in the data.
        if (graph == nullptr) {
            throw Exception("Road graph for scene '" + level + "' was not found");
        }
        // The lambda returns by value, so the caller gets a copy and cannot alter the shared
        // table.
        return *graph;
    });
    RegisterShared<TanksData>(meta, [](IScope& scope) { return DecodeResource<TanksData>(scope, "tanks"); });
}

// The mission and region starters both rest on OfflineGameplayStarter to run the match and on
// MatchStaging for what surrounds it. GamePlayStarterModel reaches only the mission starter.
void RegisterStarters(IScopeConfiguration& meta) {
    RegisterShared<GamePlayStarterModel, GamePlayStarterModel, MissionGameplayStarter>(meta);
    RegisterShared<ILastGameProgression, LastGameProgression, ILocalClientPrefs, IMetaModel>(meta);
    RegisterShared<MatchStaging, MatchStaging, IMetaModel, ShowMissions, ShowMainMenu, ShowBattleScreen,
                   ShowTrials, ShowLoadingMission, SceneNodePool, IMusicPlayer>(meta);
    RegisterShared<RegionGameplayStarter, RegionGameplayStarter, OfflineGameplayStarter, IMetaModel,
                   MatchStaging, ShowGameResultPve, IRootExceptionProcessor, ILastGameProgression,
                   ShowGenericDialogViewModel>(meta);
    RegisterShared<MissionGameplayStarter, MissionGameplayStarter, OfflineGameplayStarter, MatchStaging,
                   IReference, ShowGameResultPve, IRootExceptionProcessor, IMissionStuckDialogController,
                   UnlockNewTrialModeControllerFactory, EventAggregator>(meta);
    // TanksData is a direct dependency, so it is decoded by the time this starter is made. The
    // road graphs come through a delegate, so their table waits until a track is looked up.
    RegisterShared<OfflineGameplayStarter, OfflineGameplayStarter, IMetaModel, PlayRules,
                   GameplayFactoryAsync, ShowEndGameDefaultFlow, IRootViewModel, IRootExceptionProcessor,
                   GetRoadGraphForTrackRef, GameAnalytics, TanksData>(meta);
    // Each call puts a new view model in the background slot of the root view model.
    RegisterSharedDelegate<ShowLoadingMission>(meta, [](IScope& scope) {
        scope.Resolve<IRootViewModel>()->SetBackground(Make<LoadingMissionViewModel>());
    });
}

// Collects the services that a match borrows from this scope, so they outlast a single match. The
// canvas is the one entry looked up by name as well as type, and "UICanvas" must equal the name it
// was registered under. RegisterGameplay is passed as a function, for the match factory to call.
Ptr<GameplayFactoryAsync> CreateMatchFactory(IScope& scope) {
    const GameplayServices services{
        .rootViewModel = scope.Resolve<IRootViewModel>(),
        .optimizationParameters = scope.Resolve<GameplayOptimizationParameters>(),
        .uiCanvas = scope.Resolve<Handle<Canvas>>("UICanvas"),
        .reference = scope.Resolve<IReference>(),
        .localization = scope.Resolve<ILocalization>(),
        .soundManager = scope.Resolve<ISoundManager>(),
        .musicPlayer = scope.Resolve<IMusicPlayer>(),
        .persistentSettings = scope.Resolve<PersistentSettings>(),
        .unhandledExceptionHook = scope.Resolve<IRootExceptionProcessor>(),
        .gameAnalytics = scope.Resolve<GameAnalytics>(),
        .gamePlayAds = scope.Resolve<IGamePlayAds>(),
        .crashServiceWrapper = scope.Resolve<ICrashServiceWrapper>(),
        .showGenericDialog = scope.Resolve<ShowGenericDialogViewModel>(),
        .playRules = scope.Resolve<PlayRules>(),
        .itemViewModelFactory = scope.Resolve<IItemViewModelFactory>(),
        .sceneNodePool = scope.Resolve<SceneNodePool>(),
    };
    return Make<GameplayFactoryAsync>(services, &GameplayRegistrator::RegisterGameplay);
}

void RegisterMatchFactory(IScopeConfiguration& meta) {
    RegisterShared<GameplayFactoryAsync>(meta, &CreateMatchFactory);
    // Calls the loader factory at once, with the MetaModel as the listener. Since
    // CreateMatchFactory resolves IGamePlayAds, making the match factory also makes an ad loader.
    RegisterShared<IGamePlayAds>(meta, [](IScope& scope) {
        return scope.Create<GamePlayReviveAds, MetaProperty>(
            scope.Resolve<AdsVideoLoaderFactory>()(*scope.Resolve<MetaModel>()));
    });
    // MatchStaging and the match services resolve this same pool. It belongs to the meta scope, so
    // it is not tied to the life of one match.
    RegisterShared<SceneNodePool, SceneNodePool>(meta);
    RegisterShared<GameplayOptimizationParameters>(
        meta, [] { return GameplayOptimizationParameters{.useStaticBathing = true}; });
}

}  // namespace

// None of these calls makes a service, so a helper may name types that a later one registers:
// MatchStaging in RegisterStarters takes ShowMissions, which comes only with RegisterMenus. All of
// them must have run before the first service is resolved.
void MetaRegistrator::RegisterMeta(IScopeConfiguration& meta) {
    // The player id is read from the data folder, which the boot waits for: only a meta scope asks for it.
    RegisterRulesAndModels(meta);
    RegisterServices(meta);
    RegisterLevelData(meta);
    RegisterStarters(meta);
    RegisterMatchFactory(meta);
    RegisterMenus(meta);
    RegisterResultFlows(meta);
    RegisterStartFlow(meta);
}

}  // namespace Tav::Kel
