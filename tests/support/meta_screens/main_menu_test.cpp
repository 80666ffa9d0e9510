/*
 * Puts the main menu on a test engine, with the real rules and meta model behind it and fakes at
 * the outer edges. `SetUp` shows an empty root view model, fills a container scope with rows and
 * resolves the models from it. Rows are recipes that run when asked for, so they may read fixture
 * members that are set later. Some neighbouring screens only write a word to `opened`, where
 * processed exceptions also leave their type name. The helpers then open the menu, tap, change the
 * game state and move `now_`, the source of device time.
 */
#include "support/meta_screens/main_menu_test.h"

#include "engine/system/device_clock.h"
#include "foundation/di/shared_registration.h"
#include "foundation/json/json.h"
#include "match_views/match_views_types.h"
#include "meta_screens/flows/meta_game_scene_view.h"
#include "meta_screens/missions_progression/debug_view_model.h"
#include "meta_screens/missions_progression/level_up.h"
#include "meta_screens/missions_progression/meta_tutorial.h"
#include "meta_screens/missions_progression/mission_flows.h"
#include "meta_screens/missions_progression/notifications.h"
#include "meta_screens/missions_progression/progression_list.h"
#include "meta_screens/shell_store_vehicles/meta_navigator.h"
#include "meta_screens/shell_store_vehicles/shell_store_vehicles_types.h"
#include "meta_screens/shell_store_vehicles/store_manager.h"
#include "meta_screens/shell_store_vehicles/store_rows.h"
#include "meta_screens/starters/match_outcome.h"
#include "rendering/model_viewer/model_ui_collection.h"
#include "rendering/rendering_types.h"
#include "rules/rules/time_contexts.h"
#include "rules/rules_types.h"
#include "rules/state/game_state_initializer.h"
#include "runtime/reflection/type_registry.h"
#include "services/analytics/game_analytics.h"
#include "services/localization/localization.h"
#include "services/services_types.h"
#include "services/wrappers/crash_service.h"
#include "services/wrappers/social_network.h"
#include "shell/errors/exception_processor.h"
#include "shell/local_notifications.h"
#include "shell/screens/generic_dialog.h"
#include "shell/shell_types.h"
#include "support/services/game_reference.h"
#include "widgets/widget_types.h"

namespace Tav::Kel {
namespace {

// Gives the root view model's background, dialogs, hints and blocking screen a node each. The
// background and the block hold one view, while dialogs and hints are collections that can hold
// several at once.
constexpr const char* ScreenStack = R"(
<Node name="Screen"><SubviewBind propertyName="background" subviewType="Fabricated"/></Node>
<Node name="Dialogs"><CollectionBind propertyName="foregroundDialogs"/></Node>
<Node name="Hints"><CollectionBind propertyName="hints"/></Node>
<Node name="Block"><SubviewBind propertyName="blockScreen" subviewType="Fabricated"/></Node>)";

class NotingProcessor final : public IRootExceptionProcessor {
public:
    // Keeps a reference to the fixture's list, so an exception handed to it becomes a line that a
    // test can check, and is not thrown on.
    explicit NotingProcessor(std::vector<std::string>& log) : log_(log) {}

