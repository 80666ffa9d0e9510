// The effects that act at a place.
#include <gmock/gmock.h>

#include "runtime/base/format.h"
#include "support/simulation/probe_match.h"
#include "support/simulation/vector_matchers.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;

// The caster is unit 0 throughout; these two indexes name a team mate of the caster and an
// opponent.
constexpr int ally = 1;
constexpr int enemy = ProbeMatch::enemy;

// The expected damage follows 50 * (share + (1 - share) * (1 - distance / radius)), with the
// distance part stopping at zero. Radius 10, share 0.25 and distance 4 give 50 * (0.25 + 0.75 *
// 0.6) = 35. Just past the radius the bare share is left, 50 * 0.2 = 10 at 10.5, while at 11.5 the
// unit is out of reach and even a share of 1 does nothing. A radius of 0 must not spoil the
// division: 50 * 0.5 = 25 remains.
TEST(Explosion, FallsOffWithDistanceButNeverBelowItsConstantShare) {
    struct Case {
        float radius;
        float constantShare;
        float distance;
        float damage;
    };
    const Case cases[] = {{10, 0.25f, 4, 35},    {10, 1, 9, 50},    {10, 0, 10.5f, 0},
                          {10, 0.2f, 10.5f, 10}, {10, 1, 11.5f, 0}, {0, 0.5f, 0.5f, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("radius {0}, share {1}, distance {2}", c.radius, c.constantShare, c.distance));
        ProbeMatch match("ExplosionEffectRef", Format("damageAmount='50' damageWaveRadius='{0}' "
                                                      "damagePartReducedByRadius='{1}'",
                                                      c.radius, c.constantShare));
        // Both units stand on the same spot, so the ally's full health at the end is due to its
        // team and not to its distance.
        match.unit(enemy).position = match.unit(ally).position = {c.distance, 0, 0};
        match.LobAt({0, 1, 0});
        match.RunFrame();
        EXPECT_EQ(match.unit(enemy).health, 100) << "the damage lands one step after the explosion";
        match.RunFrame();
        EXPECT_NEAR(match.unit(enemy).health, 100 - c.damage, 1e-3);
        EXPECT_EQ(match.unit(ally).health, 100);
    }
}

TEST(Explosion, WithFriendlyFireHurtsTheCasterToo) {
    ProbeMatch match(
        "ExplosionEffectRef",
        "damageAmount='50' damageWaveRadius='5' damagePartReducedByRadius='1' friendlyFire='true'");
    // The caster stands at x = -10, 4 away from the blast and so within the radius of 5. A share
    // of 1 means no falloff, hence the full 50.
    match.LobAt({-6, 0, 0});
    match.Run(50);
    EXPECT_FLOAT_EQ(match.unit(0).health, 50);
}

// The reach is the radius plus about 1 for the body of the unit: with a radius of 3, the enemy at
// 3.9 is touched and the one at 4.1 is not. The ally stands in the very centre and must still be
// left alone.
TEST(Area, PassesItsRecordOnceToTheEnemiesItTouches) {
    ProbeMatch match("AreaEffectRef", "effectRef='hit' radius='3'");
    match.unit(ally).position = {0, 0, 0};
    match.unit(enemy).position = {3.9f, 0, 0};
    match.unit(enemy + 1).position = {-4.1f, 0, 0};
    match.LobAt({0, 1, 0});
    match.Run(500);
    // The enemy stays inside for the whole 500 ms, so a second event would mean that the record
    // was passed again on a later step.
    ASSERT_EQ(match.Events<UnitDamageReceivedEvent>().size(), 1u);
    EXPECT_FLOAT_EQ(match.unit(enemy).health, 90);
}

