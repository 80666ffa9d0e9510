/*
 * Checks the frame of the simulation itself: how a frame is cut into steps, when systems begin to
 * run, how events are published and when a match is decided. The clocks that feed it are tested
 * last, against a time source set by hand.
 */
#include <gtest/gtest.h>

#include "simulation/world/clock.h"
#include "support/simulation/test_match.h"

namespace Tav::Kel {
namespace {

TEST(Step, CutsAFrameIntoStepsOfAtMost25MS) {
    // A frame of 30 ms gives one step of 25 and one of 5. An empty or negative frame still runs
    // one step, but moves nothing.
    const std::pair<int, int> framesAndSteps[] = {{1000, 40}, {30, 2}, {25, 1}, {8, 1}, {0, 1}, {-40, 1}};
    for (const auto& [frameMS, steps] : framesAndSteps) {
        TestMatch match;
        match.unit(0).moveInput = UVector3::forward;
        match.RunFrame(frameMS);
        EXPECT_EQ(match.stepCount, steps) << frameMS;
        EXPECT_EQ(match.state->timestampSimMS, match.clockMS);
        // Speed 5 is 0.005 per millisecond, so a frame of 1000 ms moves the unit by 5 however it
        // is cut.
        EXPECT_NEAR(match.unit(0).position.z, std::max(frameMS, 0) * 0.005, 1e-4) << frameMS;
    }
}

TEST(Step, RunsNoSystemUntilAfterTheRaceStart) {
    TestMatch match;
    match.state->raceStartTimeMS += 50;
    match.Run(50);
    // Two steps end exactly at the race start, and that moment still counts as before it. The
    // statistics are filled in all the same.
    EXPECT_FALSE(match.unit(0).hasInitializedPerks);
    EXPECT_EQ(match.unit(0).statistics->health, 100);
    match.RunFrame();
    EXPECT_TRUE(match.unit(0).hasInitializedPerks);
    EXPECT_EQ(match.unit(0).statistics->timeSpentMS, 25);
}

TEST(Step, PublishesEachEventOnceEvenAcrossPausedFrames) {
    TestMatch match;
    match.player(0).CastAtPoint(0, {-10, 0, 10}, match.clockMS);
    // A cast is first stored as an effect that carries the event. The published event takes over
    // the id of its carrier.
    const int64_t carrierId = match.Effects<BroadcastEventEffect>().at(0)->instanceId;
    match.RunFrame();
    ASSERT_EQ(match.world().events().size(), 1u);
    EXPECT_EQ(match.world().events()[0]->id, carrierId);

    // Frames of zero length still run a step, which must not publish the same event again.
    match.RunFrame(0);
    match.RunFrame(0);
    match.Run(100);
    EXPECT_EQ(match.Events<UnitInputCommandEvent>().size(), 1u);
    EXPECT_EQ(match.Events<ProjectileLaunchedEvent>().size(), 1u);
    EXPECT_TRUE(match.Effects<BroadcastEventEffect>().empty());
}

TEST(Standings, AreDecidedByTheLastTeamAliveOrByTheUsersEnd) {
    struct Case {
        const char* name;
        std::vector<int> dead;
        bool flowCompleted;
        bool userAbandons;
        bool userHasRevive;
        std::vector<int> expected;
    };
    // Units 0 and 1 are the user's team, 2 and 3 the enemies. In the expected lists 0 is
    // undecided, 1 won and 3 lost. Wiping out the enemies counts only once the script has
    // completed and no revive is on offer, while the user's own end decides the match even with
    // the script running.
    const Case cases[] = {
        {"both teams alive", {2}, true, false, false, {0, 0, 0, 0}},
        {"enemies dead", {2, 3}, true, false, false, {1, 1, 3, 3}},
        {"enemies dead, script running", {2, 3}, false, false, false, {0, 0, 0, 0}},
        {"revive on offer", {2, 3}, true, false, true, {0, 0, 0, 0}},
        {"user dead, ally alive", {0}, false, false, false, {3, 3, 1, 1}},
        {"ally wins for the dead user", {0, 2, 3}, true, false, false, {1, 1, 3, 3}},
        {"user abandons", {}, false, true, false, {3, 3, 1, 1}},
        {"everybody dead", {0, 1, 2, 3}, true, false, false, {3, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMatch match(MatchSetup(2));
        // This tank stays alive on the enemy side in each case, yet it does not keep its team in
        // the match.
        match.SpawnTank(1, {});
        for (const int id : c.dead) match.unit(id).timestampDeadMS = 1;
        match.state->flowCompleted = c.flowCompleted;
        match.unit(0).hasAbandoned = c.userAbandons;
        match.unit(0).hasRevive = c.userHasRevive;

        const bool isDecided = c.expected[0] != 0;
        EXPECT_EQ(WorldSimulation::UpdateRaceStandings(*match.state, *match.standings), isDecided);
        EXPECT_EQ(match.world().standings(), c.expected);
        EXPECT_EQ(match.world().isAllFinished(), isDecided);
        // The return value reports a new decision, so a second call returns false whether or not
        // the match is decided.
        EXPECT_FALSE(WorldSimulation::UpdateRaceStandings(*match.state, *match.standings));
    }
}

struct GameTime : IGameTimeSource {
    double seconds = 0;
    float scale = 1;

    double time() const override { return seconds; }
    float timeScale() const override { return scale; }
    void SetTimeScale(float timeScale) override { scale = timeScale; }
};

TEST(Clock, MovesOnlyWhenUpdated) {
    const auto time = Make<GameTime>();
    // In milliseconds this is 100,000,001.9, and the fraction is cut off. A float could not hold
    // it, as its steps at this size are almost 8 ms.
    time->seconds = 100'000.0019;
    Clock_Offline clock(time);
    Clock_Replay replay(time, 500);
    time->seconds += 2;
    EXPECT_EQ(clock.currentTimeMS(), 100'000'001);
    EXPECT_EQ(replay.currentTimeMS(), 500);

    clock.Update();
    replay.Update();
    EXPECT_EQ(clock.currentTimeMS(), 100'002'001);
    // The replay clock counts from its own start value: 500 plus the 2000 ms that passed.
    EXPECT_EQ(replay.currentTimeMS(), 2500);
}

}  // namespace
}  // namespace Tav::Kel
