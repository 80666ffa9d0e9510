/*
 * Follows a match result from its calculation to everything it changes: rewards, mission progress,
 * milestones, vehicles, rating, arena and match history. Most cases play through the fixture's
 * Play, which calculates a result, applies it and reloads the saved state, so later checks see
 * what was really stored. The order of matches within a test matters, because first wins, daily
 * counts and the current arena depend on what came before. The last cases check how opponents are
 * searched for and how a track is chosen from the rating.
 */
#include "content/combat/missions.h"
#include "content/combat/vehicles.h"
#include "content/meta/progression.h"
#include "simulation/world/game_statistics.h"
#include "support/rules/rules_test.h"

namespace Tav::Kel {
namespace {

using testing::ThrowsMessage;

struct Match {
    // Null makes it a rated match; a mission id makes it a mission, which leaves the rating alone.
    const char* mission = nullptr;
    int place = 1;
    int stars = 0;
    int kills = 0;
    int timeMS = 0;
    RaceOutcome outcome = RaceOutcome::Finished;
};

class MatchResultsTest : public RulesTest {
protected:
    PlayerMatchmakingRules& Matchmaking() const { return rules->playerMatchmaking; }
    MissionsRules& Missions() const { return rules->missions; }

    /// Against opponents of the player's own rating.
    GameResultForPlayer Play(const Match& match) {
        const auto statistics = Make<GameStatisticsForPlayer>();
        statistics->totalKillCount = match.kills;
        statistics->timeSpentMS = match.timeMS;
        // The opponents get the player's current rating, so the rating change depends on the place
        // and not on the strength of the others.
        GameResultForPlayer result = Matchmaking().CalculateGameResultForPlayer(
            match.mission ? Record<MissionRef>(match.mission) : nullptr, nullptr, "race", 0, match.place,
            match.stars, std::vector<int64_t>(3, Matchmaking().GetScore()), statistics);
        // Set only after the rewards are worked out. An abandoned match therefore still carries a
        // calculated reward, and ApplyEndGameResults must withhold it.
        result.outcome = match.outcome;
        Matchmaking().ApplyEndGameResults(result);
        SaveAndReload();
        return result;
    }

