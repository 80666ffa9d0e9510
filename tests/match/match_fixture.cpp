/*
 * Builds and drives real matches for the tests: mission records and a scope whose view delegates
 * are stubs go into a factory, and a global list of notes collects what happens. SetUp ends with a
 * plain Describe, so a playable match is ready before a test says anything; Describe or
 * DescribeScript replaces both the startup parameters and the factory. Load turns these into a
 * Gameplay, Play starts it, and AwaitResult runs the engine to the result and disposes the match.
 * Scripts, HUD, analytics and the restart callback append to the same list, so its order is the
 * order of events across them.
 */
#include "match_fixture.h"

#include "engine/flow/flow_node.h"
#include "match/match_types.h"
#include "match/runtime/match_registrations.h"
#include "match/scripting/hud_contracts.h"
#include "rules/client/ai_bot_preset_holder.h"
#include "runtime/reflection/type_registry.h"
#include "services/analytics/game_analytics.h"
#include "services/localization/localization.h"
#include "services/localization/localization_source.h"
#include "services/wrappers/crash_service.h"
#include "services/wrappers/social_network.h"
#include "shell/errors/exception_processor.h"
#include "shell/screens/generic_dialog.h"
#include "simulation/scene/scene_types.h"
#include "simulation/simulation_types.h"

namespace Tav::Kel {
namespace {

// Dummy's statsCoeff is twice Scout's, in step with the 100 and 50 health that the tests count on.
// Changing a coefficient changes how many hits a unit takes.
constexpr const char* assets = R"(
<Scene name="arena"><GeometrySceneInfo name="Geometry" rootGeometry="."/></Scene>
<UnitDataHolder name="units/Dummy"><data vehicleRef="tank" attackRef="card_gun" statsCoeff="0.5"/></UnitDataHolder>
<UnitDataHolder name="units/Scout"><data vehicleRef="tank" attackRef="card_gun" statsCoeff="0.25"/></UnitDataHolder>
)";

// Describe puts these before the records of the test, so a test can replace the arena track by
// giving a TrackRef with the same id.
constexpr const char* baseRecords = R"(
<records refClass="CommonRef"><record id="plxn_analytics_enabled" value="true"/></records>
<records refClass="TrackRef"><record id="arena" ldSceneName="arena" initialLifeCount="1" respawnTime="2.9"/></records>
)";

// Global because script nodes and recorders are created deep inside the match, where no test
// object can be passed to them. It outlives a test, so SetUp has to clear it.
std::vector<std::string> notes;

class Note final : public FlowNode {
    void RegisterPorts() override {
        // The handler copies this port handle, as it runs long after RegisterPorts has returned.
        // The value is read when the flow arrives, so a note shows the state of that moment.
        const ValueInput<Value> value = AddValueInput<Value>("value");
        AddFlowInput("In", [=](const Flow&) { notes.push_back(value.value().ToString()); });
    }
};

// Turns the "tutorial" event into a note and drops other events, so that tests can compare the
// whole list of notes. With st1 "pvp" and st3 "arc" the note is "logged pvp/arc"; a field without
// a value reads as empty text.
class RecordingAnalytics final : public ISharedAnalytics {
public:
    void SetRegDate(DateTime) override {}
    void SetPlayerId(const std::string&) override {}
    void LogEvent(const std::string& name, AnalyticsFields fields) override {
        if (name == "tutorial") {
            notes.push_back("logged " + fields["st1"].value_or("") + "/" + fields["st3"].value_or(""));
        }
    }
};