// Unlike the area, the aura acts on both teams, and it takes its record back when a unit leaves.
// The speed of 5 becomes 7 under the record and must return to 5 outside.
TEST(Aura, HoldsItsRecordOnAnyUnitForAsLongAsItStaysInside) {
    ProbeMatch match("AuraEffectRef", "effectRef='haste' radius='3' duration='1'");
    // This modifier has nothing to do with the aura. It is the one still counted at the end, which
    // shows that the aura removes its own records and leaves others in place.
    match.Give(ally, "power");
    match.unit(ally).position = match.unit(enemy).position = {2, 0, 0};
    match.LobAt({0, 2.9f, 0});
    match.Run(200);
    EXPECT_EQ(match.unit(ally).desiredSpeed, 7);
    EXPECT_EQ(match.unit(enemy).desiredSpeed, 7);

    // Going out and coming back within the lifetime of the aura checks that the record can be
    // given to the same unit a second time.
    match.unit(ally).position = {3.5f, 0, 0};
    match.Run(50);
    EXPECT_EQ(match.unit(ally).desiredSpeed, 5);
    match.unit(ally).position = {2, 0, 0};
    match.Run(50);
    EXPECT_EQ(match.unit(ally).desiredSpeed, 7);

    // By now 200 + 50 + 50 + 800 = 1100 ms have passed, more than the duration of 1 s, so the
    // speed records must be gone although both units are still inside.
    match.Run(800);
    EXPECT_TRUE(match.Effects<MaxSpeedModifierEffect>().empty());
    EXPECT_EQ(match.Effects<ModifierEffect>().size(), 1u);
}

