/*
 * Checks how missions and region runs lead from one stage to the next, when a run is saved,
 * resumed or dropped, and what a match is started with. Most tests replace the matches and dialogs
 * with one shared script: it takes each match's ending and each result screen's choice from a
 * queue and logs what the starters ask for, so the order of the log is the behaviour under test.
 * Tests about rewards, analytics or the saved game use the app's own match runner or apply the
 * wins to the game. After a relaunch, services have to be resolved again from the new app.
 */
#include <regex>

#include "content/combat/supplies.h"
#include "content/meta/progression.h"
#include "engine/system/preferences.h"
#include "foundation/events/event_aggregator.h"
#include "match/runtime/gameplay_controller.h"
#include "match/runtime/scene_node_pool.h"
#include "meta_screens/results/result_screens.h"
#include "meta_screens/starters/match_staging.h"
#include "meta_screens/starters/mission_gameplay_starter.h"
#include "meta_screens/starters/offline_gameplay_starter.h"
#include "meta_screens/starters/region_gameplay_starter.h"
#include "playtest/fighter.h"
#include "rules/meta_models/bonus_models.h"
#include "rules/meta_models/meta_model.h"
#include "runtime/base/text.h"
#include "services/sound/ui_sound.h"
#include "shell/errors/exception_processor.h"
#include "shell/screens/root_view_model.h"
#include "support/app/game_test.h"

namespace Tav::Kel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using enum GamePlayResultRequest;

// Won becomes place 1, while Lost and Abandoned both become place 2 and differ only in the
// outcome. Failed never becomes a result, because the match throws instead.
enum class Ending { Won, Lost, Abandoned, Failed };

/// Stands in for the matches and the screens around the starters, and writes down what is asked of it.
struct Script final : IMatchRunner,
                      IMissionStuckDialogController,
                      IUnlockNewModeDialogController,
                      IRootExceptionProcessor {
    // Both queues are used up from the front, one ending for each match and one choice for each
    // result screen, so a test fills them before it starts anything.
    std::deque<Ending> endings;
    std::deque<GamePlayResultRequest> choices;
    // Each result points to this same object, so what a test sets here is what every later match
    // reports.
    Ptr<GameStatisticsForPlayer> statistics = Make<GameStatisticsForPlayer>();
    // Runs only for a won match. It does nothing by default, so scripted wins leave the saved game
    // alone unless a test plugs in a real win.
    std::function<void(const MissionRef&)> applyWin = [](const MissionRef&) {};
    bool isStuck = false;

    std::vector<std::string> log;
    // Gets one entry for each match, a default one where nothing was carried over, so index 3
    // belongs to the fourth "play" in the log.
    std::vector<LastGameProgressState> carried;

    // Nothing in here is awaited, so a chain of missions can run to its end inside Start and a
    // test may read the log straight after.
    Task<Result> RunAsync(MatchRequest request, std::optional<LastGameProgressState> overrides,
                          BeforeSavingResult beforeSaving) override {
        // Logged before the ending is taken, so that a match that fails still leaves its "play"
        // entry.
        log.push_back(
            fmt::format("play {}{}", request.missionRef->index, request.reviveAllowed ? "" : " no revive"));
        carried.push_back(overrides.value_or(LastGameProgressState()));
        const Ending ending = Pop(endings);
        if (ending == Ending::Failed) {
            throw GameplayException("failed", "trace");
        }
        Result result{.gameResultForPlayer = Make<GameResultForPlayer>()};
        result.gameResultForPlayer->place = ending == Ending::Won ? 1 : 2;
        result.gameResultForPlayer->outcome =
            ending == Ending::Abandoned ? RaceOutcome::Abandoned : RaceOutcome::Finished;
        result.gameResultForPlayer->statistics = statistics;
        result.gameResult.resultRecords = {result.gameResultForPlayer};
        // The hook comes before the win is applied, so whatever it does still sees the game
        // without this win.
        if (beforeSaving) beforeSaving(*result.gameResultForPlayer);
        if (ending == Ending::Won) {
            applyWin(*request.missionRef);
        }
        co_return result;
    }

    // Closing is how the dialog overrules the result screen. Without the call the starter goes on
    // with the player's choice.
    void MissionFinished(const MissionRef*, bool success, std::function<void()> close) override {
        log.push_back(success ? "won" : "lost");
        if (isStuck) {
            close();
        }
    }

    // The flag is all that tells the two kinds of failure apart in the log: "restart" for one
    // handled without a window, "fatal" for one that is shown.
    void ProcessException(std::exception_ptr, bool showWindow) override {
        log.push_back(showWindow ? "fatal" : "restart");
    }
    void Show(std::function<void()>) override {}
    void Dispose() override {}
    void SetIgnoreExceptionsPattern(std::string) override {}
    void SetUnhandledExceptionsHook(Hook) override {}
    std::exception_ptr HandledFailure() const override { return nullptr; }

    template <class T>
    static T Pop(std::deque<T>& queue) {
        // Taking from an empty queue fails here, and the mission cases rely on it: a lost match
        // with no choice queued has to end in "fatal".
        const T front = At(queue, 0);
        queue.pop_front();
        return front;
    }
};