/// The HUD and all its elements in one. It passes over the timers, and over a note that repeats the last.
class RecordingHud final : public IHUDPresenter,
                           public IHealthBarPresenter,
                           public IWaveCounterPresenter,
                           public IWavesProgressBarPresenter {
public:
    void SetupMoveControls(MoveControlsState state) override {
        Record(state.dragHintEnabled ? "move hint" : "move");
    }
    void SetupShootControls(ShootControlsState state) override {
        Record(fmt::format("shoot hint {}", static_cast<int>(state.hintMode)));
    }
    void SetupSupplyControls(SupplyControlsState state) override {
        Record(state.chargedHintEnabled ? "supply hint" : "supply");
    }
    void SetWavesCount(int count, int totalCount) override {
        Record(fmt::format("wave {}/{}", count, totalCount));
    }
    void SetValues(float value, float, float maxValue) override {
        Record(fmt::format("boss {}/{}", value, maxValue));
    }

    // The elements are this same object, so they share last_, and the check for repeats runs
    // across them rather than for one element at a time.
    Ptr<IHealthBarPresenter> CreateHealthBar() override { return Share(this); }
    Ptr<IWaveCounterPresenter> CreateWavesCounter() override { return Share(this); }
    Ptr<IWavesProgressBarPresenter> CreateWavesProgressBar() override { return Share(this); }
    Observable<Unit> onDestroy() const override { return Observables::Never<Unit>(); }
    void SetBasicInstructionsEnabled(bool) override {}
    void SetVisible(bool) override {}
    void Destroy() override {}
    void SetTimerVisible(bool) override {}
    void SetTimer(float) override {}
    void SetValue(float) override {}
    void SetMaxValue(float) override {}
    void SetIndicators(const std::vector<float>&) override {}

private:
    void Record(const std::string& note) {
        // The exchange stores the new note and compares the one before it: "move", "move",
        // "supply", "move" leaves three notes. TakeNotes does not reset last_, so a state set
        // again after the notes were taken adds nothing.
        if (std::exchange(last_, note) != note) notes.push_back(note);
    }

    std::string last_;
};

// Ends the match from the world itself: once a published world has all its participants finished,
// the exit delegate is called. The returned subscription has to be kept, as disposing it stops the
// watch.
Disposable ExitWhenDecided(IScope& scope) {
    return scope.Resolve<WorldProperty>()
        .Where([](const Ptr<World>& world) { return world->isAllFinished(); })
        .Subscribe([exit = scope.Resolve<ExitFromGame>()] { exit(); });
}

}  // namespace

// Reading also empties the list, so a second call gives just what has happened since the first.
std::vector<std::string> TakeNotes() {
    return std::exchange(notes, {});
}

void MatchTest::SetUp() {
    // The types go in before AddAssets, because the XML of scenes, templates and scripts refers to
    // them by name. Note is added here too, which is what makes the `<Note>` tag usable in a
    // script.
    TypeRegistry& types = TypeRegistry::Global();
    RegisterSimulationTypes(types);
    RegisterSimulationSceneTypes(types);
    RegisterAIBotPresetHolders(types);
    RegisterMatchTypes(types);
    types.Class<Note, FlowNode>("Note");
    notes.clear();

    RulesTest::SetUp();
    AddAssets(assets);
    root = Make<RootViewModel>();
    localization_ =
        Make<Localization>(Locale{"en"}, Make<ResourcesLocalizationSource>("Localization/LocaleMap"));
    // The processor shows failures on the same root that Dialogs reads. A soft restart just leaves
    // the note "restart", so a test goes on after it.
    exceptionProcessor_ =
        Make<RootExceptionProcessor>(root, DoSoftRestart([] { notes.push_back("restart"); }), localization_,
                                     Make<CrashServiceWrapperMock>(), Make<SharedAnalyticsDummy>());
    Step();
    Describe();
}

// The factory goes first, since a match still running in it uses the exception processor and the
// root. Those are disposed once nothing of the match can call them.
void MatchTest::TearDown() {
    factory->Dispose();
    factory = nullptr;
    gameplay = nullptr;
    playing.reset();
    exceptionProcessor_->Dispose();
    root->Dispose();
    RulesTest::TearDown();
}