    void ProcessException(std::exception_ptr error, bool) override {
        log_.push_back(Inspect(error).typeName);
    }
    void SetIgnoreExceptionsPattern(std::string) override {}
    void SetUnhandledExceptionsHook(Hook) override {}
    std::exception_ptr HandledFailure() const override { return nullptr; }
    void Dispose() override {}

private:
    std::vector<std::string>& log_;
};

class NoNewMode final : public IUnlockNewModeDialogController {
public:
    // The callback is dropped without being called, so whatever a caller left for it does not run.
    void Show(std::function<void()>) override {}
    void Dispose() override {}
};

void RegisterStoreRows(IScopeConfiguration& rows) {
    using namespace StoreRows;
    RegisterShared<IItemViewModelFactory>(rows, &CreateItemFactory);
    RegisterShared<ITooltipFactory>(rows, &CreateTooltipFactory);
    RegisterShared<ITooltipManager, TooltipManager, ITooltipFactory>(rows);
    RegisterShared<IMetaNavigator, MetaNavigator, IRootViewModel, IReference>(rows);
    // Its two dialog services are registered elsewhere: one further down, one in
    // `RegisterNeighbours`. That works because nothing is resolved until all rows are in.
    RegisterShared<StoreManager, StoreManager, IMetaModel, ShowGenericDialogViewModel,
                   ShowBlockScreenPurchasing>(rows);
    RegisterShared<PurchaseRewardHandler, PurchaseRewardHandler, IMetaModel>(rows);
    RegisterSharedDelegate<RiderViewModelFactory>(rows, &CreateRider);
    RegisterSharedDelegate<StoreScPackItemViewModelFactory>(rows, &CreateScPack);
    RegisterSharedDelegate<StoreHcPackItemViewModelFactory>(rows, &CreateHcPack);
    RegisterSharedDelegate<VehicleShopMenuViewModelFactory>(rows, &CreateVehicleShopMenu);
    RegisterSharedDelegate<VehicleShopItemViewModelFactory>(rows, &CreateVehicleShopItem);
    RegisterSharedDelegate<HomeScreenViewModelFactory>(rows, &CreateHomeScreen);
    RegisterSharedDelegate<CurrencyBarViewModelFactory>(rows, &CreateCurrencyBar);
    RegisterSharedDelegate<CurrencyBarItemViewModelFactory>(rows, &CreateCurrencyBarItem);
    RegisterSharedDelegate<PetShopViewModelFactory>(rows, &CreatePetShop);
    RegisterSharedDelegate<PetViewModelFactory>(rows, &CreatePet);
    RegisterSharedDelegate<BuyEnergyViewModelFactory>(rows, &CreateBuyEnergy);
    RegisterSharedDelegate<BuyCurrencyViewModelFactory>(rows, &CreateBuyCurrency);
    RegisterSharedDelegate<BuySoftCurrencyViewModelFactory>(rows, &CreateBuySoftCurrency);
    RegisterSharedDelegate<ShowMainMenu>(rows, &OpenMainMenu);
    RegisterSharedDelegate<ShowCvaBonusFanfare>(rows, &OpenCvaBonusFanfare);
    RegisterSharedDelegate<ShowPremiumDialog>(rows, &OpenPremiumDialog);
    RegisterSharedDelegate<ShowBuyEnergy>(rows, &OpenBuyEnergy);
    RegisterSharedDelegate<ShowBuyCurrency>(rows, &OpenBuyCurrency);
    RegisterSharedDelegate<ShowBuySoftCurrency>(rows, &OpenBuySoftCurrency);
    RegisterSharedDelegate<ShowPetShop>(rows, &OpenPetShop);
    RegisterSharedDelegate<ShowCantPayPetPrice>(rows, &OpenCantPayPetPrice);
    RegisterSharedDelegate<ShowVehicleSelectionDialog>(rows, &OpenVehicleSelection);
    RegisterSharedDelegate<ShowPerksDialog>(rows, &OpenPerks);
    RegisterSharedDelegate<ShowTextHint>(rows, &OpenTextHint);
    RegisterSharedDelegate<ShowLocalizedTextHint>(rows, &OpenLocalizedTextHint);
    RegisterSharedDelegate<ShowBlockScreenPurchasing>(rows, &OpenBlockScreen);
}

}  // namespace

MainMenuTest::MainMenuTest() {
    // Drawing is needed only for pictures, so without the variable the display options stay as
    // they were. They are set in the constructor because the engine reads them when it starts.
    if (!std::getenv("KEL_PICTURES")) return;
    options.display = DisplayMode::Offscreen;
    options.windowWidth = 540;
    options.windowHeight = 960;
}

void MainMenuTest::SetUp() {
    // The types go in before the base `SetUp` and before the first XML is shown, so that names in
    // markup and templates can be resolved.
    for (const auto registerTypes :
         {&RegisterServicesTypes, &RegisterRulesTypes, &RegisterWidgetTypes, &RegisterRenderingTypes,
          &RegisterShellTypes, &RegisterMatchViewsTypes, &RegisterLastGameProgressState,
          &RegisterMissionScreenTypes, &RegisterShellStoreVehiclesTypes}) {
        registerTypes(TypeRegistry::Global());
    }
    ViewTest::SetUp();
    // The source reads the member at each call, so a later change of `now_` is seen without
    // setting the source again.
    DeviceClock::SetSource([this] { return now_; });
    root = Make<RootViewModel>();
    ShowXml(root, ScreenStack);

    Container container;
    IScopeConfiguration& rows = container.Scope("meta");
    RegisterModels(rows);
    RegisterNeighbours(rows);
    RegisterStoreRows(rows);
    scope = container.OpenScope("meta");
    // The contexts are set before the first resolve, because the rows ask for them. The root is
    // marked as owned outside, so disposing the scope leaves it to `TearDown`.
    scope->SetContext<IRootViewModel>(root).ExternallyOwned();
    scope->SetContext<ILocalization>(localization);
    scope->SetContext<IReference>(Testing::LoadGameReference());

    rules = scope->Resolve<PlayRules>();
    // The `IMetaModel`, `IMetaEvents` and `MetaProperty` rows return this member, so it must be
    // set before anything that depends on them is resolved.
    meta = scope->Resolve<MetaModel>();
    // Resolving is what brings the handler into being; the result itself is not needed here.
    scope->Resolve<PurchaseRewardHandler>();
}