// Gives each test a mission starter and a region starter that share one script, over services
// resolved from the app waiting in its menu.
class MatchStartersTest : public Testing::GameTest {
protected:
    void SetUp() override {
        StartInMenu();
        // Makes a callback that takes any arguments and logs a fixed word, so that leaving for a
        // screen shows up in the log without opening it. The script is looked up when the callback
        // runs.
        const auto says = [this](const char* text) {
            return [this, text](auto&&...) { script->log.push_back(text); };
        };
        const auto staging = Make<MatchStaging>(
            meta().Resolve<IMetaModel>(), says("missions"), says("menu"), says("modes"), says("trials"),
            [] {}, meta().Resolve<SceneNodePool>(), meta().Resolve<IMusicPlayer>());
        const ShowGameResultPve showResult = [this](const RegionRef*, const MissionRef* mission, auto&&...) {
            // Logged before the choice is taken, so the log shows the result screen even when no
            // choice is left.
            script->log.push_back(fmt::format("result {}", mission->index));
            return Tasks::FromResult(Script::Pop(script->choices));
        };
        const ShowGenericDialogViewModel showDialog = [this](auto&&...) {
            script->log.push_back("rate");
            return Tasks::Completed();
        };
        // Belongs to the app running now. A test that relaunches must resolve it again before it
        // reads or sets progress.
        progression = meta().Resolve<ILastGameProgression>();
        // The script is passed several times because it plays the match runner, both dialogs and
        // the exception processor at once.
        missions = Make<MissionGameplayStarter>(
            script, staging, meta().Resolve<IReference>(), showResult, script, script,
            [this] { return script; }, meta().Resolve<EventAggregator>());
        regions = Make<RegionGameplayStarter>(script, meta().Resolve<IMetaModel>(), staging, showResult,
                                              script, progression, showDialog);
    }

    void TearDown() override {
        // The starters hold services of the app, so they are let go before the base class tears
        // down.
        missions = nullptr;
        regions = nullptr;
        GameTest::TearDown();
    }

    const MissionRef* Stage(int index) const {
        return Record<MissionRef>(fmt::format("id_mission_campaign_{}", index));
    }

    // Builds what a match would start with, without starting one. The factory is made anew on each
    // call, so the result follows wins and boosters gained since the last.
    GameplayStartupParameters ParametersOf(const MatchRequest& request) const {
        return StartupParametersFactory(meta().Resolve<IMetaModel>(),
                                        meta().Resolve<GetRoadGraphForTrackRef>(), nullptr)
            .GamePlayStartupParametersFactory(request);
    }

    Ptr<Script> script = Make<Script>();
    Ptr<ILastGameProgression> progression;
    Ptr<MissionGameplayStarter> missions;
    Ptr<RegionGameplayStarter> regions;
};

