/*
 * Checks how a match starts, is interrupted and ends: its results, revival, failures in mid-play,
 * loading rules, pauses, cheats, greetings and what is left afterwards. The fixture supplies a
 * plain mission; a test replaces it where needed, adjusts startup after that, and then plays. It
 * steers the running match through delegates and controllers resolved from the match's scope, so
 * these calls must come after loading and before disposal. Much is checked through traces outside
 * the match, such as the time scale, the open dialogs, the background and the loaded scenes.
 */
#include "engine/scene/scene.h"
#include "engine/system/application.h"
#include "engine/system/time.h"
#include "match/match_types.h"
#include "match/runtime/gameplay_results.h"
#include "match/runtime/gameplay_scene_loader.h"
#include "match/runtime/world_update_loop.h"
#include "match/scripting/flow_manager.h"
#include "match_fixture.h"
#include "runtime/base/file_failure.h"
#include "runtime/reflection/type_registry.h"
#include "shell/errors/fatal_error_view_model.h"
#include "shell/screens/generic_dialog.h"
#include "simulation/world/game_statistics.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::ThrowsMessage;

// Without a script a lone participant wins at once. This one has no Finish, so the match stays
// open until the test ends it.
constexpr const char* endlessScript = "<OnUpdate/>";

// Presses the first button. The dialog must be a generic one with at least one button, as neither
// is checked.
void PressButton(const Ptr<Object>& dialog) {
    Cast<GenericDialogButtonText>(*Cast<GenericDialogViewModel>(dialog)->buttons.begin())->OnClick();
}

TEST(MatchLoggers, TheLoopIsNamedAfterItsClassAndTheFlowManagerByItsOwnName) {
    // This test does without the fixture, so its SetUp has not registered the types.
    RegisterMatchTypes(TypeRegistry::Global());
    const WorldUpdateLoop::Logger loop;
    EXPECT_EQ(LoggerSingleton<WorldUpdateLoop::Logger>::loggerName(), "Tav.Kel.Game.WorldUpdateLoop");
    const FlowManager::Logger flow;
    EXPECT_EQ(LoggerSingleton<FlowManager::Logger>::loggerName(), "FlowManager");
}

// With one participant and no script the world is decided from the start, so the first place needs
// no action from the player.
TEST_F(MatchTest, ALoneParticipantWithoutAScriptWinsAtOnce) {
    Play();
    const GameplayResult result = AwaitResult();

    EXPECT_EQ(result.debugString, "via GameplayResultsHolder.GetGameplayResult");
    ASSERT_THAT(result.resultRecords, SizeIs(1));
    EXPECT_EQ(result.resultRecords[0]->place, 1);
    EXPECT_EQ(result.resultRecords[0]->outcome, RaceOutcome::Destroyer);
    // AwaitResult has disposed the match, and the disposable of its menu has taken the background
    // away.
    EXPECT_EQ(root->background().Value(), nullptr);
}

TEST_F(MatchTest, DyingLosesAndAbandoningIsToldApart) {
    DescribeScript(endlessScript);
    Play();
    Resolve<IGameplayController>()->CheatKillSelf();
    const Ptr<GameResultForPlayer> lost = AwaitResult().resultRecords.at(0);
    EXPECT_NE(lost->place, 1);
    EXPECT_EQ(lost->outcome, RaceOutcome::Eliminated);

    // The same factory and startup serve again, which works because AwaitResult has disposed the
    // first match.
    Play();
    Resolve<IGameplayController>()->Abandon();
    EXPECT_EQ(AwaitResult().resultRecords.at(0)->outcome, RaceOutcome::Abandoned);
}

TEST_F(MatchTest, BotsDriveTheParticipantsThatHavePresets) {
    std::vector<SimulationPlayerParameters>& players = startup.simulationParameters.players;
    // The standard lets push_back take an element of the same vector, even if the storage has to
    // grow.
    players.push_back(players.front());
    // The preset is for index 1. Participant 0 gets none and stands idle, so the bot is expected
    // to win.
    startup.botPresets[1] = {};
    Play();

    // A real fight takes longer than the usual wait, hence a limit of its own. The assertion ends
    // the test on a timeout, before a result is asked of an unfinished task.
    ASSERT_TRUE(RunUntil([this] { return playing->IsCompleted(); }, 180));
    const GameResults results = AwaitResult().resultRecords;
    EXPECT_EQ(results.at(0)->outcome, RaceOutcome::Eliminated);
    EXPECT_EQ(results.at(1)->place, 1);
}

