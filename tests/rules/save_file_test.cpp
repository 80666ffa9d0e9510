
/*
 * Checks how the game state gets to the disk and back, and what happens when the file is damaged,
 * incomplete, unreadable or replaced by a link. Most tests put something at the path of the save,
 * call `Reload` and look at the state, the warnings and the files left behind. Content that is no
 * saved game is moved aside under a numbered name and a new game starts, while a file that cannot
 * be read at all fails the load and stays. The rest covers clock jumps, the stored player id, the
 * reset and the version converters.
 */
#include "engine/system/application.h"
#include "engine/system/preferences.h"
#include "foundation/json/json.h"
#include "rules/state/damaged_save_notice.h"
#include "rules/state/game_state_initializer.h"
#include "rules/state/game_state_versioning.h"
#include "runtime/base/stream.h"
#include "support/rules/rules_test.h"
#include "support/runtime/file_size_limit.h"

namespace Tav::Kel {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class SaveFileTest : public RulesTest {
protected:
    // Asks for the save path on each call, as it depends on the player id. The suffix names the
    // files beside it, such as `.tmp` or `.damaged1`.
    static fs::path Path(const std::string& suffix = "") {
        return GameStateSerialization::SavePath().string() + suffix;
    }
    // Writes the state without loading it back, for tests that go on to move or compare the file.
    void Save() { rules->serialization.SaveGameState(rules->gameState); }
};

TEST_F(SaveFileTest, TheFirstStartStoresAnIdAndANewGame) {
    const std::string id = Preferences::GetString("offlinePlayerID_v4");
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));

    const auto holdsId = [&](const fs::directory_entry& file) {
        return file.is_regular_file() && ReadAllText(file).find(id) != std::string::npos;
    };
    EXPECT_TRUE(std::ranges::any_of(fs::directory_iterator(Application::persistentDataPath()), holdsId))
        << "The id must be on the disk before any frame has ended";

    // The whole text is compared, so a renamed, added or reordered field shows up here. Saves
    // already on players' disks use these names, so think of them before changing the text.
    EXPECT_EQ(ReadAllText(Application::persistentDataPath() / ("offlineGameState_v4" + id + ".json")),
              R"({"version":"1.0.0",)"
              R"("player":{"nickName":"Rookie","nicknameChangesRemaining":1,"totalNicknameChangeCount":0},)"
              R"("vehicles":{"vehicleId":"scout","purchased":[]},)"
              R"("playersLeaderboard":{"score":0,"bestScoreEver":0,"totalWinCount":0,)"
              R"("totalDominationWinCount":0,"matchNum":0},)"
              R"("creationTime":"2030-03-10T12:00:00.0000000Z",)"
              R"("persistent":{"sc":{"count":100,"startTime":"1970-01-01T00:00:00.0000000Z"},)"
              R"("hc":{"count":10,"startTime":"1970-01-01T00:00:00.0000000Z"},)"
              R"("energy":{"count":10,"startTime":"1970-01-01T00:00:00.0000000Z"}},)"
              R"("matchRecords":[],)"
              R"("matchRewards":{"dayTime":"1970-01-01T00:00:00.0000000Z","receivedRewards":0,)"
              R"("receivedChestsCommon":0,"receivedChestsBonuses":0},)"
              R"("tutorial":{"finishedTutorials":[],"finishTime":"1970-01-01T00:00:00.0000000Z"},)"
              R"("arenaRefId":"bronze","totalMoneySpent":0,)"
              R"("lastSessionStartTime":"2030-03-10T12:00:00.0000000Z",)"
              R"("lastRequestTime":"2030-03-10T12:00:00.0000000Z","totalTimeInGame":0,)"
              R"("mission":{"list":{},"lastReward":null,"doubleRewards":{},"claimedMilestone":null},)"
              R"("boosters":{"extraDamage":false},)"
              R"("lastAfkRewardsConsumeTime":"2030-03-10T12:00:00.0000000Z",)"
              R"("petsState":{"selectedPetId":null,"ownedPets":{}},)"
              R"("mode":{"premiumPeriodStart":"0001-01-01T00:00:00.0000000Z","premiumPeriodDays":0,)"
              R"("dailyRevives":[],"dailyDamageBoosts":[],"dailyDoubleRewards":[]}})");

    // The restart leaves just the disk to go by: the same id must come back and lead to the same
    // file, with 100 + 1 sc.
    rules->inventory.Give("sc", 1);
    Save();
    RestartEngine();
    Reload();
    EXPECT_EQ(PlayRules::playerId(), id);
    EXPECT_EQ(Quantity("sc"), 101);
}

