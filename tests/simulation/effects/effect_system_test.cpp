// The life of an effect, its id, the modifiers of its cast and its visual.
#include "simulation/effects/effect_system.h"

#include <gmock/gmock.h>

#include "simulation/effects/effect_resolution.h"
#include "simulation/effects/vfx_prefetch.h"
#include "simulation/world/randomize.h"
#include "support/simulation/probe_match.h"

namespace Tav::Kel {
namespace {

using testing::StartsWith;
using testing::StrEq;
using testing::ThrowsMessage;

/// Notes each call as a letter.
struct CallLog : IWorldEffectSimulator {
    // Mutable because the three calls below are const in the interface and still have to append to
    // it.
    mutable std::string calls;

    void Start(World&, IEffectState&) const override { calls += 'S'; }
    void Update(World&, IEffectState&, float) const override { calls += 'u'; }
    void Finish(World&, IEffectState&) const override { calls += 'F'; }
};

TEST(EffectSystem, StartsUpdatesFinishesAndThenRemoves) {
    struct Case {
        float duration;
        float dt;
        const char* calls;
    };
    // The number of updates follows from the step. 0.25 at 0.1 needs three, as two reach only 0.2,
    // and 300 at 200 needs two. A duration of zero still gets eight updates of 0.025, 0.2 in all,
    // and -1 ends too once the steps are as huge as 6e9.
    const Case cases[] = {
        {0, 0.025f, "SuuuuuuuuF"}, {0.25f, 0.1f, "SuuuF"}, {300, 200, "SuuF"}, {-1, 6e9f, "SuuF"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        TestMatch match;
        const CallLog log;
        // The lambda has to return a reference. With a plain auto it would return a copy of the
        // log, and the letters would be lost with that copy.
        Simulator_Effects system([&](const IEffectState&) -> auto& { return log; },
                                 WorldSimulationMode::Realtime);
        const auto effect = Make<DummyEffect>();
        effect->duration = c.duration;
        match.world().AddEffect(effect, {});
        // Stops right at the F, so that the state between finishing and removal can be checked.
        // The limit of ten steps ends the loop for an effect that never finishes.
        for (int step = 0; step < 10 && !log.calls.ends_with('F'); ++step)
            system.Simulate(match.world(), c.dt);
        EXPECT_EQ(match.world().activeEffects().size(), 1u);

        // Removal takes one more step after Finish and makes no further call, so the log still
        // ends with its single F.
        system.Simulate(match.world(), c.dt);
        EXPECT_EQ(log.calls, c.calls);
        EXPECT_TRUE(match.world().activeEffects().empty());
        EXPECT_TRUE(match.state->modifierRecords.empty());
    }
}

TEST(EffectSystem, RefusesWhatItCannotSimulate) {
    TestMatch match;
    // Adding such an effect succeeds. Its type is refused only when a frame comes to simulate it.
    match.player(0).AddEffect(Make<SetEffect>(), {});
    EXPECT_THAT([&] { match.RunFrame(); },
                ThrowsMessage<ArgumentException>(StrEq("Unknown type of effect SetEffect")));

    MatchSetup roundBased;
    roundBased.parameters.simulationMode = WorldSimulationMode::RoundBased;
    EXPECT_THROW(TestMatch(roundBased).RunFrame(), NotSupportedException);
}

TEST(EffectIds, HashTheCastAndTheClassAndMayRepeat) {
    TestMatch match;
    const auto first = Make<DummyEffect>();
    const auto twin = Make<DummyEffect>();
    for (const auto& effect : {first, twin}) match.world().AddEffect(effect, {5, 0, 7, 9});
    // The class enters as 12 ^ 3539 = 3551, beside the 5, 7 and 9 of the cast. Nothing here tells
    // two effects of one class and one cast apart, so both draw the same id from the same seed.
    const int64_t hash = (5 * 1237) ^ (7 * 3457) ^ ((12 ^ 3539) * 6481) ^ (9 * 9323);
    EXPECT_EQ(first->instanceId, HelperRandomize::Range64(0, INT64_MAX, hash));
    EXPECT_EQ(twin->instanceId, first->instanceId);

    // Removal goes by the object and not by its id, otherwise the twin could be the one to go.
    match.world().RemoveEffect(*first);
    EXPECT_THAT(match.world().activeEffects(), testing::ElementsAre(twin));
    // Records are seeded by the same XOR, 81 giving 3458 and 96 giving 3507. Both are passed as
    // EffectRef, so the number comes from the class of the object behind the reference.
    EXPECT_EQ(EffectTypesCache::GetSeedForEffect(*match.Get<EffectRef>("bullet")), 81 ^ 3539);
    EXPECT_EQ(EffectTypesCache::GetSeedForEffect(*match.Get<EffectRef>("burning")), 96 ^ 3539);
}

TEST(Resolution, RefusesARecordInTheWrongForm) {
    TestMatch match;
    // A damage record needs a unit to land on, so a point is refused, and below an aura record is
    // refused on a player.
    EXPECT_THAT([&] { ResolveEffectAtPoint(match.world(), match.Get<EffectRef>("hit"), {}, {}, {}, {0, 1}); },
                ThrowsMessage<ArgumentException>(
                    StartsWith("Couldn't resolve DamageEffectRef\ncasterId=1\nsourcePos=")));
    EXPECT_THAT([&] { match.Give(1, "fire"); },
                ThrowsMessage<ArgumentException>(
                    StrEq("Couldn't resolve effectRef of type 'AuraEffectRef' on target player '1'")));
}

TEST(Resolution, MergesRecordsOfOneParentOnly) {
    ProbeMatch match("SetEffectRef", "effectRefs='splinters,fire,splinters,fire'");
    match.LobAt({0, 0, 0});
    EXPECT_EQ(match.Effects<SideBulletsEffect>().at(0)->count, 8);
    EXPECT_EQ(match.Effects<AuraEffect>().at(0)->duration, 4);
    // Each lob brings two fires. Two auras after two lobs, and not four or one, show that records
    // merge within one set but not across casts.
    match.LobAt({0, 0, 0});
    EXPECT_EQ(match.Effects<AuraEffect>().size(), 2u);
}

TEST(Modifiers, AddUpByTagAndAreFrozenWhenTheCastBegins) {
    TestMatch match;
    match.Give(0, "power");
    match.Give(0, "power");
    EXPECT_EQ(match.world().modifiers().damageQeury.GetResult("mortar", 0).damageCoef, 1);
    EXPECT_EQ(match.world().modifiers().damageQeury.GetResult("gun", 1).damageCoef, 1);

    match.player(0).CastAtPoint(0, match.unit(1).position, match.clockMS);
    // The cast has to begin in this frame, while both modifiers are still active. They are then
    // taken away and a single new one is given before the shell lands.
    match.RunFrame();
    for (const auto& modifier : match.Effects<ModifierEffect>()) match.world().RemoveEffect(*modifier);
    match.Give(0, "power");
    match.Run(1500);
    // The shell takes 20 with two modifiers and the next one 15 with one, so each adds 5. A shell
    // that read the modifiers on landing would have left 85 here.
    EXPECT_FLOAT_EQ(match.unit(1).health, 80);

    match.player(0).CastAtPoint(0, match.unit(1).position, match.clockMS);
    match.Run(1500);
    EXPECT_FLOAT_EQ(match.unit(1).health, 65);
    EXPECT_EQ(match.state->modifierRecords.size(), 1u) << "only the live modifier's own cast is left";
}

TEST(Modifiers, WidenAndProlongWhatLands) {
    ProbeMatch match(
        "SetEffectRef", "effectRefs='blast,zone'",
        Record("AuraEffectRef", "zone", "tag='mortar' effectRef='haste' radius='5' duration='1'") +
            Record("RadiusEffectModifierRef", "radius", "effectTag='mortar' radiusCoef='0.5'") +
            Record("TimeEffectModifierRef", "time", "effectTag='mortar' bonusTime='2'") +
            Record("ModifierEffectRef", "wider", "modifierRef='radius' duration='-1'") +
            Record("ModifierEffectRef", "longer", "modifierRef='time' duration='-1'"));
    const auto* shell = match.Get<LaunchProjectileEffectRef>("shell");
    // Read before the modifiers are given, so this is the plain 5 of the zone.
    EXPECT_EQ(EffectUtils::DescribeRadius(match.world(), shell, 0), 5);
    // Both modifiers come before the lob, since a cast keeps those that were active when it began.
    match.Give(0, "wider");
    match.Give(0, "longer");
    match.LobAt({0, 0, 0});
    EXPECT_EQ(match.Effects<LaunchProjectileEffect>().at(0)->landingRadius, 6);
    EXPECT_EQ(match.Effects<ExplosionEffect>().at(0)->radius, 6);
    // The zone matches by its own mortar tag. Its radius becomes 5 * (1 + 0.5) = 7.5, while the
    // bonus time is simply added, 1 + 2 = 3.
    EXPECT_EQ(match.Effects<AuraEffect>().at(0)->radius, 7.5f);
    EXPECT_EQ(match.Effects<AuraEffect>().at(0)->duration, 3);
}

TEST(Visuals, AreParsedIgnoringCase) {
    EXPECT_EQ(static_cast<int>(VFXNameUtils::Parse("ID_VFX_SPEEDUP")), 9);
    EXPECT_EQ(VFXNameUtils::Parse(""), VFXName::EMPTY);
    // A number is not accepted in place of a name, even though 9 is the value of the name parsed
    // above.
    EXPECT_THAT([] { VFXNameUtils::Parse("9"); },
                ThrowsMessage<ArgumentException>(StrEq("Couldn't parse vfxName '9'")));
}

TEST(Visuals, AreAllPrefetched) {
    struct Pool : IVFXPrefetcher {
        // One map serves all four enums, so a name shared by two of them would make the total
        // below too small. The keys only view the names, whose text must outlive the pool.
        std::map<std::string_view, int> instances;

        void Prefetch(VFXName name, int count) override { instances[VFXNameUtils::NameOf(name)] += count; }
        void Prefetch(VFXSubpartName name, int count) override {
            instances[VFXNameUtils::NameOf(name)] += count;
        }
        void Prefetch(VFXTankName name, int count) override {
            instances[VFXNameUtils::NameOf(name)] += count;
        }
        void Prefetch(VFXOnMap name, int count) override { instances[VFXNameUtils::NameOf(name)] += count; }
    } pool;
    PrefetchVFX(pool);
    // Counted before the lookups with [] below, because those insert a missing name and would
    // change the size.
    EXPECT_EQ(pool.instances.size(), 72u + 46 + 25 + 28);
    EXPECT_FALSE(pool.instances.contains("EMPTY"));
    EXPECT_EQ(pool.instances["id_vfx_explosion"], 3);
    EXPECT_EQ(pool.instances["vfx_s_nukeBoom"], 5);
    EXPECT_EQ(pool.instances["Gun_muzzle"] + pool.instances["supply_get_FX"], 2);
}

}  // namespace
}  // namespace Tav::Kel