TEST_F(MatchTest, TheReviveOfferStopsTheClockAndBringsThePlayerBackAfterWholeSeconds) {
    DescribeScript(endlessScript);
    // Has to follow DescribeScript, which makes startup anew. With a revival allowed, the death of
    // the lone player does not decide the match.
    startup.simulationParameters.reviveAllowed = true;
    Play();
    Resolve<IGameplayController>()->CheatKillSelf();
    Step(3);

    const Task<bool> offer = Resolve<ShowGamePlayReviveDialog>()({});
    // The offer keeps the clock at zero for as long as it stands, and meanwhile the match must not
    // end.
    Advance(1.2);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(playing->IsCompleted());
    reviveAnswer->SetResult(true);
    // The answer alone does not finish the offer. It completes when the dialog closes, and at that
    // point the clock runs again.
    EXPECT_FALSE(offer.IsCompleted());
    Dialogs().at(0)->close.Execute();
    EXPECT_TRUE(offer.Result());
    EXPECT_EQ(Time::timeScale(), 1);

    Resolve<IGameplayController>()->Revive();
    // The track's respawnTime is 2.9, and the delay expected is 2000 ms: the fraction is dropped.
    // Advancing by 2.2 seconds then passes the moment of return, but would fall short of 2.9.
    EXPECT_EQ(self().timestampReviveMS, world().timestampSyncMS() + 2000);
    Advance(2.2);
    EXPECT_TRUE(world().self().isRunning());
    EXPECT_EQ(self().health, self().maxHealth);

    // The second death is final, and the result still tells that a revival was used.
    Resolve<IGameplayController>()->CheatKillSelf();
    const Ptr<GameResultForPlayer> result = AwaitResult().resultRecords.at(0);
    EXPECT_EQ(result->outcome, RaceOutcome::Eliminated);
    EXPECT_TRUE(result->statistics->reviveUsed);
}

TEST_F(MatchTest, AFailureInsideAStepStopsTheMatchAndFailsPlayAfterTheDialog) {
    // The supply id is unknown, so the node throws inside a simulation step once a second has
    // passed. Advancing by 1.1 goes just beyond it.
    DescribeScript(R"(<TimeElapsedEvent time="1"><GiveSupplyDrop supplyId="nothing"/></TimeElapsedEvent>)");
    Play();
    Advance(1.1);
    const int32_t stoppedAt = world().timestampSimMS();
    const Disposable dialog = root->exceptions().Value();
    ASSERT_NE(dialog, nullptr);

    // A second failure while the dialog is open must neither replace the dialog nor move the
    // world. It is kept all the same, as the final exception carries its message.
    ReportUnhandled(std::make_exception_ptr(Exception("second failure")));
    Advance(1);
    EXPECT_EQ(world().timestampSimMS(), stoppedAt);
    EXPECT_EQ(root->exceptions().Value(), dialog);
    EXPECT_FALSE(playing->IsCompleted());

    // The play task stays pending until the player has dismissed the dialog; the button is what
    // lets it fail.
    PressButton(Cast<FatalErrorViewModel>(dialog)->errorDialog.FirstAsync().Result());
    EXPECT_THAT([this] { AwaitResult(); }, ThrowsMessage<GameplayException>(HasSubstr("second failure")));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("'nothing'"), HasSubstr("second failure")));
    EXPECT_EQ(root->background().Value(), nullptr);

    // The failed script was never stopped; the next match must not run into it.
    Describe();
    Play();
    EXPECT_EQ(AwaitResult().resultRecords.at(0)->place, 1);
}

// A save during the match, for a revive say, can fail on the data folder, which the player can mend.
TEST_F(MatchTest, AFileThatFailsDuringTheMatchIsNamedInItsDialog) {
    DescribeScript(endlessScript);
    Play();
    Advance(0.5);
    const std::filesystem::path file = Application::persistentDataPath() / "GameState.json";
    // Nothing opens the file. The exception carries its path, and the test checks that the path
    // reaches the text of the dialog.
    ReportUnhandled(
        std::make_exception_ptr(FileNotFoundException("Could not open", FileFailure(file, ENOENT))));
    Advance(0.5);
    const Disposable dialog = root->exceptions().Value();
    ASSERT_NE(dialog, nullptr);

    const auto shown =
        Cast<GenericDialogViewModel>(Cast<FatalErrorViewModel>(dialog)->errorDialog.FirstAsync().Result());
    EXPECT_THAT(shown->body.FirstAsync().Result(), HasSubstr("cannot use " + file.string()));
    PressButton(shown);
    EXPECT_THROW(AwaitResult(), GameplayException);
    TakeErrors();
}