TEST_F(MatchStartersTest, AMissionLeadsOnAsThePlayerChooses) {
    // Changed copies, so the app's own records stay as they are for the other cases.
    MissionRef sticky = *Stage(2);
    sticky.returnScreenWin = ReturnScreenAfterMission::Raid;
    MissionRef last = *Stage(2);
    // No mission follows this index, so choosing the next one has nowhere to go and ends at
    // "modes".
    last.index = 9999;

    struct Case {
        const MissionRef* mission;
        bool isTutorial;
        std::deque<Ending> endings;
        std::deque<GamePlayResultRequest> choices;
        std::vector<std::string> expected;
    };
    // The first case is won, retried and lost, yet leaving still leads to "trials": the screen set
    // by the win outlasts the later defeat. In the second only the tutorial's own match forbids a
    // revive, and the abandoned match gives neither "won" nor "lost", since the stuck dialog is
    // not asked about it. In the last two a failed match gives "restart", and a missing choice
    // gives "fatal".
    const Case cases[] = {
        {&sticky,
         false,
         {Ending::Won, Ending::Lost},
         {RetryMission, ExitToMenu},
         {"play 2", "won", "result 2", "play 2", "lost", "result 2", "trials"}},
        {Stage(1),
         true,
         {Ending::Won, Ending::Abandoned},
         {NextMission, ExitToMenu},
         {"play 1 no revive", "won", "result 1", "play 2", "result 2", "modes"}},
        {&last, false, {Ending::Won}, {NextMission}, {"play 9999", "won", "result 9999", "modes"}},
        {Stage(1), false, {Ending::Failed}, {}, {"play 1", "restart"}},
        {Stage(1), false, {Ending::Lost}, {}, {"play 1", "lost", "result 1", "fatal"}},
    };
    for (const Case& each : cases) {
        script->endings = each.endings;
        script->choices = each.choices;
        each.isTutorial ? missions->StartTutorial(each.mission) : missions->Start(each.mission);
        // Takes the log and empties it in one step, so that no case sees the entries of the one
        // before.
        EXPECT_EQ(std::exchange(script->log, {}), each.expected);
    }
}

TEST_F(MatchStartersTest, TheStuckDialogOverrulesTheResultScreenButTheBoosterIsSpent) {
    CvaMetaModel& cva = meta().Resolve<IMetaModel>()->cva();
    cva.GiveExtraDamage();
    // Shows that the booster reaches the match's parameters, so that its absence at the end means
    // it was spent.
    EXPECT_THAT(
        ParametersOf(MatchRequest::ForMission(*Stage(1), true)).simulationParameters.players[0].damageBonuses,
        ElementsAre(200));

    script->isStuck = true;
    script->endings = {Ending::Lost};
    // This choice would play the stage again. The expected log holds a single "play 1", because
    // the stuck dialog has closed the flow by then.
    script->choices = {RetryMission};
    missions->Start(Stage(1));
    EXPECT_THAT(script->log, ElementsAre("play 1", "lost", "result 1"));
    EXPECT_FALSE(cva.IsActiveExtraDamage());
}

TEST_F(MatchStartersTest, AnInterruptedRunResumesAtItsLastWinWithWhatLasts) {
    const auto* power = Record<SupplyRef>("id_supply_power");
    script->statistics->health = 42;
    script->statistics->pickedUpSupplyList = {Record<SupplyRef>("id_supply_repair"), power,
                                              Record<SupplyRef>("id_supply_barrier")};
    // The first three endings are the run up to its failure: stages 1 and 2 won, stage 3 broken
    // off. The last two serve the resumed run, which plays stage 2 again before it gives up on
    // stage 3.
    script->endings = {Ending::Won, Ending::Won, Ending::Failed, Ending::Won, Ending::Abandoned};
    regions->Start(Record<RegionRef>("id_region_1"));
    // Time for the second that passes after each of the two won stages.
    player->Wait(3);
    ASSERT_TRUE(progression->progress());

    regions->Restore(*progression->progress());
    player->Wait(3);
    EXPECT_THAT(script->log,
                ElementsAre("play 1", "play 2", "play 3", "restart", "play 2", "play 3", "modes"));
    // Entries 0 to 2 are the first run, so entry 3 is the repeated stage 2, marked as restored,
    // and entry 4 is stage 3, which is an ordinary match again.
    EXPECT_TRUE(script->carried[3].restored && !script->carried[4].restored);
    EXPECT_EQ(script->carried[3].health, 42);
    // Of the three supplies picked up only the power one lasts. Repair and barrier are left out of
    // what is carried.
    EXPECT_THAT(script->carried[3].perks, ElementsAre(power));
    EXPECT_FALSE(progression->progress());
}

