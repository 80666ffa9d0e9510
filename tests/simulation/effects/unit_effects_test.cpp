// The effects that sit on a unit.
#include <gmock/gmock.h>

#include "support/simulation/probe_match.h"

namespace Tav::Kel {
namespace {

constexpr int enemy = ProbeMatch::enemy;

TEST(Damage, GoesThroughBonusesCriticalHitsAndTheLastPoint) {
    struct Case {
        const char* name;
        float health;
        std::vector<float> bonuses;
        float critChance;
        DamageResult expected;
        int blocked;
        int kills;
    };
    // The damage is 50 throughout. Bonuses are percentages that multiply, 50 * 0.5 * 3 = 75, and a
    // critical hit doubles to 100. What is taken stops at the health left, except that 50 against
    // 50.6 would leave 0.6, less than a point, so the whole 50.6 goes and the unit dies.
    const Case cases[] = {
        {"plain", 100, {}, 0, {50, 50}, 0, 0},
        {"bonuses multiply", 100, {50, 300}, 0, {75, 75}, 0, 0},
        {"critical overkill", 30, {}, 1, {100, 30, DamageResultFlags::Critical}, 20, 1},
        {"less than a point left", 50.6f, {}, 0, {50, 50.6f}, 0, 1},
        {"halves round to even", 47.5f, {}, 0, {50, 47.5f}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeMatch match("DamageEffectRef", "amount='50' canCrit='true' numbersTemplate='big'");
        match.unit(enemy).health = c.health;
        match.unit(0).damageBonuses = c.bonuses;
        // A chance of 0 or 1 settles the critical hit beforehand, so no case depends on a random
        // draw.
        match.unit(0).baseCritChance = c.critChance;
        match.ShootEnemy();
        match.Run(50);

        const auto event = match.Events<UnitDamageReceivedEvent>().at(0);
        EXPECT_FLOAT_EQ(event->result.amount, c.expected.amount);
        EXPECT_FLOAT_EQ(event->result.actualAmount, c.expected.actualAmount);
        EXPECT_EQ(event->result.flags, c.expected.flags);
        EXPECT_EQ(event->numbersTemplate, "big");
        // Compared with a tolerance because 50.6 has no exact float.
        EXPECT_NEAR(match.unit(enemy).health, c.health - c.expected.actualAmount, 1e-4);
        // Blocked is what the damage before the critical hit had beyond the health: 50 - 30 = 20,
        // not 70. With 47.5 it is 2.5, which rounds to the even 2, and with 50.6 it stays at 0
        // instead of going negative.
        EXPECT_EQ(match.unit(enemy).statistics->totalDamageBlocked, c.blocked);
        EXPECT_EQ(match.unit(0).statistics->totalKillCount, c.kills);
        // The damage dealt rounds to even as well, so 47.5 is counted as 48.
        EXPECT_EQ(match.unit(0).statistics->totalDamageDealt, std::lrint(c.expected.actualAmount));
    }
}

TEST(Damage, IsReportedButNotTakenByTheInvulnerable) {
    // One shot brings both, with the shield listed ahead of the hit. The event comes either way,
    // and only its flag and the untouched health tell that nothing was taken.
    ProbeMatch match("SetEffectRef", "effectRefs='shield,hit'",
                     Record("InvulnerabilityEffectRef", "shield", "duration='1'"));
    match.ShootEnemy();
    match.Run(50);
    EXPECT_EQ(match.Events<UnitDamageReceivedEvent>().at(0)->result.flags, DamageResultFlags::Invulnerable);
    EXPECT_EQ(match.unit(enemy).health, 100);
    // Outlasts the shield's one second, after which the behaviour flag must be cleared again.
    match.Run(1000);
    EXPECT_EQ(match.unit(enemy).behaviour, PlayerBehaviourFlags::None);
}

TEST(Damage, FeedsLifeStealAndMustNotBeNegative) {
    ProbeMatch match("VampiricModifierEffectRef", "bonusPercent='50' duration='-1'",
                     Record("DamageEffectRef", "negative", "amount='-1'"));
    // Three points below full health, so that the heal is larger than what fits. The hit of 10
    // returns 50 percent, 5, of which only 3 take effect.
    match.unit(enemy).health = 97;
    match.ShootEnemy();
    // The enemy is the caster here, since the shot has just put the life steal on it.
    match.Give(0, "hit", enemy);
    match.Run(50);
    const auto heal = match.Events<UnitHealReceivedEvent>().at(0);
    EXPECT_EQ(heal->targetId, enemy);
    EXPECT_FLOAT_EQ(heal->result.amount, 5);
    EXPECT_FLOAT_EQ(heal->result.effectiveAmount, 3);
    EXPECT_EQ(match.pulses.back(), HapticPulse::HeavyImpact);

    // Giving the record raises nothing. The amount is checked when the frame applies the damage.
    match.Give(0, "negative");
    EXPECT_THAT([&] { match.RunFrame(); }, testing::ThrowsMessage<ArgumentException>(testing::StrEq(
                                               "ApplyDamage: damage must be positive, got -1")));
}

TEST(Heal, ScalesWithTheCastersVehicle) {
    ProbeMatch match("HealEffectRef", "amount='20'");
    // The level is set on the caster and not on the healed unit. At level 5 the 20 become 30,
    // which takes the health from 10 to 40.
    match.unit(0).level = 5;
    match.unit(enemy).health = 10;
    match.ShootEnemy();
    match.Run(500);
    EXPECT_FLOAT_EQ(match.unit(enemy).health, 40);
}

TEST(CasterlessEffects, ApplyThePlainAmountUnlessTheyNeedATeam) {
    TestMatch match;
    match.unit(1).health = 50;
    // The last argument is the caster. Without one there is no vehicle to scale with, so the plain
    // 10 of damage and of healing apply.
    match.Give(0, "hit", noUnitId);
    match.Give(1, "repair", noUnitId);
    match.Give(1, "on_hit", noUnitId);
    match.Run(50);
    EXPECT_EQ(match.unit(0).health, 90);
    EXPECT_EQ(match.unit(1).health, 60);
    EXPECT_EQ(match.Events<UnitDamageReceivedEvent>().at(0)->casterId, noUnitId);
    EXPECT_EQ(match.Events<UnitHealReceivedEvent>().at(0)->casterId, noUnitId);

    match.Give(1, "shell", noUnitId);
    EXPECT_EQ(match.Effects<LaunchProjectileEffect>().size(), 1u);
    EXPECT_TRUE(match.Effects<DummyPlayerEffect>().empty()) << "nobody's muzzle flashes";

    // Kept for the end because it throws. The blast is accepted when given, and the frame fails
    // when it looks up the caster, whose id is -1.
    match.Give(0, "blast", noUnitId);
    EXPECT_THAT([&] { match.RunFrame(); },
                testing::ThrowsMessage<Exception>(testing::StrEq("Couldn't find unit -1")));
}

TEST(Statuses, StackWhileTheyLastAndThenLeaveTheBaseValue) {
    struct Case {
        const char* refClass;
        const char* strength;
        float UnitState::* stat;
        float base;
        float withTwo;
    };
    // Equal bonuses are added and not multiplied: 2 * (1 + 0.5) = 3 energy per second, and 0.5 /
    // (1 + 1) = 0.25 between shots. The speed is held within limits, as the sums alone would give
    // 0 and 15 in place of 2 and 10.
    const Case cases[] = {
        {"SpeedModifierEffectRef", "percent='-50'", &UnitState::desiredSpeed, 5, 2},
        {"SpeedModifierEffectRef", "percent='100'", &UnitState::desiredSpeed, 5, 10},
        {"MaxEnergyModifierEffectRef", "bonusValue='2'", &UnitState::energy, 6, 10},
        {"EnergyPerSecModifierEffectRef", "bonusPercent='25'", &UnitState::energyPerSec, 2, 3},
        {"ShootRateModifierEffectRef", "bonusPercent='50'", &UnitState::delayBetweenShot, 0.5f, 0.25f},
        {"CritChanceModifierEffectRef", "bonusPercent='10'", &UnitState::critChance, 0, 0.2f},
        {"VampiricModifierEffectRef", "bonusPercent='10'", &UnitState::vampiricCoeff, 0, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refClass);
        ProbeMatch match(c.refClass, std::string("duration='4' ") + c.strength);
        match.ShootEnemy();
        match.ShootEnemy();
        // Still within the four seconds of both effects, yet long enough for the energy to fill:
        // from 6 to 10 at 2 per second takes two seconds.
        match.Run(2500);
        EXPECT_FLOAT_EQ(match.unit(enemy).*c.stat, c.withTwo);
        // Now both have run out. The energy, too, has to fall back to 6 with its maximum.
        match.Run(2000);
        EXPECT_FLOAT_EQ(match.unit(enemy).*c.stat, c.base);
    }
}

// Makes a new effect on each call that never runs out by itself. The mechanic is what the immunity
// below asks for, and the negative alignment what the dispel asks for.
Ptr<IEffectOnPlayer> Debuff(EffectFlags flags = EffectFlags::None) {
    auto effect = Make<DummyPlayerEffect>();
    effect->alignment = EffectAlignment::Negative;
    effect->mechanic = EffectMechanic::Slow;
    effect->family = EffectFamilies::Debuffs;
    effect->flags = flags;
    effect->duration = -1;
    return effect;
}

TEST(Immunity, KeepsMatchingEffectsOff) {
    TestMatch match;
    Player& player = match.player(0);
    const auto immunity = Make<ImmunityEffect>();
    immunity->query = EffectQuery::Any().UsingMechanics(EffectMechanics::Slow);
    player.AddEffect(immunity, {});
    match.RunFrame();
    // The same debuff is refused without the flag and accepted with it. The interrupt passes
    // because its mechanic is not the one in the query.
    EXPECT_EQ(player.AddEffect(Debuff(), {}), Player::effectRefused);
    EXPECT_NE(player.AddEffect(Debuff(EffectFlags::IgnoresImmunity), {}), Player::effectRefused);
    EXPECT_NE(player.AddEffect(Make<InterruptCastEffect>(), {}), Player::effectRefused);
    match.RunFrame();
    // Slow can come only from the flagged debuff, as the plain one never got onto the player.
    EXPECT_EQ(player.state().mechanics,
              EffectMechanics::Unknown | EffectMechanics::Slow | EffectMechanics::Interrupt);
}

TEST(DispelAndInterrupt, RemoveOnlyWhatTheyMatch) {
    TestMatch match;
    Player& player = match.player(0);
    const auto plain = Debuff();
    const auto sticky = Debuff(EffectFlags::IgnoresDispel);
    const auto channelled = Debuff(EffectFlags::IgnoresDispel | EffectFlags::Channeling);
    const auto dispel = Make<DispelEffect>();
    dispel->query = EffectQuery::Any().AlignedAs(EffectAlignments::Negative);
    for (const auto& effect : {plain, sticky, channelled}) player.AddEffect(effect, {});
    player.AddEffect(dispel, {});
    match.Run(500);
    // Read through the pointer kept here, since the effect itself has already left the player's
    // list.
    EXPECT_EQ(plain->finishFlags, EffectFinishFlags::Dispeled);
    EXPECT_THAT(player.effects(), testing::ElementsAre(sticky, channelled));

    // Ignoring dispels does not protect from an interrupt. The channelling flag alone decides, so
    // of the two that are left only the sticky one stays.
    player.AddEffect(Make<InterruptCastEffect>(), {});
    match.Run(500);
    EXPECT_THAT(player.effects(), testing::ElementsAre(sticky));
}

TEST(Periodic, AppliesOncePerIntervalUpToItsLimit) {
    struct Case {
        const char* attributes;
        size_t afterFirstStep;
        size_t afterFiveSeconds;
        bool ends;
    };
    // An immediate start comes on top of the periods, 3 + 1 = 4. An interval of 0.7 fits seven
    // times into five seconds and, without a limit, goes on. With no interval, a limited effect
    // applies all four times in its first step, while an unlimited one applies about once every 25
    // ms.
    const Case cases[] = {
        {"periods='3' interval='1'", 0, 3, true},
        {"periods='3' interval='1' startsImmediately='true'", 1, 4, true},
        {"interval='0.7'", 0, 7, false},
        {"periods='3' startsImmediately='true'", 4, 4, true},
        {"startsImmediately='true'", 1, 199, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        ProbeMatch match("PeriodicEffectRef", std::string("effectRef='repair' ") + c.attributes);
        match.ShootEnemy();
        match.RunFrame();
        // Counts heals waiting in the list after one frame, whereas the later check counts the
        // events of heals that were carried out.
        EXPECT_EQ(match.Effects<HealEffect>().size(), c.afterFirstStep);
        match.Run(5000);
        EXPECT_EQ(match.Events<UnitHealReceivedEvent>().size(), c.afterFiveSeconds);
        EXPECT_EQ(match.Effects<PersistentOnTargetEffect>().empty(), c.ends);
    }
}

TEST(Triggers, FireTheCastersChargesOfTheirTagWithoutUsingThemUp) {
    ProbeMatch match("TriggerEffectRef", "tag='a'",
                     Record("TriggerableEffectRef", "armed", "tag='a' effectRef='blast' duration='-1'") +
                         Record("TriggerableEffectRef", "other", "tag='b' effectRef='blast' duration='-1'"));
    // Only the two armed charges on the caster may fire. The other one differs in its tag, and the
    // one given to the enemy sits on the wrong unit.
    for (const char* charge : {"armed", "other", "armed"}) match.Give(0, charge);
    match.Give(enemy, "armed");
    match.ShootEnemy();
    match.RunFrame();
    const auto blasts = match.Effects<ExplosionEffect>();
    ASSERT_EQ(blasts.size(), 2u);
    // Both blasts come from the same record and the same trigger, and must still get ids of their
    // own.
    EXPECT_NE(blasts[0]->instanceId, blasts[1]->instanceId);

    // Triggers again, this time at a point. The same two charges answer, and a count of two
    // instead of four means that the first blasts are gone by now.
    match.LobAt({0, 0, 0});
    match.RunFrame();
    EXPECT_EQ(match.Effects<ExplosionEffect>().size(), 2u);
}

}  // namespace
}  // namespace Tav::Kel