TEST_F(MatchTest, OnlyAnOfflineMatchCanBePlayed) {
    startup.simulationType = SimuationType::Replay;
    // Loading goes through with this type. The failure arises inside the play task and so surfaces
    // in AwaitResult.
    Play();
    EXPECT_THROW(AwaitResult(), ResolutionException);
}

TEST_F(MatchTest, OnlyOneMatchLoadsAtATimeAndAFailedLoadFreesTheFactory) {
    // Result is read without running the engine, so a refusal has to be complete as soon as
    // StartLoading returns.
    const auto isRefused = [this] {
        EXPECT_THAT([this] { StartLoading().Result(); },
                    ThrowsMessage<Exception>("Gameplay already running"));
    };
    const Task<Ptr<Gameplay>> first = StartLoading();
    isRefused();
    RunUntil([&] { return first.IsCompleted(); });
    // Refused again although loading is done: the factory stays taken until the loaded match is
    // disposed.
    isRefused();
    first.Result()->Dispose();
    EXPECT_FALSE(GamePlayContainerForFlowScriptAccess::IsReady());

    // The missing template is named for restored matches alone. Switching the flag therefore makes
    // the same factory fail first and load next, which shows that the failed load has let go of
    // it.
    Describe({}, "flowTemplateRestored='Missions/Nothing'");
    startup.simulationParameters.restored = true;
    EXPECT_THAT([this] { Load(); }, ThrowsMessage<Exception>(HasSubstr("Missions/Nothing")));
    startup.simulationParameters.restored = false;
    Load();
}

TEST_F(MatchTest, TheScriptLivesInTheLevelSceneAndTheEnvironmentIsActive) {
    // Hills has two GeometrySceneInfo nodes but just one active, which is accepted. Twins has two
    // active ones, so the loader cannot choose and throws.
    AddAssets(R"(<Scene name="hills"><GeometrySceneInfo name="Hills" rootGeometry="."/>
                   <GeometrySceneInfo name="Spare" active="false"/></Scene>
                 <Scene name="twins"><GeometrySceneInfo name="A"/><GeometrySceneInfo name="B"/></Scene>)");
    const auto track = [](const std::string& environment) {
        return "<records refClass='TrackRef'><record id='arena' ldSceneName='arena' sceneName='" +
               environment + "'/></records>";
    };
    // Counted before loading, so that the check after disposal shows that both the level and the
    // environment scene are gone.
    const size_t sceneCount = Scenes::loaded().size();
    DescribeScript(endlessScript, track("hills"));
    Load();
    EXPECT_EQ(Scenes::active()->name(), "hills");
    // One root is the scene's own geometry node, the other is the script's.
    EXPECT_THAT(Scenes::GetByName("arena")->rootNodes(), SizeIs(2));
    gameplay->Dispose();
    EXPECT_THAT(Scenes::loaded(), SizeIs(sceneCount));

    Describe(track("twins"));
    EXPECT_THAT([this] { Load(); }, ThrowsMessage<Exception>(HasSubstr("exactly one GeometrySceneInfo")));
}

TEST_F(MatchTest, ThePauseMenuOpensOnceAndOverlappingStopsGiveTheSpeedBack) {
    DescribeScript(endlessScript);
    Play();
    // A speed other than 1 tells giving the former speed back apart from resetting it to normal.
    Time::SetTimeScale(2);
    const Disposable earlierStop = Resolve<GamePlayPauseFactory>()(0.4f);
    Resolve<GamePlayPauseViewModelFactory>()(false, {}).Forget();
    // The menu is already open, so this request completes at once and adds no second dialog.
    EXPECT_TRUE(Resolve<GamePlayPauseViewModelFactory>()(false, {}).IsCompleted());
    ASSERT_THAT(Dialogs(), SizeIs(1));
    Advance(0.1);
    EXPECT_EQ(Time::timeScale(), 2);
    Advance(0.2);

    earlierStop->Dispose();
    // The first stop is over, but the menu still holds its own, so time stays still. Closing the
    // menu ends the last stop and gives back 2, the speed from before both.
    EXPECT_EQ(Time::timeScale(), 0);
    Dialogs()[0]->close.Execute();
    EXPECT_EQ(Time::timeScale(), 2);

    // The menu was closed above, so the one dialog found afterwards was opened by the
    // application's pause.
    Application::InjectPause(true);
    Step(2);
    Application::InjectPause(false);
    Step(2);
    EXPECT_THAT(Dialogs(), SizeIs(1));
}