// Side bullets split the full circle: 4 of them are 90 apart, beginning at 90. A cone keeps clear
// of its edges, 60 / (3 + 1) = 15 apart, unless it is dealt from the edges: 5 + 30 = 35, 5 - 30 =
// -25, then 35 - 20 = 15. A burst starts at its angle and turns by 60 / (3 - 1) = 30 a shot, so
// 20, -10, -40. With a count of 1 there is no gap to divide the arc by, and the shot keeps the
// angle.
TEST(Spreads, FireAtTheirAngles) {
    struct Case {
        const char* refClass;
        const char* attributes;
        // In degrees. The lists are compared whole, so the order of the shots matters as well as
        // their angles.
        std::vector<int> headings;
    };
    const Case cases[] = {
        {"SideBulletsEffectRef", "count='4'", {90, 180, -90, 0}},
        {"SideBulletsEffectRef", "count='0'", {}},
        {"ConeBulletsEffectRef", "count='3' arc='60'", {15, 0, -15}},
        {"ConeBulletsEffectRef", "count='3' arc='60' angle='5' distributeType='FromEdges'", {35, -25, 15}},
        {"BurstBulletsEffectRef", "count='3' arc='60' angle='20'", {20, -10, -40}},
        {"BurstBulletsEffectRef", "count='1' arc='60' angle='20'", {20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        ProbeMatch match(c.refClass, std::string("launchEffectRef='splinter' ") + c.attributes);
        match.LobAt({0, 0, 0});
        match.RunFrame();
        EXPECT_EQ(match.SplinterHeadings(), c.headings);
    }
}

TEST(Spreads, ABurstFollowsItsCasterOverTime) {
    ProbeMatch match("BurstBulletsEffectRef",
                     "launchEffectRef='splinter' count='2' interval='0.24' spawnRadius='2'");
    match.LobAt({0, 3, 0});
    // Even the first shot waits for one interval of 0.24 s, so none is out at 225 ms. The next
    // frame fires it, and only then is the caster moved, between the two shots.
    match.Run(225);
    EXPECT_TRUE(match.SplinterHeadings().empty());
    match.RunFrame();
    match.unit(0).position = {0, 0, 5};
    match.Run(275);
    const auto shots = match.Effects<LaunchProjectileEffect>();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(IsNear(shots[0]->sourcePos, {-8, 3, 0}, 0.5f));
    // The caster went from {-10, 0, 0} to {0, 0, 5}, and the second shot must start displaced by
    // just that much. A burst that kept its first origin would give a difference of zero.
    EXPECT_TRUE(IsNear(shots[1]->sourcePos - shots[0]->sourcePos, {10, 0, 5}));
    EXPECT_TRUE(match.Effects<BurstBulletsEffect>().empty());
}

/// A gun that marks each stage of its flight with a visual.
MatchSetup TracerSetup(std::string_view attributes) {
    // The tag is what ties the modifiers below to this bullet: each of them names 'gun' as its
    // effectTag. The caller's attributes choose the mover and whether the bullet collides.
    std::string records = Record("LaunchProjectileEffectRef", "bullet",
                                 std::string(attributes) +
                                     " tag='gun' onStartEffectRef='start' onHitEffectRef='hit' "
                                     "onMissEffectRef='miss' onCompleteEffectRef='complete'");
    records += Record("DummyEffectRef", "start", "vfxName='id_vfx_speedup'") +
               Record("DummyEffectRef", "miss", "vfxName='id_vfx_explosion'") +
               Record("DummyEffectRef", "complete", "vfxName='id_vfx_repair_kit'") +
               Record("BounceEffectModifierRef", "bounce", "effectTag='gun' bonusBounce='1'") +
               Record("DistanceEffectModiferRef", "distance", "effectTag='gun' distanceCoef='3'") +
               Record("TimeScaleEffectModifierRef", "time", "effectTag='gun' timeScaleCoef='1'") +
               Record("ModifierEffectRef", "bouncy", "modifierRef='bounce' duration='-1'") +
               Record("ModifierEffectRef", "far", "modifierRef='distance' duration='-1'") +
               Record("ModifierEffectRef", "fast", "modifierRef='time' duration='-1'");
    return MatchSetup(2, records);
}

// The shot starts about 1 ahead of the caster at x = -10 and flies at 20 a second, so it meets the
// enemy at 9 after 18 / 20 = 0.9 s, and the wall at z = -30 after 29 / 20 = 1.45 s. Unhindered it
// is spent after 1.5 s, or 30 units. The bounce needs the longer range as well, since 29 + 60 = 89
// units take 4.45 s. The time modifier doubles the speed and so halves the flight to 0.75 s.
TEST(Projectiles, EndWhereTheirMoverAndTheArenaSay) {
    struct Case {
        const char* name;
        const char* attributes;
        std::vector<const char*> modifiers;
        UVector3 aim;
        UVector3 end;
        float flightTime;
        // Whether an enemy is struck. Reaching the wall, the ground or the end of the range counts
        // as a miss.
        bool hits;
    };
    const char* solid = "moverRef='straight' simulationTimeCoef='1' canCollide='true'";
    const char* ghost = "moverRef='straight' simulationTimeCoef='1'";
    const char* lobbed = "moverRef='arc' simulationTimeCoef='1'";
    const char* solidLobbed = "moverRef='arc' simulationTimeCoef='1' canCollide='true'";
    const Case cases[] = {
        {"hits an enemy", solid, {}, {10, 0, 0}, {9, 1, 0}, 0.9f, true},
        {"passes an ally and stops at the wall", solid, {}, {-10, 0, -6}, {-10, 1, -30}, 1.45f, false},
        {"bounces once", solid, {"bouncy", "far"}, {-10, 0, -6}, {-10, 1, 30}, 4.45f, false},
        {"ignores everything until spent", ghost, {}, {10, 0, 0}, {21, 1, 0}, 1.5f, false},
        {"is sped up", ghost, {"fast"}, {10, 0, 0}, {21.5f, 1, 0}, 0.75f, false},
        {"lands on its aim", lobbed, {}, {3, 0, 0}, {3, 0, 0}, 0.95f, false},
        {"falls short of a far aim", lobbed, {}, {900, 0, 0}, {15, 1, 0}, 1, false},
        {"drops onto an enemy", solidLobbed, {}, {10, 0, 0}, {9.2f, 1, 0}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMatch match(TracerSetup(c.attributes));
        // The modifiers go to the caster before the cast, so that they are in force when the
        // bullet is launched.
        for (const char* modifier : c.modifiers) match.Give(0, modifier);
        match.player(0).CastAtPoint(0, c.aim, match.clockMS);
        match.RunFrame();
        const auto shot = match.Effects<LaunchProjectileEffect>().at(0);
        EXPECT_EQ(match.Effects<DummyEffect>().at(0)->vfxId, VFXName::id_vfx_speedup);
        // The duration drops to zero or below when the flight ends. The step limit keeps a shot
        // that never ends from hanging the test, and the pointer taken above keeps the elapsed
        // time readable afterwards.
        for (int step = 0; step < 400 && shot->duration > 0; ++step) match.RunFrame();
        EXPECT_NEAR(shot->elapsedTime, c.flightTime, 0.06);

        // The 'hit' record deals damage and shows no visual, so a hit leaves just the completion
        // visual, while a miss puts its own before it. The start visual must have gone by now.
        std::vector<VFXName> visuals;
        for (const auto& visual : match.Effects<DummyEffect>()) visuals.push_back(visual->vfxId);
        using enum VFXName;
        EXPECT_EQ(visuals, (c.hits ? std::vector{id_vfx_repair_kit}
                                   : std::vector{id_vfx_explosion, id_vfx_repair_kit}));
        match.RunFrame();
        EXPECT_TRUE(IsNear(match.Events<ProjectileCollidedEvent>().at(0)->hitPos, c.end, 0.6f));
        EXPECT_FLOAT_EQ(match.unit(2).health, c.hits ? 90 : 100);
    }
}

// The lobbed shot is the parent here, and its rocket visual wins over the record's own name. Given
// straight to a unit, the same record has no projectile above it and falls back to its own visual.
TEST(Projectiles, CueTheMuzzleFlashAndMayInheritTheirParentsVisual) {
    ProbeMatch match(
        "LaunchProjectileEffectRef",
        "moverRef='straight' useParentVfx='true' playMuzzleFlash='true' vfxName='id_vfx_speedup'");
    match.LobAt({0, 0, 0});
    EXPECT_EQ(match.Effects<LaunchProjectileEffect>().back()->vfxId, VFXName::id_vfx_projectile_rocket);
    EXPECT_EQ(match.Effects<DummyPlayerEffect>().at(0)->effectPlayerAnimation,
              EffectPlayerAnimations::DoShot);
    match.Give(1, "subject");
    EXPECT_EQ(match.Effects<LaunchProjectileEffect>().back()->vfxId, VFXName::id_vfx_speedup);
}

TEST(Projectiles, NeedAMover) {
    // This puts a record of the bare mover class under the name that the shot asks for. The record
    // is found but yields no mover, and the error comes when the frame handles the cast, not from
    // the cast itself.
    TestMatch match(MatchSetup(1, Record("ProjectileMoverRef", "straight", "")));
    match.player(0).CastAtPoint(0, {}, match.clockMS);
    EXPECT_THAT([&] { match.RunFrame(); }, testing::ThrowsMessage<ArgumentOutOfRangeException>(testing::StrEq(
                                               "Couldn't resolve moverRef of type 'ProjectileMoverRef'")));
}

// Each jump is measured from the unit reached last. From the enemy at z = 0, unit 5 at 4 beats the
// spawned tank at 4.5, and the ally at 2 is passed over. Unit 4 at 9 is out of reach from the
// start but 5 away from unit 5. After that no new enemy lies within 5, so the chain ends.
TEST(Chain, JumpsFromTheLastEnemyToTheNearestNewOne) {
    for (const char* interval : {"0.1", "0"}) {
        SCOPED_TRACE(interval);
        ProbeMatch match("ChainEffectRef",
                         Format("effectRef='hit' bounceCount='3' searchRadius='5' interval='{0}'", interval));
        match.unit(ally).position = {10, 0, 2};
        match.unit(4).position = {10, 0, 9};
        match.unit(5).position = {10, 0, 4};
        match.SpawnTank(1, {10, 0, -4.5f});
        match.ShootEnemy();
        // Taken before the match runs on, because the chain is no longer among the active effects
        // at the end.
        const auto chain = match.Effects<ChainEffect>().at(0);
        match.Run(500);
        EXPECT_THAT(chain->visitedUnits, ElementsAre(enemy, 5, 4));
        // The unit that starts the chain counts as visited but is not hit by it, so three visits
        // make two damage events.
        EXPECT_EQ(match.Events<UnitDamageReceivedEvent>().size(), 2u);
        EXPECT_EQ(match.unit(enemy).health, 100);
        EXPECT_TRUE(match.Effects<ChainEffect>().empty());
    }
}

// At speed 10 the runner covers 8 units in 0.8 s and goes off 2 short of the enemy at x = 10. From
// -25 it runs 5 to the wall and 5 back within its run of 1 s, then waits where it began until the
// 3 s are over. Starting inside the wall it goes off almost at once.
TEST(Runner, ExplodesNearAUnitWhenStuckOrWhenItsTimeIsUp) {
    struct Case {
        const char* name;
        UVector3 start;
        UVector3 end;
        float time;
    };
    const Case cases[] = {
        {"meets a unit", {0, 0, 0}, {8, 0, 0}, 0.8f},
        {"turns at the wall, stops and waits", {-25, 0, 0}, {-25, 0, 0}, 3},
        {"is stuck in the wall", {-31, 0, 0}, {-31, 0, 0}, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeMatch match(
            "RicochetRunnerEffectRef",
            "explosionEffectRef='blast' activationRadius='1' speed='10' runDuration='1' duration='3'");
        match.LobAt(c.start);
        const int32_t startMS = match.clockMS;
        for (int step = 0; step < 200 && match.Effects<ExplosionEffect>().empty(); ++step) match.RunFrame();
        EXPECT_TRUE(IsNear(match.Effects<ExplosionEffect>().at(0)->pos, c.end, 0.6f));
        EXPECT_NEAR(match.clockMS - startMS, c.time * 1000, 30);
    }
}

constexpr const char* turret =
    "allyUnitData='units/ally' enemyUnitData='units/enemy' delay='0.5' tag='turret' failedEffectRef='blast'";

TEST(Summon, BringsInAUnitOfTheCastersTeamAndStrength) {
    ProbeMatch match("SummonUnitEffectRef", turret);
    // The two strengths must differ for the checks below to tell them apart: the caster's unit
    // gets 1.5 from its level, and the unit of the spawned tank gets this 3.
    match.state->pveStatsCoeff = 3;
    match.unit(0).level = 5;
    match.LobAt({0, 0, 0});
    match.Run(600);
    const Player* summoned = match.world().TryFindUnitWithTag("turret");
    ASSERT_NE(summoned, nullptr);
    EXPECT_EQ(summoned->state().teamIndex, 0);
    EXPECT_TRUE(IsNear(summoned->state().position, {0, 0, 0}));
    EXPECT_EQ(match.unit(enemy).autoTargetId, summoned->index());

    // A tank of the other team uses the same record, which must then load the enemy unit data. One
    // frame is enough, since the data is loaded before the delay of 0.5 s has passed.
    const int scripted = match.SpawnTank(1, {5, 0, 5}).index();
    match.Give(scripted, "subject");
    match.RunFrame();
    EXPECT_THAT(match.loadedUnitPaths, ElementsAre("units/ally", "units/enemy"));
    EXPECT_EQ(match.summons.at(0).statsCoeff, 1.5f);
    EXPECT_EQ(match.summons.at(1).statsCoeff, 3);
}

// An empty attribute is the missing text, so the unit has no tag, unlike the units of a wave.
TEST(Summon, GivesNoTagWhereTheRecordHasNone) {
    ProbeMatch match("SummonUnitEffectRef", "allyUnitData='units/ally' tag=''");
    match.LobAt({0, 0, 0});
    match.Run(600);
    ASSERT_EQ(match.summons.size(), 1u);
    EXPECT_EQ(match.summons[0].tag, std::nullopt);
    EXPECT_EQ(match.world().TryFindUnitWithTag(""), nullptr);
}

TEST(Summon, FailsInsideAnObstacleAndNamesDataThatDoesNotLoad) {
    ProbeMatch blocked("SummonUnitEffectRef", turret);
    // This point is inside an obstacle, so nothing is summoned and the record named by
    // failedEffectRef goes off in the same frame.
    blocked.LobAt({0, 0, 15});
    blocked.RunFrame();
    EXPECT_TRUE(blocked.summons.empty());
    EXPECT_EQ(blocked.Effects<ExplosionEffect>().size(), 1u);

    ProbeMatch broken("SummonUnitEffectRef", "allyUnitData='nowhere'");
    broken.LobAt({0, 0, 0});
    EXPECT_THAT([&] { broken.RunFrame(); },
                testing::ThrowsMessage<Exception>(testing::HasSubstr("'nowhere'")));
}

TEST(SpawnMarker, ShowsItsVisualAfterItsDelay) {
    TestMatch match;
    const auto marker = Make<SpawnMarkerEffect>();
    marker->delay = 0.49f;
    marker->markerRef = match.Get<SpawnMarkerRef>("marker");
    // The marker is added directly, without a caster. Its delay of 0.49 s falls between the two
    // checks at 475 and 525 ms.
    match.world().AddEffect(marker, {-1, noUnitId, -1});
    match.Run(475);
    EXPECT_TRUE(match.Effects<DummyEffect>().empty());
    match.Run(50);
    // One effect in all: the marker must have removed itself once its visual was shown.
    ASSERT_EQ(match.world().activeEffects().size(), 1u);
    EXPECT_EQ(match.Effects<DummyEffect>().at(0)->vfxId, VFXName::id_vfx_spawn_marker_unit);
    EXPECT_EQ(match.Effects<DummyEffect>().at(0)->duration, 1);
}

}  // namespace
}  // namespace Tav::Kel