    // Asking for the reward plays the match and changes the state, so two equal calls may give
    // different texts.
    std::string RewardOf(const Match& match) { return Spell(Play(match).rewardsRecieved); }
    MilestoneStatus StatusOf(const char* milestone) const {
        return Missions().GetMilestoneStatus(Record<RegionRef>("region"),
                                             Record<RegionMilestoneRef>(milestone));
    }
};

TEST_F(MatchResultsTest, TheCampaignLeadsFromMissionToMilestoneAndUnlocksVehicles) {
    const VehicleRef* prize = Record<VehicleRef>("prize");
    EXPECT_EQ(Missions().GetNextMission(MissionType::Campaign)->id, "mission_1");
    EXPECT_EQ(Missions().GetLastFinishedMission(MissionType::Campaign), nullptr);

    const GameResultForPlayer loss = Play({.mission = "mission_1", .place = 2, .stars = 2});
    EXPECT_EQ(Spell(loss.rewardsRecieved), "sc=1");
    // The match was lost, so the 2 stars passed in are dropped.
    EXPECT_EQ(loss.stars, 0);
    EXPECT_EQ(RewardOf({.mission = "mission_1"}), "sc=20,exp=50");
    // The first win paid sc=20 and exp=50; repeating mission_1 pays less and gives no experience.
    EXPECT_EQ(RewardOf({.mission = "mission_1"}), "sc=5");
    EXPECT_EQ(StatusOf("milestone_1"), MilestoneStatus::Locked);
    EXPECT_FALSE(rules->vehicles.IsVehicleUnlocked(prize));
    EXPECT_EQ(rules->vehicles.GetLastUnlocked()->id, "scout");

    Pass(TimeSpan::FromDays(1));
    EXPECT_EQ(RewardOf({.mission = "mission_2"}), "sc=30,exp=60");
    EXPECT_EQ(RewardOf({.mission = "mission_2"}), "sc=30,exp=60");
    EXPECT_TRUE(rules->vehicles.IsVehicleUnlocked(prize));
    EXPECT_EQ(rules->player.GetCurrentLevelRef()->level, 2);
    EXPECT_EQ(rules->vehicles.GetLastUnlocked()->id, "veteran");
    EXPECT_EQ(rules->vehicles.GetSelectedVehicleUpgradeRef(Record<VehicleRef>("scout"))->id, "scout_2");
    EXPECT_EQ(StatusOf("milestone_1"), MilestoneStatus::Unlocked);
    EXPECT_EQ(StatusOf("milestone_2"), MilestoneStatus::Locked);

    Missions().ClaimMilestone(Record<RegionRef>("region"), Record<RegionMilestoneRef>("milestone_1"));
    Missions().GiveLastReward();
    SaveAndReload();
    EXPECT_EQ(StatusOf("milestone_1"), MilestoneStatus::Claimed);
    EXPECT_EQ(Quantity("hc"), 15);
    // The initial 100 and the matches' 1, 20, 5, 30 and 30 make 186. Claiming the milestone and
    // GiveLastReward bring the other 30.
    EXPECT_EQ(Quantity("sc"), 216);

    // A mission without rewards still counts as progress: it ends the campaign and unlocks the
    // second milestone.
    EXPECT_EQ(RewardOf({.mission = "mission_3"}), "");
    EXPECT_EQ(Missions().GetNextMission(MissionType::Campaign), nullptr);
    EXPECT_EQ(StatusOf("milestone_2"), MilestoneStatus::Unlocked);
    EXPECT_TRUE(rules->vehicles.IsVehicleUnlocked(prize));
    EXPECT_EQ(Matchmaking().GetTotalMatchCount(), 6);
    EXPECT_EQ(Matchmaking().GetScore(), 0) << "Missions are not rated";
    EXPECT_EQ(Matchmaking().GetTotalWinCount(), 0);

    Missions().CheatMissionsSetProgress(MissionType::Campaign, 2);
    // Progress names the mission to play next, so a progress of 2 means that only mission_1 is
    // finished.
    EXPECT_EQ(Missions().GetLastFinishedMission(MissionType::Campaign)->id, "mission_1");
}

TEST_F(MatchResultsTest, AMissionKeepsItsBestFiguresAndPaysEachStarOnce) {
    Play({.mission = "mission_1", .stars = 1, .kills = 7, .timeMS = 9000});
    Play({.mission = "mission_1", .stars = 3, .kills = 2, .timeMS = 4000});
    Play({.mission = "mission_1", .stars = 2, .kills = 5, .timeMS = 6000});
    const MissionRef* mission = Record<MissionRef>("mission_1");
    // Each figure keeps its own best, whichever match it came from: most stars, most kills,
    // shortest time.
    EXPECT_EQ(Missions().GetStars(mission), 3);
    EXPECT_EQ(Missions().GetKills(mission), 7);
    EXPECT_EQ(Missions().GetTimeSpend(mission), 4000);
    // Only stars beyond the previous best are paid: 1, then 2 more, then none.
    EXPECT_EQ(Quantity("star"), 3);
}

TEST_F(MatchResultsTest, AnAbandonedMatchCountsButPaysNothing) {
    Play({.mission = "mission_1", .place = 3, .outcome = RaceOutcome::Abandoned});
    EXPECT_EQ(Quantity("sc"), 100);
    EXPECT_EQ(Matchmaking().GetTotalMatchCount(), 1);
    EXPECT_EQ(Matchmaking().GetMatchRecord("race").binaryVersionXYZ, "1.0.0");
    // The event reports the calculated sc=1, although the inventory above did not receive it.
    EXPECT_THAT(analytics->events, testing::ElementsAre("game_reward(race) -[] +[sc=1]"));
}

TEST_F(MatchResultsTest, TrialsPayDoubleUntilTheCountRunsOutAndOnlyARestDayRefillsIt) {
    const Match win{.mission = "versus_1"};
    EXPECT_EQ(RewardOf(win), "scrap=20");
    EXPECT_EQ(RewardOf({.mission = "versus_1", .place = 2}), "scrap=2");
    EXPECT_EQ(RewardOf(win), "scrap=20");
    // The doubled wins are used up, so the plain reward of 10 is paid.
    EXPECT_EQ(RewardOf(win), "scrap=10");

    Pass(TimeSpan::FromDays(1));
    EXPECT_EQ(RewardOf(win), "scrap=20");
    // One day brought back a single doubled win. After the longer pause below, a win is doubled
    // and the count is still not used up.
    EXPECT_EQ(RewardOf(win), "scrap=10");

    Pass(TimeSpan::FromHours(37));
    EXPECT_EQ(RewardOf(win), "scrap=20");
    Amounts rewards = {{"scrap", 1}, {"sc", 1}};
    Matchmaking().CalculateMissionRewards(Record<MissionRef>("versus_1"), rewards, 1);
    // Doubling covers the scrap already in the list, (1 + 10) * 2 = 22, but leaves sc alone.
    EXPECT_EQ(Spell(rewards), "scrap=22,sc=1");
}

TEST_F(MatchResultsTest, RatedMatchesMoveTheRatingAndPayWithinADailyLimit) {
    EXPECT_EQ(RewardOf({.place = 1}), "scrap=4");
    EXPECT_EQ(RewardOf({.place = 3}), "");
    EXPECT_EQ(RewardOf({.place = 2}), "scrap=2");
    // The daily limit on paid matches is reached, so even a win pays nothing, though the rating
    // still moves.
    EXPECT_EQ(RewardOf({.place = 1}), "");
    EXPECT_EQ(RewardOf({.place = 3}), "");
    // First place gives 60 and third costs 30, so the rating runs 60, 30, 50, 110, 80 and the best
    // is 110.
    EXPECT_EQ(Matchmaking().GetScore(), 80);
    EXPECT_EQ(Matchmaking().GetBestScoreEver(), 110);
    EXPECT_EQ(Matchmaking().GetTotalWinCount(), 2);

    Pass(TimeSpan::FromHours(12));
    Matchmaking().SetScore(350);
    // The win lifts 350 to 410, past the 400 where silver begins, so the reward is silver's and
    // not bronze's.
    EXPECT_EQ(RewardOf({.place = 1}), "scrap=9") << "The arena that the win leads to pays";
    // The count of paid matches has started over, and this match is the first in it.
    EXPECT_EQ(rules->gameState.matchRewards->receivedRewards, 1);
    EXPECT_THAT([&] { Matchmaking().SetScore(-1); },
                ThrowsMessage<Exception>("Mathcmaking score must be non-negative"));
}

TEST_F(MatchResultsTest, TheRatingChangeWeighsPlaceOpponentsAndBonus) {
    UseRecords(
        "<records refClass='MatchmakingRatingBonusRef'><record id='high' rating='3000' place_1='1'/>"
        "<record id='low' rating='2000' place_1='4' place_3='2'/></records>");
    struct Case {
        int place;
        std::vector<int64_t> ratings;  ///< The player's comes first.
        int64_t change;
    };
    // First place among equals is worth 60. An opponent 39 points higher adds 6, and one 39 points
    // lower takes 6 away. A loss can't exceed the rating held, so third place at 10 costs only 10.
    // The bonus row is the highest one not above the player's rating: 2999 still uses the row for
    // 2000, whose 4 adds 8, while at 3000 the 1 adds 2.
    const Case cases[] = {
        {1, {1000, 1100, 1200}, 70}, {1, {1000, 1039}, 66},  {1, {1000, 961}, 54},
        {4, {1000, 0}, -10},         {3, {10, 10}, -10},     {1, {1000}, 60},
        {1, {2999, 2999}, 68},       {3, {2000, 2000}, -26}, {1, {3000, 3000}, 62},
    };
    for (const auto& [place, ratings, change] : cases) {
        EXPECT_EQ(Matchmaking().CalculateMMRDelta(place, ratings[0], ratings), change)
            << testing::PrintToString(ratings);
    }
}

TEST_F(MatchResultsTest, PromotionIsImmediateAndDemotionWaitsForTheGap) {
    // Gold is reached at 800 but lost only below 750, and silver is lost only below 350. The arena
    // thus depends on the previous one as well as on the rating, so the order of these steps
    // matters.
    const std::pair<int, const char*> steps[] = {{399, "bronze"}, {800, "gold"},   {750, "gold"},
                                                 {749, "silver"}, {350, "silver"}, {349, "bronze"}};
    for (const auto& [rating, arena] : steps) {
        Matchmaking().SetScore(rating);
        EXPECT_EQ(rules->arena.GetCurrentArenaRef()->id, arena) << rating;
        SaveAndReload();
    }
    EXPECT_THAT([&] { rules->arena.GetArenaForRating(-1); },
                ThrowsMessage<Exception>("Could not find suitable arena for rating -1"));
}

TEST_F(MatchResultsTest, OnlyTheLatestRecordsAreKeptAndEachTakesOneResult) {
    for (int i = 0; i <= 20; ++i) Matchmaking().AddMatchRecord(std::to_string(i), "1", Now());
    // Twenty-one records were added and twenty are kept, so "0" has been pushed out.
    EXPECT_EQ(Matchmaking().GetMatchRecords().First().raceId, "1");
    // The missing "0" is simply left out here, whereas GetMatchRecord throws for it.
    EXPECT_EQ(Matchmaking().FindMatchRecords({"20", "0", "1"}).size(), 2u);
    EXPECT_THAT([&] { Matchmaking().GetMatchRecord("0"); },
                ThrowsMessage<Exception>("Match record with id '0' doesn't exist"));

    const PlayerMatchResultForPlayer finished{.hasFinished = true};
    // Saving a result for a record that is gone is ignored without an error.
    Matchmaking().SaveMatchResult("0", {0, finished});
    Matchmaking().SaveMatchResult("1", {0, finished, std::vector{PlayerMatchResultForPlayer()}});
    Matchmaking().SaveMatchResult("2", {0, finished, std::vector{finished}});
    EXPECT_THAT([&] { Matchmaking().SaveMatchResult("1", {0, finished}); },
                ThrowsMessage<Exception>("Record with raceId '1' already has result"));
    // Only "1" counts: the player finished and the opponent did not. In "2" both finished.
    EXPECT_EQ(Matchmaking().GetDominationWinCount(), 1);
    SaveAndReload();
}

TEST_F(MatchResultsTest, TheTrackComesFromTheArenaOfTheWeakestPlayer) {
    // The lowest rating, 10, selects bronze. With 900 alone the arena is gold, which has no tracks
    // in these records, hence the exception below.
    EXPECT_EQ(Matchmaking().CalculateTrackRef({{900}, {10}}, nullptr), "yard");
    EXPECT_THAT([&] { Matchmaking().CalculateTrackRef({{900}}, nullptr); },
                ThrowsMessage<Exception>("No trackRefs found for minMMR=900, arena=gold"));
    const CheatContext cheat{.TrackRefId = "pit"};
    // The forced track is used before any lookup, so it works even for the arena that just failed.
    EXPECT_EQ(Matchmaking().CalculateTrackRef({{900}}, &cheat), "pit");
    EXPECT_EQ(cheat.ToString(), "TrackRefId: pit\ncrashMeOnStart: False\n");
}

TEST_F(MatchResultsTest, SearchRangesAreInterpolatedBetweenRows) {
    UseRecords(R"(<records refClass="MatchmakingAttemptRef">
        <record id="a" attemptNumber="1" forScore="2000" lowerScoreDelta="-400" upperScoreDelta="100" searchDurationSeconds="8"/>
        <record id="b" attemptNumber="2" forScore="2000" lowerScoreDelta="-900" upperScoreDelta="900"/>
        <record id="c" attemptNumber="1" forScore="1000" lowerScoreDelta="-200" upperScoreDelta="50" searchDurationSeconds="4"/>
        </records>)");
    const auto rangeAt = [&](int score) {
        Matchmaking().SetScore(score);
        const MathcmakingAttemptScoreRange range = Matchmaking().GetScoreRangeForMatchmakingAttempt(1);
        return fmt::format("{}-{} {}s", range.minScore, range.maxScore, range.searchDurationSeconds);
    };
    // Scores below the first row use that row unchanged, and the lower end stops at 0 instead of
    // -100.
    EXPECT_EQ(rangeAt(100), "0-150 4s");
    EXPECT_TRUE(Matchmaking().ValidatePlayerEligibleForPlayersCount(2));
    // Halfway between the rows for 1000 and 2000 the deltas are -300 and +75 and the duration is 6
    // seconds. Row "b" belongs to attempt 2 and plays no part.
    EXPECT_EQ(rangeAt(1500), "1200-1575 6s");
    EXPECT_EQ(rangeAt(3000), "2600-3100 8s");
    EXPECT_FALSE(Matchmaking().ValidatePlayerEligibleForPlayersCount(2));
    // Uses the score of 3000 left by the last rangeAt call. The limit is 3000 + 900, from the
    // wider second attempt, not the 3100 of the first.
    EXPECT_TRUE(Matchmaking().ValidatePlayerFitsRoomWithMathcmakingScore(3900));
    EXPECT_FALSE(Matchmaking().ValidatePlayerFitsRoomWithMathcmakingScore(3901));
    EXPECT_THAT([&] { Matchmaking().GetScoreRangeForMatchmakingAttempt(0); },
                ThrowsMessage<Exception>("attempts are numbered from 1"));
}

}  // namespace
}  // namespace Tav::Kel