TEST_F(SaveFileTest, FilledCollectionsAreWrittenInTheirOwnForms) {
    GameState& state = rules->gameState;
    // One entry in each collection, to pin forms that a new game does not show: statuses and
    // mission types are written by name, a set of times as a list.
    state.mission->list["mission_1"] = {3, 2, 1500, MissionStatus::Completed};
    state.mission->doubleRewards[MissionType::Arc] = {1, Now()};
    // An empty reward is written as {}, apart from the null that stands for none at all.
    state.mission->lastReward = Amounts();
    state.petsState->ownedPets["owl"] = true;
    state.mode->dailyRevives.insert(Now().AddMilliseconds(5));
    // The first record has no result and is written with null. The second has one with little but
    // the place set, so that the text shows the defaults of the other fields.
    state.matchRecords = {{"a", "1.0.0", Now()},
                          {"b", {}, Now(), PlayerMatchResult{7, PlayerMatchResultForPlayer{.place = 2}}}};
    SaveAndReload();

    const std::string text = ReadAllText(Path());
    for (
        const char* expected : {
            R"("list":{"mission_1":{"stars":3,"kills":2,"timeSpentMS":1500,"status":"Completed"}},"lastReward":{})",
            R"({"Arc":{"doubleRewardsCountToday":1,"doubleRewardLastTime":"2030-03-10T12:00:00.0000000Z"}})",
            R"("claimedMilestone":[])",
            R"("ownedPets":{"owl":true})",
            R"("dailyRevives":["2030-03-10T12:00:00.0050000Z"])",
            R"({"raceId":"a","binaryVersionXYZ":"1.0.0","creationTime":"2030-03-10T12:00:00.0000000Z","result":null})",
            R"("result":{"finishTimestamp":7,"selfPlayer":{"playerId":null,"nickname":null,"place":2,)"
            R"("scooterRefId":null,"mmrOld":0,"mmrDelta":0,"hasFinished":false,"hasAbandoned":false},)"
            R"("otherPlayers":null})",
        }) {
        EXPECT_THAT(text, HasSubstr(expected));
    }
}