TEST_F(MatchTest, ACancelledPauseMenuFreesTheClockAndTheNextRequest) {
    DescribeScript(endlessScript);
    Play();
    const CancellationTokenSource cancellation;
    Resolve<GamePlayPauseViewModelFactory>()(false, cancellation.token()).Forget();
    Advance(0.5);
    cancellation.Cancel();
    // No step runs after the cancellation, so the clock and the dialog must be freed within Cancel
    // itself. The next request opens a menu just if the mark of an open one was cleared too.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_THAT(Dialogs(), IsEmpty());
    Resolve<GamePlayPauseViewModelFactory>()(false, {}).Forget();
    EXPECT_THAT(Dialogs(), SizeIs(1));
}

TEST_F(MatchTest, EveryStepOfAFrameIsPublishedAndThenScripted) {
    DescribeScript(R"(<OnUpdate><Note value="script"/></OnUpdate>)");
    Play();
    std::vector<int32_t> steps;
    // Skip(1) drops the current world, which the property hands over on subscribing, so the list
    // holds stepped worlds alone.
    const Disposable watch = Resolve<WorldProperty>().Skip(1).Subscribe(
        [&, start = world().timestampSimMS()](const Ptr<World>& stepped) {
            // A step is published before the script runs for it. The first one therefore finds no
            // note, and each later one finds the single note left by the step before.
            EXPECT_THAT(TakeNotes(), SizeIs(steps.empty() ? 0 : 1));
            steps.push_back(stepped->timestampSimMS() - start);
        });
    engine().Step(0.06);
    // A frame of 60 ms is cut into steps of 25, 25 and 10 ms, so the times since the start are 25,
    // 50 and 60.
    EXPECT_THAT(steps, ElementsAre(25, 50, 60));
}

TEST_F(MatchTest, CheatsActOnTheRightParticipants) {
    SimulationParameters& parameters = startup.simulationParameters;
    parameters.players.resize(2, parameters.players.front());
    Play();
    const Ptr<IGameplayController> cheats = Resolve<IGameplayController>();
    PlayerState& opponent = world().GetPlayer(1).state();

    // The player has no teammate, so this must change nothing. The opponent is the one candidate
    // for the next cheat.
    cheats->CheatKillTeammate();
    cheats->CheatKillRandomOpponent();
    EXPECT_EQ(std::pair(self().health, opponent.health), std::pair(self().maxHealth, 0.0f));
    // No step has run since the health fell to zero, so the simulation has not yet taken it for a
    // death, and the health can be restored.
    cheats->CheatRestoreFullHp();
    EXPECT_EQ(opponent.health, opponent.maxHealth);

    Advance(10);
    cheats->CheatSetInvulnerable();
    Step(3);
    EXPECT_THAT(self().effects, SizeIs(1));
    EXPECT_THAT(world().state().modifierRecords, SizeIs(1));
    // The modifiers are gone at once, while the list of effects is checked after further steps.
    cheats->CheatClearPerks();
    // The cast's modifiers go with its last effect.
    EXPECT_THAT(world().state().modifierRecords, IsEmpty());
    Step(3);
    EXPECT_THAT(self().effects, IsEmpty());

    cheats->WinRace();
    EXPECT_TRUE(opponent.hasAbandoned && !self().hasAbandoned);
}

TEST_F(MatchTest, WhatLiesInTheGraveyardGoesWithTheMatch) {
    // A handle turns false once its node is destroyed. The node is made before loading and is not
    // part of the match's scenes, so its end can come from the graveyard alone.
    const Handle<SceneNode> outsider = &SceneNode::Create();
    Load();
    Resolve<EngineObjectsGraveyard>()->Add(outsider);
    Step();
    ASSERT_TRUE(outsider);
    gameplay->Dispose();
    Step();
    EXPECT_FALSE(outsider);
}

TEST_F(MatchTest, PausingOnTheStepOfADeathCountsItOnce) {
    DescribeScript(R"(<OnStart><SpawnUnitAtPoint unitData="units/Dummy" spawnPointTag="east"/></OnStart>
                      <UnitDiedEventNode><Note value="died"/></UnitDiedEventNode>)");
    Play();
    AwaitEnemies(1);
    Enemies()[0]->health = 0;
    // The first step leads to the death without a note; the script reports it on the second. Time
    // is stopped right after that step, the point where the same death could be seen again.
    Step();
    ASSERT_THAT(TakeNotes(), IsEmpty());
    Step();
    Time::SetTimeScale(0);
    ASSERT_THAT(TakeNotes(), ElementsAre("died"));

    // Neither frames with a stopped clock nor the steps after it may report the death a second
    // time.
    Step(10);
    Time::SetTimeScale(1);
    Step(10);
    EXPECT_THAT(TakeNotes(), IsEmpty());
}