// The loading screen waits a second after each stage. A game closed then finds the run as the result left it.
TEST_F(MatchStartersTest, ARunIsSavedAsSoonAsAStageIsWonAndDroppedAsSoonAsItIsLost) {
    for (const Ending end : {Ending::Lost, Ending::Abandoned}) {
        script->endings = {Ending::Won, end};
        script->choices = {ExitToMenu};
        regions->Start(Record<RegionRef>("id_region_1"));
        // Read with no wait after Start. The fallback makes a run that was not saved fail the
        // comparison instead of throwing.
        EXPECT_EQ(progression->progress().value_or(LastGameProgressState()).mission, Stage(1))
            << "before the wait after the first stage";

        // Just past the second that follows stage 1, so stage 2 has been played while the second
        // that follows it has hardly begun.
        player->Wait(1.05);
        EXPECT_THAT(script->log, ElementsAre("play 1", "play 2"));
        EXPECT_FALSE(progression->progress()) << "before the wait after the second stage";
        // Lets the run finish, so that its last entries are cleared with the rest and do not reach
        // the next round.
        player->Wait(1);
        script->log.clear();
    }
}

// Resuming keeps the run saved until the resumed run saves it again: a game closed while the stage that the
// run had won loads offers the run once more.
TEST_F(MatchStartersTest, AResumedRunIsKeptWhileItsFirstStageLoads) {
    progression->SetProgress(
        LastGameProgressState{.region = Record<RegionRef>("id_region_1"), .mission = Stage(1)});
    // An ASSERT in a lambda leaves only the lambda, so a wrong title is reported but the test
    // itself goes on.
    const auto resume = [this] {
        player->Until("GenericDialog/Title");
        ASSERT_EQ(TextOf("GenericDialog/Title"), "CONTINUE?");
        player->Tap("GenericDialogButtonText");
    };
    // The run is taken up twice. The second offer can appear only if the first resume left the
    // saved run in place while its stage was loading.
    Restart();
    resume();
    player->Relaunch();
    resume();
    // Resolved after the relaunch, because the fixture's progression belongs to the app before it.
    const auto saved = meta().Resolve<ILastGameProgression>();
    player->Wait(10);
    EXPECT_EQ(saved->progress().value_or(LastGameProgressState()).mission, Stage(1))
        << "while the next stage plays";
}

TEST_F(MatchStartersTest, TheStageThatAResumedRunHadWonPaysNothingAgain) {
    const auto rules = meta().Resolve<PlayRules>();
    Win(Stage(1)->id.id());
    // Loads the state from storage instead of asking the running model, so a reward that was
    // written to the save would show.
    const auto stored = [&] {
        const GameState state = rules->serialization.LoadGameState();
        return std::tuple(state.persistent.at(EntityRefId("sc")).count,
                          state.persistent.at(EntityRefId("exp")).count,
                          rules->playerMatchmaking.GetTotalMatchCount());
    };
    const auto before = stored();
    // Uses the app's own runner, not the script, since the rewards are what is being tested. The
    // restored flag marks the stage as one already won.
    const Task<Result> match = meta().Resolve<OfflineGameplayStarter>()->RunAsync(
        MatchRequest::ForMission(*Stage(1), true),
        LastGameProgressState{
            .region = Record<RegionRef>("id_region_1"), .mission = Stage(1), .restored = true});
    ASSERT_TRUE(player->WaitFor([&] { return match.IsCompleted(); }, 20));

    EXPECT_EQ(match.Result().gameResultForPlayer->place, 1);
    // Place 1 with no rewards: the stage counts as won for the run, but nothing is paid for it.
    EXPECT_TRUE(match.Result().gameResultForPlayer->rewardsRecieved.IsNull());
    EXPECT_EQ(stored(), before);
}

