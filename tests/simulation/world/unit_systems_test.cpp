// Moving, shooting, aiming, energy and lives.
#include <gmock/gmock.h>

#include "support/simulation/test_match.h"
#include "support/simulation/vector_matchers.h"

namespace Tav::Kel {
namespace {

TEST(Movement, SlidesAlongWallsAndStopsInCorners) {
    struct Case {
        const char* name;
        int unitId;
        UVector3 start;
        UVector3 input;
        UVector3 expectedMove;
    };
    // A step at speed 5 covers 0.125.
    const Case cases[] = {
        {"open ground", 1, {0, 0, 0}, {8, 0, 6}, {0.1f, 0, 0.075f}},
        {"the user keeps full speed", 0, {28.95f, 0, 0}, {4, 0, 3}, {0, 0, 0.125f}},
        {"a bot keeps its share", 1, {28.95f, 0, 0}, {4, 0, 3}, {0, 0, 0.075f}},
        {"along the other axis", 0, {0, 0, 28.95f}, {-3, 0, 4}, {-0.125f, 0, 0}},
        {"head on", 0, {28.95f, 0, 0}, {1, 0, 0}, {0, 0, 0}},
        {"corner", 0, {28.95f, 0, 28.95f}, {1, 0, 1}, {0, 0, 0}},
        {"a sphere counts as its box", 1, {3.05f, 0, -12.1f}, {-1, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMatch match;
        PlayerState& unit = match.unit(c.unitId);
        unit.position = c.start;
        match.player(c.unitId).EnqueueCommand({c.input, {}}, match.clockMS);
        match.RunFrame();
        EXPECT_TRUE(IsNear(unit.position - c.start, c.expectedMove));
        // The unit turns towards its input even where a wall stops it.
        EXPECT_TRUE(IsNear(unit.forward, c.input.normalized()));
        // Dividing the move by 0.025 s gives the velocity, of which one step from rest takes up a
        // fifth. A full step of 0.125 is speed 5 and leaves a smoothed 1.
        EXPECT_TRUE(IsNear(unit.smoothedVelocity, c.expectedMove * (0.2f / 0.025f)));
    }
}

TEST(Shots, LeaveTheMuzzleInOrderAndWaitWhileTheUnitHasNoHealth) {
    TestMatch match;
    Player& player = match.player(1);
    player.state().energy = 3;
    player.CastAtPoint(0, {0, 0, 0}, match.clockMS);
    player.CastAtPoint(1, {10, 0, 10}, match.clockMS);
    // Both casts are already queued when the health is gone. They must be kept and not dropped, as
    // both leave in the first step after it returns.
    player.state().health = 0;
    player.state().hasAbandoned = true;
    match.RunFrame();
    EXPECT_TRUE(match.Effects<LaunchProjectileEffect>().empty());

    player.state().health = 1;
    match.RunFrame();
    const auto shots = match.Effects<LaunchProjectileEffect>();
    ASSERT_EQ(shots.size(), 2u);
    // The muzzle is 1 above the unit and 1 ahead towards the target of that shot, so the two shots
    // start at different points.
    EXPECT_TRUE(IsNear(shots[0]->sourcePos, {9, 1, 0}));
    EXPECT_TRUE(IsNear(shots[1]->sourcePos, {10, 1, 1}));
    EXPECT_NE(shots[0]->sourceAbilityId, shots[1]->sourceAbilityId);
    EXPECT_EQ(player.state().shotSession, 2) << "each shot found the energy spent";
    EXPECT_EQ(player.state().shotsCounter, 0);
}

TEST(Targeting, FollowsTheNearestOpponentUnlessTheUserAims) {
    TestMatch match(MatchSetup(2));
    PlayerState& unit = match.unit(0);
    match.RunFrame();
    EXPECT_EQ(unit.autoTargetId, 2);
    // The direction is the whole way to the target and is not shortened to length 1.
    EXPECT_EQ(unit.launchDirection, UVector3(20, 0, 0));

    // Aiming by hand sets the direction only; the automatic target is still kept up to date and
    // moves on to unit 3 when unit 2 dies.
    match.player(0).EnqueueCommand({{}, {0, 0, -1}}, match.clockMS);
    match.unit(2).timestampDeadMS = 1;
    match.RunFrame();
    EXPECT_EQ(unit.autoTargetId, 3);
    EXPECT_EQ(unit.launchDirection, UVector3(0, 0, -1));

    // An empty command clears the aim given before.
    match.player(0).EnqueueCommand({}, match.clockMS);
    unit.lookAtMode = LookAtMode::Forward;
    match.unit(3).forward = UVector3::right;
    match.RunFrame();
    EXPECT_EQ(unit.launchDirection, UVector3::right);

    match.unit(3).timestampDeadMS = 1;
    match.RunFrame();
    EXPECT_EQ(unit.autoTargetId, noUnitId);
}

TEST(Energy, RegeneratesUpToItsCapExceptWhileHeldBack) {
    TestMatch match(MatchSetup(2));
    for (const int id : {0, 1, 2}) match.unit(id).energy = 0;
    match.unit(0).timeStampManaRegenStart = match.clockMS + 100;
    match.unit(1).manaRegenStopDelay = 0.03f;
    // These are four steps, and a free unit gains 0.05 in each. Unit 0 is held back until the last
    // step and gains once. The delay of 0.03 s outlasts one step of 0.025 but not two, so unit 1
    // gains twice. Unit 3 was full and stays at 6.
    match.Run(100);
    EXPECT_FLOAT_EQ(match.unit(0).energy, 0.05f);
    EXPECT_FLOAT_EQ(match.unit(1).energy, 0.1f);
    EXPECT_FLOAT_EQ(match.unit(2).energy, 0.2f);
    EXPECT_EQ(match.unit(3).energy, 6);
}

TEST(Perks, AreGivenOnce) {
    MatchSetup setup;
    // The same effect listed twice has to be given twice, but not again in later steps: after 200
    // ms there are still exactly two.
    setup.parameters.players[1].effects = {setup.Get<EffectRef>("haste"), setup.Get<EffectRef>("haste")};
    TestMatch match(setup);
    match.Run(200);
    EXPECT_EQ(match.Effects<MaxSpeedModifierEffect>().size(), 2u);
    EXPECT_EQ(match.unit(1).desiredSpeed, 10);
    EXPECT_EQ(match.unit(0).desiredSpeed, 5);
}

TEST(Lives, ARespawnKeepsPerksAndReturnsTheUnitProtectedFarFromItsEnemies) {
    TestMatch match;
    PlayerState& unit = match.unit(1);
    // Moving the opponent away from its start makes the choice of the respawn point depend on
    // where enemies are now.
    match.unit(0).position = {20, 0, 6};
    match.Give(1, "haste");
    match.Give(1, "burning");
    match.RunFrame();
    unit.health = 0;
    match.RunFrame();
    EXPECT_EQ(match.player(1).simulatedActivity(), PlayerActivity::IsRespawning);
    EXPECT_EQ(unit.timestampRespawnMS, match.clockMS + 2000);
    // The perk outlasts the lost life, while the burning is removed at once and cannot hurt the
    // unit when it returns.
    EXPECT_EQ(match.Effects<MaxSpeedModifierEffect>().size(), 1u);
    EXPECT_TRUE(match.Effects<PersistentOnTargetEffect>().empty());

    match.Run(2000);
    EXPECT_TRUE(match.player(1).isRunning());
    EXPECT_EQ(unit.health, 100);
    EXPECT_EQ(unit.position, UVector3(-10, 0, -6));
    EXPECT_EQ(match.Effects<ModifyBehaviourEffect>().at(0)->duration, 1);
    // A life lost with another one left is no death to announce.
    EXPECT_TRUE(match.Events<UnitDiedEvent>().empty());

    match.RunFrame();
    EXPECT_TRUE(HasAnyFlag(unit.behaviour, PlayerBehaviourFlags::Invulnerable));
    // Casting ends the protection, so a unit cannot attack while invulnerable.
    match.player(1).CastAtPoint(0, {}, match.clockMS);
    match.RunFrame();
    EXPECT_EQ(unit.behaviour, PlayerBehaviourFlags::None);
}

TEST(Lives, TheLastIsAnnouncedOnceAndOnlyTheUserKeepsEffectsForARevive) {
    TestMatch match(MatchSetup(2));
    for (const int id : {0, 2}) {
        match.Give(id, "haste");
        // One life is already spent, so the loss that follows is final and no respawn is due.
        match.unit(id).deathCount = 1;
        match.unit(id).health = 0;
    }
    match.player(1).Abandon();
    match.Run(200);
    // One event comes from each of the two units out of lives, although eight steps have run. The
    // unit that abandoned adds neither an event nor a death.
    EXPECT_EQ(match.Events<UnitDiedEvent>().size(), 2u);
    EXPECT_EQ(match.unit(1).deathCount, 0);
    EXPECT_EQ(match.player(0).effects().size(), 1u);
    EXPECT_TRUE(match.player(2).effects().empty());

    PlayerState& user = match.unit(0);
    user.position = {1, 0, 2};
    // Zero means not dead. The revive time alone then brings the user back.
    user.timestampDeadMS = 0;
    user.timestampReviveMS = match.clockMS + 50;
    match.Run(50);
    EXPECT_EQ(user.health, 100);
    // A revived unit continues where it fell, unlike a respawned one.
    EXPECT_EQ(user.position, UVector3(1, 0, 2));
}

}  // namespace
}  // namespace Tav::Kel