// The attributes are pasted into the mission's tag as they stand, so they must be well-formed XML,
// such as "missionType='Arc'". Changes that a test makes to startup have to come after this call,
// which builds it from nothing.
void MatchTest::Describe(const std::string& records, const std::string& missionAttributes) {
    const std::string mission =
        R"(<records refClass="MissionRef"><record id="mission" trackRef="arena" statsCoeff="2" )" +
        missionAttributes + "/></records>";
    MatchSetup setup(1, baseRecords + mission + records);
    matchReference = setup.reference;
    setup.parameters.players.resize(1);
    setup.parameters.missionRef = setup.Get<MissionRef>("mission");
    // Two points, so that two timed stars can fall at different places.
    setup.parameters.starDropPoints = {{-20, 0, 20}, {20, 0, -20}};
    // A tag listed twice gives two places to appear: a wave of two fits "north", and a third unit
    // finds no point. The first "east" point is the origin, where the guard of the script tests
    // stands.
    const std::pair<const char*, UVector3> spawnPoints[] = {
        {"north", {-10, 0, 8}}, {"north", {-6, 0, 8}}, {"east", {0, 0, 0}}, {"east", {0, 0, 4}},
        {"west", {-20, 0, 0}},  {"west", {-20, 0, 4}}, {"boss", {5, 0, 0}}, {"ahead", {-10, 0, 8}}};
    for (const auto& [tag, position] : spawnPoints) {
        setup.roadGraph.levelData->spawnPoints.push_back({1, position, {0, 0, 0, 1}, tag});
    }
    // Supplies of a group that no point has never fall by the timer.
    for (const SupplyRef* supply : matchReference->GetAll<SupplyRef>()) {
        if (supply->groupTag == "script") setup.parameters.supplies.push_back(supply);
    }
    setup.parameters.supplyDropPoints = {{setup.Get<SupplyPointRef>("point_north"), {0, 0, 8}}};

    // Clears what an earlier call or the test has set, such as bot presets or the permission to
    // revive.
    startup = {};
    startup.simulationParameters = setup.parameters;
    startup.roadGraph = setup.roadGraph;
    startup.tankData = setup.tanksData;

    GameplayServices services;
    services.rootViewModel = root;
    services.reference = matchReference;
    services.localization = localization_;
    services.unhandledExceptionHook = exceptionProcessor_;
    services.crashServiceWrapper = Make<CrashServiceWrapperMock>();
    services.gameAnalytics =
        Make<GameAnalytics>(matchReference, Make<RecordingAnalytics>(), Make<SocialWrapper_Mock>(),
                            services.crashServiceWrapper, AnalyticsSettings{});
    // Dialogs of the match open on the fixture's root, so a test can find them with Dialogs and
    // press their buttons.
    services.showGenericDialog = [this](GenericDialogConfiguration configuration, CancellationToken token) {
        return ShowGenericDialog(root, localization_, std::move(configuration), std::move(token));
    };
    services.playRules = rules;
    // The callback holds this fixture, so the factory must not outlive it; TearDown disposes it.
    factory =
        Make<GameplayFactoryAsync>(services, [this](IScopeConfiguration& scope) { RegisterMatch(scope); });
}

void MatchTest::DescribeScript(const std::string& script, const std::string& records) {
    // The counter gives a second script in the same test a template name of its own, Script2 after
    // Script1, so the two do not clash.
    const std::string name = fmt::format("Script{}", ++scriptCount_);
    // The script is an argument and not part of the format string, so braces in it, as in
    // "{guard}", reach the template unchanged.
    AddAssets(fmt::format("<Template name='{}'><GraphOwner><script>{}</script></GraphOwner></Template>", name,
                          script));
    Describe(records, fmt::format("flowTemplate='{}'", name));
}