// The booster is spent in the save of the result that ends its use, which comes before the end of the match
// is logged: that end still says whether the match had it.
TEST_F(MatchStartersTest, TheEndOfAMatchSaysWhetherItHadTheBoosterThatItSpent) {
    namespace Match = GamePlayContainerForFlowScriptAccess;
    // The app's own runner has to play here, because the scripted one logs no analytics. The
    // script only stands in for the dialogs and the failures.
    const auto runner = meta().Resolve<OfflineGameplayStarter>();
    const auto staging = meta().Resolve<MatchStaging>();
    const ShowGameResultPve leave = [](auto&&...) { return Tasks::FromResult(ExitToMenu); };
    const auto mission = Make<MissionGameplayStarter>(
        runner, staging, meta().Resolve<IReference>(), leave, script, script, [this] { return script; },
        meta().Resolve<EventAggregator>());
    RegionRef region;
    region.id = EntityRefId("id_region_1");
    // With a single stage, the run's first win is also its last, which is the result that ends the
    // booster's use.
    region.missions = std::vector{Stage(1)};
    const auto run = Make<RegionGameplayStarter>(runner, meta().Resolve<IMetaModel>(), staging, leave, script,
                                                 progression, [](auto&&...) { return Tasks::Completed(); });
    /// The "boost" of each "match_ended" logged since the last call.
    auto endsLogged = [this, seen = size_t()]() mutable {
        std::vector<std::string> boosts;
        const std::vector<std::string> lines = Split(ReadAllText(folder / "data" / "analytics.log"), '\n');
        for (const std::string& line : std::span(lines).subspan(std::exchange(seen, lines.size()))) {
            std::smatch boost;
            // Lines of other events, and ends that carry no "boost", are passed over.
            if (line.find(R"("evt_name":"match_ended")") != std::string::npos &&
                std::regex_search(line, boost, std::regex(R"re("boost":"(\w+)")re"))) {
                boosts.push_back(boost[1]);
            }
        }
        return boosts;
    };
    const auto giveUp = [this] {
        // Abandoning goes through the match's scope, which can be used only once the match is
        // ready.
        ASSERT_TRUE(player->WaitFor(&Match::IsReady, 10));
        Match::DIScope()->Resolve<IGameplayController>()->Abandon();
        player->Wait(1);
    };
    CvaMetaModel& cva = meta().Resolve<IMetaModel>()->cva();
    // Moves the mark past what was logged before this test's matches, so the next call returns
    // only their ends.
    endsLogged();

    cva.GiveExtraDamage();
    mission->Start(Stage(1));
    giveUp();
    EXPECT_FALSE(cva.IsActiveExtraDamage());
    // The second match gets no booster. Its "False" shows that the value follows each match and is
    // not simply fixed at "True".
    mission->Start(Stage(1));
    giveUp();
    EXPECT_THAT(endsLogged(), ElementsAre("True", "False")) << "a mission";

    cva.GiveExtraDamage();
    run->Start(&region);
    EXPECT_EQ(Fight(*player, 200).place, 1);
    // Passes the second that follows the stage, so that the run has got beyond it before the
    // checks.
    player->Wait(1.5);
    EXPECT_FALSE(cva.IsActiveExtraDamage());
    EXPECT_THAT(endsLogged(), ElementsAre("True")) << "the last stage of a region";
}

TEST_F(MatchStartersTest, AWonRegionAsksForARatingOnceAndARetryStartsOver) {
    RegionRef region;
    region.id = EntityRefId("id_region_1");
    region.missions = std::vector{Stage(1), Stage(2)};
    // Four wins are two runs of two stages: the first up to the retry, the second up to the exit.
    script->endings.assign(4, Ending::Won);
    script->choices = {RetryMission, ExitToMenu};
    regions->Start(&region);
    player->Wait(5);
    // Both runs win the whole region, but "rate" stands only before the first result.
    EXPECT_THAT(script->log,
                ElementsAre("play 1", "play 2", "rate", "result 2", "play 1", "play 2", "result 2", "modes"));
}