TEST_F(SaveFileTest, AFileThatIsNoSavedGameIsKeptAsideAndANewGameStarts) {
    const std::string whole = ReadAllText(Path());
    // Covers empty and cut files, valid JSON of the wrong kind, wrong types in single fields and
    // an unknown status. The last one opens 100,000 lists: the parser must give up with an
    // ordinary error before the depth exhausts the stack.
    const std::vector<std::string> damaged = {
        "",
        "null",
        "[1,2]",
        "42",
        whole.substr(0, whole.size() / 2),
        whole.substr(0, whole.size() - 1),
        std::string(200, '\0'),
        R"({"player":7})",
        R"({"totalMoneySpent":"lots"})",
        R"({"creationTime":"soon"})",
        R"({"mission":{"list":{"m":{"status":"Lost"}}}})",
        R"({"x":)" + std::string(100'000, '['),
    };
    for (const std::string& text : damaged) {
        WriteAllText(Path(), text);
        Reload();
        // The new game has the same text as the first one because the clock has not moved in
        // between.
        EXPECT_EQ(ReadAllText(Path()), whole) << text.substr(0, 60);
        EXPECT_THAT(TakeWarnings(), testing::ElementsAre(HasSubstr(".damaged")));
    }
    // The numbers count up from 1, so a later damaged file does not overwrite an earlier one, and
    // each copy holds the exact bytes.
    for (size_t i = 0; i < damaged.size(); ++i) {
        EXPECT_EQ(ReadAllText(Path(".damaged" + std::to_string(i + 1))), damaged[i]);
    }
}

// A hand-edited file may hold them, and the screens cannot show them.
TEST_F(SaveFileTest, ANegativeCountIsReadAsItsInitialValue) {
    const int64_t coins = Quantity("sc");
    // The initial value differs by field: sc returns to its starting amount, exp and the counters
    // to 0.
    SetPersistentState(rules->gameState.persistent, "exp", {-1000, Now()});
    SetPersistentState(rules->gameState.persistent, "sc", {-5, Now()});
    rules->gameState.playersLeaderboard->score = -3;
    rules->gameState.totalMoneySpent = -1;
    // Only the negative field is replaced. The 4 kills in the same record must survive.
    rules->gameState.mission->list[EntityRefId("mission_1")] = {.stars = -9, .kills = 4};
    rules->gameState.matchRewards->receivedRewards = -50;
    rules->serialization.SaveGameState(rules->gameState);
    Reload();
    EXPECT_EQ(Quantity("exp"), 0);
    EXPECT_EQ(Quantity("sc"), coins);
    EXPECT_EQ(rules->gameState.playersLeaderboard->score, 0);
    EXPECT_EQ(rules->gameState.totalMoneySpent, 0);
    const MissionState mission = rules->gameState.mission->list.at(EntityRefId("mission_1"));
    EXPECT_EQ(mission.stars, 0);
    EXPECT_EQ(mission.kills, 4);
    EXPECT_EQ(rules->gameState.matchRewards->receivedRewards, 0);
    // One warning for each replaced value, with the number and the field it came from. Their order
    // is left open.
    EXPECT_THAT(TakeWarnings(),
                testing::UnorderedElementsAre(HasSubstr("-1000 of exp"), HasSubstr("-5 of sc"),
                                              HasSubstr("-3 of score"), HasSubstr("-1 of totalMoneySpent"),
                                              HasSubstr("-9 of stars of mission_1"),
                                              HasSubstr("-50 of receivedRewards")));
}

// The game may end before the end of the frame, which is when the preferences are written otherwise.
TEST_F(SaveFileTest, TheNoticeOfAKeptFileIsOnTheDiskAsSoonAsTheFileIsMoved) {
    WriteAllText(Path(), "{");
    Reload();
    TakeWarnings();
    EXPECT_THAT(ReadAllText(Application::persistentDataPath() / "preferences.txt"),
                HasSubstr(DamagedSaveNotice::Key));
}

TEST_F(SaveFileTest, ACutAtAnyByteIsNoticed) {
    const std::string whole = ReadAllText(Path());
    const Ptr<IJSON> json = CreateSavedGameCodec(reference);
    // Starts with the empty text and stops one byte short of the whole, so even a missing last
    // brace must throw instead of giving a partial state.
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_THROW(json->Decode<GameState>(whole.substr(0, length)), Exception) << length;
    }
}

TEST_F(SaveFileTest, MissingRecordsGetTheirInitialValuesAndTheRestIsKept) {
    // A file without a version keeps none, while the other missing records are filled as for a new
    // game.
    GameState expected = rules->gameState;
    expected.version.reset();
    WriteAllText(Path(), "{}");
    Reload();
    EXPECT_TRUE(rules->gameState == expected);

    // Unknown fields, here `future` and `new`, are passed over, and null records must not break
    // the rules that use them.
    WriteAllText(
        Path(),
        R"({"version":"0.9","future":{"a":[1]},"persistent":{"hc":{"count":77,"new":1}},)"
        R"("mission":null,"vehicles":{"purchased":["heavy"]},"tutorial":{"finishedTutorials":null}})");
    Reload();
    EXPECT_EQ(rules->gameState.version, "0.9");
    EXPECT_EQ(Quantity("hc"), 77);
    // Since `persistent` is in the file, it is taken as it stands: the missing sc reads as 0 and
    // does not get the 100 of a new game.
    EXPECT_EQ(Quantity("sc"), 0);
    EXPECT_TRUE(rules->gameState.vehicles == (VehiclesState{"scout", {"heavy"}}));
    EXPECT_NE(rules->missions.GetNextMission(MissionType::Campaign), nullptr);
    SaveAndReload();

    // A null inside a mission record that is otherwise present must work too, and the list beside
    // it is kept.
    WriteAllText(Path(), R"({"mission":{"list":{"won":{"stars":2}},"doubleRewards":null}})");
    Reload();
    EXPECT_EQ(rules->gameState.mission->list.size(), 1u);
    EXPECT_TRUE(rules->missions.HasDoubleReward(MissionType::Versus));
}

TEST_F(SaveFileTest, AFileThatCannotBeReadFailsTheLoadAndStays) {
    rules->inventory.Give("sc", 1);
    Save();
    const fs::path elsewhere = folder() / "elsewhere";
    fs::rename(Path(), elsewhere);

    // A directory in place of the file makes the reading itself fail. That says nothing about the
    // saved game, so it must not be moved aside or replaced by a new one.
    fs::create_directory(Path());
    EXPECT_THROW(Reload(), IOException);
    EXPECT_TRUE(fs::is_directory(Path()));
    // With the real file back in place the next load finds the 101 sc, so the failure has cost
    // nothing.
    fs::remove(Path());
    fs::rename(elsewhere, Path());
    Reload();
    EXPECT_EQ(Quantity("sc"), 101);

    // The failed load has left no timer behind.
    Advance(61);
}

// Never followed, whether what it leads to is a saved game, nothing for now, or endless: it is a damaged
// file.
TEST_F(SaveFileTest, ALinkInThePlaceOfTheSaveIsMovedAsideUnfollowedAndANewGameStarts) {
    // The text of a new game, to compare with after each round. The extra sc saved next makes the
    // linked game tell itself apart: 101 would mean that the link was followed.
    const std::string fresh = ReadAllText(Path());
    rules->inventory.Give("sc", 1);
    Save();
    const fs::path theirs = folder() / "theirs";
    fs::rename(Path(), theirs);
    const std::string saved = ReadAllText(theirs);
    // A real saved game, a path where nothing exists, and a device that can be read without end.
    const fs::path targets[] = {theirs, folder() / "unplugged", "/dev/zero"};
    for (std::size_t index = 0; index < std::size(targets); ++index) {
        SCOPED_TRACE(targets[index]);
        // Clears the new game of the round before. In the first round the path is already empty,
        // which `remove` accepts.
        fs::remove(Path());
        fs::create_symlink(targets[index], Path());
        Reload();
        EXPECT_EQ(Quantity("sc"), 100);
        EXPECT_EQ(ReadAllText(Path()), fresh);
        EXPECT_THAT(TakeWarnings(), testing::ElementsAre(HasSubstr("it is a link")));
        EXPECT_TRUE(DamagedSaveNotice::IsDue());
        // Without this the notice of one round would still be due in the next and prove nothing
        // there.
        DamagedSaveNotice::Dismiss();
        const fs::path kept = Path(".damaged" + std::to_string(index + 1));
        // The link itself was moved, still pointing at the same target, and not a copy of what it
        // leads to.
        ASSERT_TRUE(fs::is_symlink(kept));
        EXPECT_EQ(fs::read_symlink(kept), targets[index]);
    }
    EXPECT_EQ(ReadAllText(theirs), saved);
    // Writing the new game through the dangling link would have created this file.
    EXPECT_FALSE(fs::exists(folder() / "unplugged"));
}

TEST_F(SaveFileTest, AFullDiskIsReportedAndLeavesTheLastSave) {
    const std::string before = ReadAllText(Path());
    rules->inventory.Give("sc", 1);
    {
        // The limit holds for this block only, so the save after it works again.
        const Disposable fullDisk = Testing::LimitFileSize(4);
        EXPECT_THROW(Save(), IOException);
    }
    EXPECT_EQ(ReadAllText(Path()), before);

    SaveAndReload();
    // A good save leaves no temporary file behind, even after one that failed.
    EXPECT_FALSE(fs::exists(Path(".tmp")));
}

TEST_F(SaveFileTest, AClockThatJumpsEitherWayCostsThePlayerNothing) {
    // Leaves 4 of the 10 energy, so that both a loss and an unearned recovery would show.
    rules->inventory.Take("energy", 6);
    const DateTime start = Now();
    // Years on both sides of the start, with one before 1970, where times counted from that year
    // turn negative.
    for (const int year : {2029, 1970, 1965, 2031, 2200, 9998}) {
        SetClock(DateTime(year, 1, 1, 0, 0, 0, DateTimeKind::Utc));
        EXPECT_LE(Quantity("energy"), 10) << year;
        EXPECT_GE(rules->afkRewards.CalculateRewards().at("sc"), 0) << year;
        // Saves while the clock is wrong, so the state that returns to the right time has been
        // through the file.
        SaveAndReload();

        SetClock(start);
        // The energy is back at 4 even after years ahead, where it had time to recover: what a
        // wrong clock adds does not stay.
        EXPECT_EQ(Quantity("energy"), 4) << year;
        EXPECT_EQ(Quantity("sc"), 100) << year;
    }

    // A gift while the clock is behind is there in full once it has caught up.
    SetClock(start.AddDays(-400));
    rules->inventory.Give("energy", 2);
    // With the clock behind the last collection there is no idle time to pay for. Collecting then
    // must not open a gap of 400 days that pays out once the clock is right: sc stays at 100.
    EXPECT_EQ(Spell(rules->afkRewards.Consume(true)), "sc=0");
    SaveAndReload();
    SetClock(start);
    EXPECT_EQ(Quantity("energy"), 6);
    EXPECT_EQ(Quantity("sc"), 100);
}

TEST_F(SaveFileTest, AStoredIdThatIsNoGuidNeverReachesAPath) {
    RestartEngine();
    // This id would lead out of the data folder if it were put into the file name as it is. It
    // must be replaced, in the preferences as well, by the one in use.
    Preferences::SetString("offlinePlayerID_v4", "/../../escaped");
    Reload();
    EXPECT_EQ(Path().parent_path(), Application::persistentDataPath());
    EXPECT_EQ(Preferences::GetString("offlinePlayerID_v4"), PlayRules::playerId());
}

TEST_F(SaveFileTest, AResetKeepsOnlyAgeSpendingAndPlayTime) {
    rules->inventory.Give("sc", 1);
    rules->gameState.totalMoneySpent = 99;
    Pass(TimeSpan::FromHours(1));
    Save();
    // The sc return to 100 from 101. The creation time stays an hour back, the 99 spent are kept,
    // and so are the 3600 s of play.
    const GameState reset = GameStateInitializer::ResetToInitial(rules->gameState, *reference, *timeContext);
    EXPECT_EQ(reset.persistent.at("sc").count, 100);
    EXPECT_EQ(reset.creationTime, Now().AddHours(-1));
    EXPECT_EQ(reset.totalMoneySpent, 99);
    EXPECT_EQ(reset.totalTimeInGame, 3600);
}

TEST_F(SaveFileTest, ConvertersRunAsAChainFromTheStoredVersion) {
    struct Gift : GameStateVersionConverter {
        // Each run gives 1 sc, so the balance counts how many converters have run.
        Gift(const char* from, const char* to) : GameStateVersionConverter(from, to) {}
        void ProcessUpdate(PlayRules& playRules) override { playRules.inventory.Give("sc", 1); }
    };
    // Given out of order on purpose. From the stored "1.0.0" the chain goes to "2" and then to
    // "3", while the one from "0" matches no step and is left out: 100 + 2 sc.
    GameStateVersioning::UpdateGameState(
        *rules, {Make<Gift>("2", "3"), Make<Gift>("0", "9"), Make<Gift>("1.0.0", "2")});
    EXPECT_EQ(rules->gameState.version, "3");
    EXPECT_EQ(Quantity("sc"), 102);
}

}  // namespace
}  // namespace Tav::Kel