// Takes the real registrations for play, world and interruptions, and fills in the view side with
// stubs. The match's own logic is thus what the tests run.
void MatchTest::RegisterMatch(IScopeConfiguration& scope) {
    MatchRegistrations::RegisterPlay(scope);
    MatchRegistrations::RegisterWorld(scope);
    MatchRegistrations::RegisterInterruptions(scope);

    scope.RegisterDelegate<StartMatchCamera>([](IScope&) {});
    scope.RegisterDelegate<StartUnitViews>([](IScope&) {});
    scope.RegisterDelegate<StartPickupViews>([](IScope&) {});
    scope.RegisterDelegate<StartPostProcessing>([](IScope&) {});
    scope.Register<IDisposable>("end of game", &ExitWhenDecided);
    // Registering ExitWhenDecided subscribes nothing; resolving it here does. Without this a
    // decided match would not leave the game.
    scope.RegisterDelegate<StartEndGameController>([](IScope& s) {
        s.Resolve<IGameplayController>();
        s.Resolve<IDisposable>("end of game");
    });

    // One HUD for the scope, so the object handed out by ShowGamePlayMenu is the one that the rest
    // of the match resolves, and its check for repeats sees the changes made by both.
    scope.Register<IHUDControls>([] { return Make<RecordingHud>(); }).ReuseScope();
    scope.RegisterDelegate<ShowGamePlayMenu>([this](IScope& s, Ptr<IHUDPresenter>& hud) {
        hud = Cast<IHUDPresenter>(s.Resolve<IHUDControls>());
        // A non-null background marks a match on screen. The returned disposable sets it back to
        // null, which tests check after the end.
        root->SetBackground(EmptyDisposable());
        return MakeDisposable([this] { root->SetBackground(nullptr); });
    });
    scope.RegisterDelegate<PauseDialogFactory>([](IScope&, bool) { return Make<TestDialog>(); });
    scope.RegisterDelegate<ReviveDialogFactory>([this](IScope&, const TaskCompletionSource<bool>& revived) {
        // Keeps the completion source, so that the test can answer the offer in the player's
        // place.
        reviveAnswer = revived;
        return Make<TestDialog>();
    });
}

void MatchTest::Load() {
    const Task<Ptr<Gameplay>> loading = StartLoading();
    RunUntil([&] { return loading.IsCompleted(); });
    // Result rethrows a failed load, and gameplay then keeps its former value.
    gameplay = loading.Result();
}

void MatchTest::Play() {
    Load();
    playing = gameplay->Play();
    Step();
}

GameplayResult MatchTest::AwaitResult() {
    RunUntil([this] { return playing->IsCompleted(); });
    // Made after the wait and before Result, so the match is disposed even when Result throws.
    // That lets a test expect a failure and then play again.
    const Disposable cleanup = MakeDisposable([this] { gameplay->Dispose(); });
    return playing->Result();
}

// The pointers lead into the current world, so they must not be kept past the end of the match.
// Participants are left out, bots among them.
std::vector<PlayerState*> MatchTest::Enemies() {
    std::vector<PlayerState*> enemies;
    for (Player& unit : world().units()) {
        if (unit.isRunning() && !world().IsPlayer(unit.index())) enemies.push_back(&unit.state());
    }
    return enemies;
}

void MatchTest::AwaitEnemies(size_t count) {
    // Waits for exactly this many, not for at least this many. On a timeout the test is marked
    // failed but goes on, so code after it may still find fewer enemies.
    EXPECT_TRUE(RunUntil([&] { return Enemies().size() == count; })) << "waiting for " << count << " enemies";
}

void MatchTest::DestroyEnemies() {
    // Setting health to zero does not itself remove a unit; the steps after it let the simulation
    // handle the death.
    for (PlayerState* enemy : Enemies()) enemy->health = 0;
    Step(4);
}

// Returns a copy, so a caller can close dialogs while looping over the result.
std::vector<Ptr<IRootDialogViewModel>> MatchTest::Dialogs() const {
    const IRootViewModel::Dialogs dialogs = root->foregroundDialogs();
    return {dialogs.begin(), dialogs.end()};
}

}  // namespace Tav::Kel