TEST_F(MatchStartersTest, ARunWhoseMissionLeftItsRegionIsDropped) {
    // Stage 1 is not among the missions of region 2, so there is no place in the region to resume
    // from. No ending is queued, as nothing may be played.
    progression->SetProgress(
        LastGameProgressState{.region = Record<RegionRef>("id_region_2"), .mission = Stage(1)});
    regions->Restore(*progression->progress());
    EXPECT_THAT(script->log, ElementsAre("menu"));
    EXPECT_FALSE(progression->progress());
}

// Once its last stage is won, a run has nothing left to resume: it is dropped before the rating prompt, which
// a game may be closed on, and a run stored at its region's last stage is neither offered nor played again.
TEST_F(MatchStartersTest, ARunWithNoStageLeftIsDroppedAtOnceAndNeverOffered) {
    const RegionRef* stored = Record<RegionRef>("id_region_1");
    progression->SetProgress(LastGameProgressState{.region = stored, .mission = stored->missions.back()});
    player->Relaunch();
    player->Until(MainMenu);
    player->Wait(1);
    Picture("a-run-stored-at-its-regions-last-stage");
    // The stored run would bring up this dialog in the menu if it were still on offer.
    EXPECT_NE(TextOf("GenericDialog/Title"), "CONTINUE?");
    progression = meta().Resolve<ILastGameProgression>();
    const auto starter = [this](ShowGenericDialogViewModel prompt) {
        return Make<RegionGameplayStarter>(
            script, meta().Resolve<IMetaModel>(), meta().Resolve<MatchStaging>(),
            meta().Resolve<ShowGameResultPve>(), script, progression, std::move(prompt));
    };
    // Restores the run directly as well, so the starter has to refuse it by itself, without the
    // menu's check in front of it.
    starter({})->Restore(LastGameProgressState{.region = stored, .mission = stored->missions.back()});
    EXPECT_THAT(script->log, testing::IsEmpty()) << "a stage was played";
    EXPECT_FALSE(progression->progress());

    RegionRef region;
    region.id = EntityRefId("id_region_1");
    region.missions = std::vector{Stage(1), Stage(2)};
    script->endings = {Ending::Won, Ending::Won};
    // Gives the test the means to end the prompt that it leaves open.
    const CancellationTokenSource prompt;
    starter([&](auto&&...) {
        script->log.push_back("rate");
        // Far longer than the test waits, so the run stays at the prompt while its progress is
        // checked.
        return Tasks::Delay(TimeSpan::FromSeconds(600), prompt.token());
    })->Start(&region);
    player->Wait(2.5);  // Past the second that follows each stage.
    EXPECT_THAT(script->log, ElementsAre("play 1", "play 2", "rate"));
    EXPECT_FALSE(progression->progress()) << "while the rating prompt is open";
    // Ends the long delay, which would otherwise still be pending when the test returns.
    prompt.Cancel();
}