void MainMenuTest::RegisterModels(IScopeConfiguration& rows) {
    RegisterShared<EventAggregator, EventAggregator>(rows);
    RegisterShared<IJSON>(rows,
                          [](IScope& from) { return CreateSavedGameCodec(from.Resolve<IReference>()); });
    RegisterShared<ILocalClientPrefs>(
        rows, [](IScope& from) { return Make<LocalClientPrefs>("player", from.Resolve<IJSON>()); });
    RegisterShared<GameAnalytics>(rows, [this](IScope& from) {
        return from.Create<GameAnalytics, IReference>(
            wire, Make<SocialWrapper_Mock>(), Make<CrashServiceWrapperMock>(),
            AnalyticsSettings{[] { return true; }, [] { return false; }});
    });
    RegisterShared<PlayRules>(rows, [](IScope& from) {
        const auto reference = from.Resolve<IReference>();
        // One time context serves both the rules and the first game state, so both go by the same
        // clock. The lambda copies the two pointers because it can run after this function has
        // returned.
        const auto clock = Make<TrustDeviceTimeContext>();
        return Make<PlayRules>(
            reference, clock, from.Resolve<GameAnalytics>(), from.Resolve<EventAggregator>(),
            from.Resolve<IJSON>(),
            [reference, clock] { return GameStateInitializer::CreateInitial(*reference, *clock); },
            Make<FakeServerDataSource>());
    });
    RegisterShared<MetaModel>(rows, [this](IScope& from) {
        const AdsVideoLoaderFactory loaders = [this](IChangeListener&) -> Ptr<IVideoLoader> {
            return videos;
        };
        return from.Create<MetaModel, PlayRules>(bank, from.Resolve<GameAnalytics>(), wire,
                                                 from.Resolve<ILocalClientPrefs>(), Make<FakeSupportDesk>(),
                                                 loaders, from.Resolve<EventAggregator>());
    });
    RegisterShared<IMetaModel>(rows, [this] { return meta; });
    RegisterShared<IMetaEvents>(rows, [this] { return meta; });
    RegisterShared<MetaProperty>(rows, [this] { return MakeMetaProperty(meta, *meta); });
}