TEST_F(MatchTest, TwentyMatchesEndedInEveryWayLeaveNothingBehind) {
    DescribeScript(R"(<OnStart><SpawnUnitAtPoint unitData="units/Dummy" unitTag="guard" spawnPointTag="east"/>
        <RunGoals><Port name="0">CreateStayGoal('guard', 1)</Port></RunGoals><Wait seconds="0.5"/><Finish/></OnStart>)");
    const size_t nodeCount = Scenes::allRootNodes().size();
    for (int match = 0; match < 20; ++match) {
        Play();
        // Weak pointers, as a strong one held here would itself keep the world or the scope alive.
        const WeakPtr<World> weakWorld = Resolve<WorldProperty>().Value();
        const WeakPtr<IScope> weakScope = GamePlayContainerForFlowScriptAccess::DIScope();
        // Even matches run to the script's Finish. Odd ones are cut off by the factory with the
        // pause menu open, so a stopped clock and a dialog have to be cleaned up as well.
        if (match % 2 == 0) {
            AwaitResult();
        } else {
            Resolve<GamePlayPauseViewModelFactory>()(false, {}).Forget();
            Advance(0.45);
            factory->Dispose();
            // The task ends as unwound, without a result, so the odd matches do not call
            // AwaitResult.
            EXPECT_EQ(playing->status(), TaskStatus::Unwound);
        }
        Step(3);

        EXPECT_TRUE(weakWorld.expired() && weakScope.expired()) << match;
        EXPECT_EQ(FlowGlobals::controller, nullptr);
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_THAT(Dialogs(), IsEmpty());
        EXPECT_THAT(Scenes::allRootNodes(), SizeIs(nodeCount));
    }
}

TEST_F(MatchTest, TheFirstMatchOfABattleModeIsGreeted) {
    // Arc is greeted and then gets a shooting hint, Versus is greeted only, and Campaign gets no
    // greeting, so its clock keeps running.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"Arc", {"logged pvp/arc", "shoot hint 3"}}, {"Versus", {"logged pvp/versus"}}, {"Campaign", {}}};
    for (const auto& [kind, expected] : cases) {
        Describe({}, "missionType='" + kind + "'");
        startup.simulationParameters.players.resize(2, startup.simulationParameters.players.front());
        startup.simulationParameters.showBattleModeTutorial = true;
        Play();
        Advance(1.2);
        EXPECT_EQ(Time::timeScale(), expected.empty() ? 1 : 0) << kind;
        // The greeting is logged once it has been dismissed, so the buttons must be pressed before
        // the notes are taken.
        for (const auto& dialog : Dialogs()) PressButton(dialog);

        EXPECT_EQ(TakeNotes(), expected);
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_THAT(Dialogs(), IsEmpty());
        // The clock is running again before this, but the match has not ended. Disposing it keeps
        // it from reaching into the next case.
        gameplay->Dispose();
    }
}

TEST_F(MatchTest, AGreetingThatGoesWithItsMatchLogsNothingAndFreesTheClock) {
    Describe({}, "missionType='Arc'");
    startup.simulationParameters.players.resize(2, startup.simulationParameters.players.front());
    startup.simulationParameters.showBattleModeTutorial = true;
    Play();
    Advance(1.2);
    ASSERT_THAT(Dialogs(), SizeIs(1));
    // The match goes while its greeting is still open and unanswered. The dialog must close with
    // it, without being logged as seen.
    gameplay->Dispose();
    Step();
    EXPECT_THAT(Dialogs(), IsEmpty());
    EXPECT_THAT(TakeNotes(), IsEmpty());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(MatchTest, TheSuspendHandlerCountsWholeSecondsInTheBackground) {
    const auto handler = Make<GameSuspendResumeHandler>();
    // Subscribed before the pause, so that the resume event cannot be missed.
    const Task<int64_t> seconds = handler->resume().FirstAsync();
    Application::InjectPause(true);
    Step();
    Application::InjectPause(false);
    Pass(TimeSpan::FromSeconds(90.7));
    // 90.7 seconds are cut to 90, not rounded to 91.
    EXPECT_EQ(seconds.Result(), 90);
}

}  // namespace
}  // namespace Tav::Kel