// The best before a run is what the saved game held when it began, so a relaunch between runs changes
// nothing, and a run that was cut off and resumed keeps the best from before its first stage: by then the
// saved game holds the wins that it had made.
TEST_F(MatchStartersTest, ARunIsANewBestOnlyWhenItClearsMoreStagesThanTheBestBeforeIt) {
    // The cases build on each other: each run adds its wins to the same saved game, so the best
    // that a case has to beat comes from those above it, and moving one changes the rest.
    struct Case {
        const char* what;
        bool relaunch;
        // Counts the stages cleared by the whole run, including those won before it was cut off.
        int cleared;
        bool isNewBest;
        int cutOffAfter = 0;          ///< The stages won before the run was cut off and resumed; 0 for none.
        bool storedBestless = false;  ///< The run was stored without its best, as before it was kept.
    };
    // The best goes 0, 2, 3, 7, 8, 11, 12, 16. Resumed at 12 against 11, a run is a new best even
    // though the save already holds 12 by then. The last case also clears more than before, 17
    // against 16, but without its stored best it reads 17 from the save as it resumes, and so only
    // equals it.
    const Case cases[] = {
        {"a first run lost at once", false, 0, false},
        {"a first run", false, 2, true},
        {"a run that equals the best", false, 2, false},
        {"a run that beats it by one", false, 3, true},
        {"a run that beats it by several", false, 7, true},
        {"a run that falls short", false, 4, false},
        {"after a relaunch, a run that equals the best", true, 7, false},
        {"after a relaunch, a run that beats it by one", true, 8, true},
        {"after a relaunch, a run that beats it by several", true, 11, true},
        {"after a relaunch, a run that falls short", true, 1, false},
        {"a resumed run that beats it by one", true, 12, true, 12},
        {"a resumed run that beats it by several", true, 16, true, 14},
        {"a resumed run that equals the best", true, 16, false, 5},
        {"a resumed run that falls short", true, 4, false, 3},
        {"a resumed run stored without its best, which is read as it resumes", true, 17, false, 17, true},
    };
    // Turns each scripted win into a real one, since the best is read from the saved game.
    script->applyWin = [this](const MissionRef& mission) { Win(mission.id.id()); };
    const auto progressKey =
        std::string(LastGameProgression::FileNameProgression) + "_" + PlayRules::playerId();
    for (const Case& each : cases) {
        if (each.relaunch) {
            player->Relaunch();
            player->Until(MainMenu);
        }
        // Resolves its services on each call, because a case may relaunch the app between starting
        // its run and resuming it.
        const auto starter = [this] {
            return Make<RegionGameplayStarter>(
                script, meta().Resolve<IMetaModel>(), meta().Resolve<MatchStaging>(),
                meta().Resolve<ShowGameResultPve>(), script, meta().Resolve<ILastGameProgression>(),
                [](auto&&...) { return Tasks::Completed(); });
        };
        // The run wins this many stages and loses the next, so the queue for 2 is Won, Won, Lost.
        script->endings.assign(each.cleared, Ending::Won);
        script->endings.push_back(Ending::Lost);
        if (each.cutOffAfter > 0) {
            // The run fails at the stage after the last that it won, and takes it up again from that one.
            script->endings.insert(script->endings.begin() + each.cutOffAfter, Ending::Failed);
            // The extra win pays for the stage that is played again. With 16 cleared and a cut
            // after 14 the queue is 14 wins, Failed, the repeated stage 14, 2 more wins and Lost.
            script->endings.insert(script->endings.begin() + each.cutOffAfter + 1, Ending::Won);
            // An earlier case's "restart" would satisfy the wait below at once.
            script->log.clear();
            starter()->Start(Record<RegionRef>("id_region_1"));
            ASSERT_TRUE(player->WaitFor([&] { return std::ranges::count(script->log, "restart") > 0; }, 60))
                << each.what;
            if (each.storedBestless) {
                const std::string stored = Preferences::GetString(progressKey);
                // Makes sure that the field is there to remove. Otherwise the replacement would
                // change nothing and the case would test an ordinary resumed run.
                ASSERT_THAT(stored, testing::HasSubstr(R"("regionBestBefore":)")) << each.what;
                Preferences::SetString(
                    progressKey, std::regex_replace(stored, std::regex(R"(,?"regionBestBefore":\d+)"), ""));
            }
            player->Relaunch();
            player->Until("GenericDialog/Title");
            ASSERT_EQ(TextOf("GenericDialog/Title"), "CONTINUE?") << each.what;
            // A copy, taken before the dialogs are closed, so the resume below does not depend on
            // what is still stored then.
            const std::optional<LastGameProgressState> run =
                meta().Resolve<ILastGameProgression>()->progress();
            ASSERT_TRUE(run) << each.what;
            EXPECT_EQ(run->regionBestBefore.has_value(), !each.storedBestless) << each.what;
            // Closes the app's own offer, so that the run is taken up by the test's starter with
            // its scripted endings and not by real matches.
            Cast<RootViewModel>(meta().Resolve<IRootViewModel>())->CloseAllDialogs();
            starter()->Restore(*run);
        } else {
            starter()->Start(Record<RegionRef>("id_region_1"));
        }
        player->Until("GameResultPve/Cleared");

        const auto screen = Cast<GameResultPveViewModel>(
            Cast<RootViewModel>(meta().Resolve<IRootViewModel>())->background().Value());
        EXPECT_EQ(screen->campaignLevel, std::to_string(each.cleared)) << each.what;
        EXPECT_EQ(screen->isNewBest, each.isNewBest) << each.what;
        // The flag is checked in the view model above and here on the screen, where the badge must
        // exist only for a new best.
        EXPECT_EQ(Playtester::Find("GameResultPve/NewBest") != nullptr, each.isNewBest) << each.what;
        screen->close.Execute();
        // The next case waits for the same screen and would find this one if it were still open.
        player->UntilGone("GameResultPve");
    }
}