void MainMenuTest::RegisterNeighbours(IScopeConfiguration& rows) {
    RegisterShared<IModelUICollection>(rows, [] { return Make<ModelUICollection>("BikeCollection"); });
    RegisterShared<LocalClientPersistentSettings, LocalClientPersistentSettings, ILocalClientPrefs>(rows);
    RegisterShared<MetaGameSceneView, MetaGameSceneView, LocalClientPersistentSettings, IMetaModel>(rows);
    RegisterShared<DebugViewModel, DebugViewModel, LocalClientPersistentSettings>(rows);
    RegisterShared<IMetaTutorialModel, MetaTutorialModel, MetaProperty>(rows);
    RegisterShared<IMetaTutorialController, MetaTutorialController, IRootViewModel, GameAnalytics, PlayRules>(
        rows);
    RegisterShared<NotificationsViewModel, NotificationsViewModel, MetaProperty>(rows);
    RegisterShared<LocalNotificationsPLXN, LocalNotificationsPLXN>(rows);
    RegisterShared<LocalNotificationRegistrator, LocalNotificationRegistrator, LocalNotificationsPLXN,
                   ILocalization, IMetaModel>(rows);
    RegisterShared<ILastGameProgression, LastGameProgression, ILocalClientPrefs, IMetaModel>(rows);
    RegisterShared<IRootExceptionProcessor>(rows, [this] { return Make<NotingProcessor>(opened); });
    RegisterSharedDelegate<ProgressionViewModelFactory>(rows, &MissionFlows::ProgressionViewModelFactory);
    RegisterSharedDelegate<LevelUpControllerFactory>(rows, &MissionFlows::LevelUpControllerFactory);
    RegisterSharedDelegate<UnlockNewTrialModeControllerFactory>(rows,
                                                                [](IScope&) { return Make<NoNewMode>(); });
    RegisterSharedDelegate<HandleSupplyUnlock>(rows, [](IScope&) { return EmptyDisposable(); });
    RegisterSharedDelegate<ShowLevelUpFanfare>(rows,
                                               [](IScope&, CancellationToken) { return Tasks::Completed(); });
    // Besides noting the call, this clears the background, so the menu is gone afterwards.
    RegisterSharedDelegate<ShowBattleScreen>(rows, [this](IScope&) {
        opened.push_back("battle");
        root->SetBackground(nullptr);
    });
    RegisterSharedDelegate<ShowAfkRewards>(rows,
                                           [this](IScope&, CancellationToken) { opened.push_back("idle"); });
    RegisterSharedDelegate<ShowGameSettingsViewModel>(rows, [this](IScope&, CancellationToken) {
        opened.push_back("settings");
        return Tasks::Completed();
    });
    // Dialogs are shown for real in the root view model, so a test can find and tap their buttons.
    RegisterSharedDelegate<ShowGenericDialogViewModel>(
        rows, [this](IScope&, GenericDialogConfiguration configure, CancellationToken token) {
            return ShowGenericDialog(root, localization, std::move(configure), token);
        });
}

void MainMenuTest::TearDown() {
    root->Cleanup();
    Unbind();
    root->Cleanup();  // Closing the garage has shown a new menu meanwhile.
    // Screens go first, then the scope with the services behind them, then the fixture's own
    // pointers, and the base fixture last. The scope is tested because `SetUp` may have ended
    // before opening it.
    if (scope) scope->Dispose();
    scope = nullptr;
    meta = nullptr;
    rules = nullptr;
    root = nullptr;
    ViewTest::TearDown();
}

void MainMenuTest::OpenMainMenu() {
    scope->Resolve<ShowMainMenu>()();
    // A failed ASSERT returns from this method only, so the calling test runs on unless it checks
    // for fatal failures. The menu gets 2 seconds to appear and then another 0.6, which is 36
    // frames.
    ASSERT_TRUE(RunUntil([this] { return IsShown("HomeScreen"); }, 2));
    Advance(0.6);
}

void MainMenuTest::Tap(std::string_view path) {
    ClickOn(path);
    // The 24 frames after the click give what it opened or closed time to settle before the test
    // looks.
    Advance(0.4);
}

void MainMenuTest::Picture(const std::string& name) {
    if (const char* folder = std::getenv("KEL_PICTURES"))
        SaveScreenshot(std::filesystem::path(folder) / (name + ".png"));
}

void MainMenuTest::Grant(const Amounts& items) {
    // The amounts go straight into the inventory, with no purchase or reward. The commit comes
    // after them, so it covers the new balance.
    rules->inventory.Apply(items);
    MetaContext{*rules, *meta}.Commit();
}

void MainMenuTest::CompleteCampaignBefore(int missionIndex) {
    rules->missions.CheatMissionsSetProgress(MissionType::Campaign, missionIndex);
    // An empty grant names no amounts and is used for its commit alone.
    Grant({});
}

void MainMenuTest::StartPremium() {
    // Starting one second in the past puts `now_` after the start and not exactly on it. Nothing
    // is committed here, unlike in `Grant`.
    rules->gameState.mode->StartPremium(now_ - TimeSpan::FromSeconds(1), 1);
}

void MainMenuTest::Pass(TimeSpan time) {
    // The device clock jumps by the whole span, while the engine sees only 66 frames. Those last
    // 1.1 seconds, so an engine timer with a one-second period gets at least one tick.
    now_ = now_ + time;
    Advance(1.1);
}

int64_t MainMenuTest::Saved(const EntityRefId& currency) const {
    // Loads the saved state instead of reading the live one, so a test sees what was stored. The
    // currency needs an entry there.
    return rules->serialization.LoadGameState().persistent.at(currency).count;
}

}  // namespace Tav::Kel