TEST_F(MatchStartersTest, ASupplyFallsOnlyBeyondItsMissionExceptInVersus) {
    const auto& all = meta().Resolve<IReference>()->GetAll<SupplyRef>();
    // Needs at least one supply with an unlock mission, since the iterator is dereferenced without
    // a check.
    const SupplyRef* locked =
        *std::ranges::find_if(all, [](const SupplyRef* supply) { return supply->unlockMission > 0; });
    const auto supplies = [&] {
        return ParametersOf(MatchRequest::ForMission(*Stage(1), true)).simulationParameters.supplies;
    };
    // With an unlock mission of 3, winning stages 1 to 3 is not enough. The supply joins the list
    // only after stage 4 is won.
    for (int stage = 1; stage <= locked->unlockMission; ++stage) {
        Win(Stage(stage)->id.id());
    }
    EXPECT_THAT(supplies(), Not(Contains(locked)));
    Win(Stage(locked->unlockMission + 1)->id.id());
    EXPECT_THAT(supplies(), Contains(locked));

    const MatchRequest request = MatchRequest::ForMission(*Record<MissionRef>("id_mission_versus_1"), false);
    const GameplayStartupParameters versus = ParametersOf(request);
    const SimulationParameters& simulation = versus.simulationParameters;
    // Versus takes the full list, whatever the player's progress.
    EXPECT_EQ(simulation.supplies.size(), all.size());
    EXPECT_TRUE(simulation.spawnSupplyAfterPlayerDeath && simulation.showBattleModeTutorial &&
                !versus.showHUDTutorial);
    std::set<std::string> names;
    for (const SimulationPlayerParameters& participant : simulation.players) {
        names.insert(participant.nickName);
    }
    // A set drops repeated names, so the sizes match only if every participant's nickname is
    // different.
    EXPECT_EQ(std::ssize(names), request.teamSize * request.teamCount);
    // Every participant except the player is a bot with a preset.
    EXPECT_EQ(versus.botPresets.size(), names.size() - 1);
}

TEST_F(MatchStartersTest, ACarriedDeckOfOneCardLeavesTheVehiclesOwn) {
    GameplayStartupParameters parameters = ParametersOf(MatchRequest::ForMission(*Stage(1), true));
    const SimulationPlayerParameters before = parameters.simulationParameters.players[0];
    const auto* power = Record<SupplyRef>("id_supply_power");
    // Carries two perks but only one of the vehicle's actions, which is too few to replace its
    // deck.
    StartupParametersFactory::CarryOver(
        {.perks = {power, Record<SupplyRef>("id_supply_nuke")}, .actions = {before.actions[1]}}, parameters);

    const SimulationPlayerParameters& after = parameters.simulationParameters.players[0];
    EXPECT_EQ(after.actions, before.actions);
    // Only the power perk becomes an effect, as the last in the list. The other is still
    // remembered, so the previous perks number two.
    EXPECT_EQ(after.effects.size(), before.effects.size() + 1);
    EXPECT_EQ(after.effects.back(), SupplyEffect(power));
    EXPECT_EQ(after.previousPerks.size(), 2u);
}

}  // namespace
}  // namespace Tav::Kel
