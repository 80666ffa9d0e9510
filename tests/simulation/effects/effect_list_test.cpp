// The order of the effect list through removals in the middle of the walk, and entries written around it by a
// decoding, a copy or a list put in its place.
#include <gmock/gmock.h>

#include <optional>

#include "foundation/json/json.h"
#include "simulation/effects/effect_system.h"
#include "simulation/sync/sync_protocol_serializer.h"
#include "support/simulation/test_match.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;

/// Runs the given work in the first update of each effect, and notes the effects it updates.
struct Scripted : IWorldEffectSimulator {
    std::function<void(World&, IEffectState&)> work;
    mutable std::vector<const IEffectState*> updated;

    void Update(World& world, IEffectState& effect, float) const override {
        updated.push_back(&effect);
        work(world, effect);
    }
};

TEST(EffectList, KeepsItsOrderThroughRemovalsDuringTheWalk) {
    TestMatch match;
    World& world = match.world();
    std::vector<Ptr<IEffectState>> effects;
    for (int index = 0; index < 5; ++index) {
        effects.push_back(Make<DummyEffect>());
        world.AddEffect(effects.back(), {});
    }
    const auto late = Make<DummyEffect>();
    std::vector<Ptr<IEffectState>> seenByFirst;
    Scripted scripted;
    scripted.work = [&](World& world, IEffectState& effect) {
        if (&effect == effects[0].get()) {
            world.RemoveEffect(*effects[3]);
            seenByFirst = world.activeEffects();
        } else if (&effect == effects[1].get()) {
            world.AddEffect(late, {});
            world.RemoveEffect(*effects[0]);
        }
    };
    Simulator_Effects system([&](const IEffectState&) -> auto& { return scripted; },
                             WorldSimulationMode::Realtime);
    system.Simulate(world, 0.025f);

    EXPECT_THAT(seenByFirst, ElementsAre(effects[0], effects[1], effects[2], effects[4]));
    EXPECT_THAT(scripted.updated,
                ElementsAre(effects[0].get(), effects[1].get(), effects[2].get(), effects[4].get()));
    EXPECT_THAT(world.activeEffects(), ElementsAre(effects[1], effects[2], effects[4], late));
    // The removed fourth is visited, and so removed, once more.
    EXPECT_EQ(At(match.state->modifierRecords, 0)->refCount, 6 - 3);
}

TEST(EffectList, FindsEntriesWrittenAroundIt) {
    TestMatch match;
    EffectsCollection& list = match.state->effects;
    const auto added = Make<DummyEffect>();
    match.world().AddEffect(added, {});
    // As the state's decoding writes them, and an object listed twice.
    const auto written = Make<ModifierEffect>();
    list.effects.push_back(written);
    list.effects.push_back(added);
    EXPECT_EQ(list.CountOf(EffectKind::Modifier), 1u);

    list.RemoveEffect(*added);
    EXPECT_THAT(list.activeEffects(), ElementsAre(written, added)) << "the first entry goes";
    list.RemoveEffect(*written);
    list.RemoveEffect(*written);
    EXPECT_THAT(list.activeEffects(), ElementsAre(added));
    EXPECT_EQ(list.CountOf(EffectKind::Modifier), 0u);
    list.RemoveEffect(*added);
    EXPECT_TRUE(list.activeEffects().empty());
}

TEST(EffectList, PlaysOnFromAnotherStateDecodedOverIt) {
    // As a sync writes it: both lists keep their lengths, and every place holds a new object.
    TestMatch powered;
    powered.Give(0, "power");
    powered.world().AddEffect(Make<DummyEffect>(), {7, 0, 1});
    TestMatch match;
    match.world().AddEffect(Make<DummyEffect>(), {7, 0, 1});
    match.world().AddEffect(Make<DummyEffect>(), {8, 0, 1});
    const auto json = SyncProtocolSerializer_JSON::CreateJSON(match.setup.reference);
    json->DecodeInto(TypedPtrTo(*match.state), json->Encode(*powered.state));
    match.world().Validate();

    for (TestMatch* played : {&powered, &match}) {
        played->player(0).CastAtPoint(0, played->unit(1).position, played->clockMS);
        played->Run(1500);
    }
    EXPECT_FLOAT_EQ(match.unit(1).health, 85) << "the decoded modifier counts";
    EXPECT_FLOAT_EQ(powered.unit(1).health, 85);
    EXPECT_TRUE(match.Effects<DummyEffect>().empty()) << "the decoded dummy ends";
    ASSERT_EQ(match.state->modifierRecords.size(), 1u);
    EXPECT_EQ(match.state->modifierRecords[0]->refCount, powered.state->modifierRecords.at(0)->refCount);
}

TEST(EffectList, RefusesAMissingEntryWrittenAroundIt) {
    TestMatch match;
    match.Give(0, "power");
    match.state->effects.effects.push_back(nullptr);
    EXPECT_THROW(match.world().Validate(), InvalidDataException);

    TestMatch other;
    other.state->modifierRecords.push_back(nullptr);
    EXPECT_THROW(other.world().Validate(), InvalidDataException);
}

TEST(EffectList, CopiesWithoutTheWalksGapsAndOutlivesAListWrittenOverIt) {
    TestMatch match;
    World& world = match.world();
    // Only the lists own them, so that the sanitizers see what a list lets go too early.
    const auto add = [&] {
        auto effect = Make<DummyEffect>();
        world.AddEffect(effect, {});
        return static_cast<IEffectState*>(effect.get());
    };
    IEffectState* first = add();
    IEffectState* second = add();
    IEffectState* third = add();
    std::optional<EffectsCollection> copy;
    bool secondLeft = false;
    Scripted scripted;
    scripted.work = [&](World& world, IEffectState& effect) {
        if (&effect == first) {
            world.RemoveEffect(*first);
            copy = world.state().effects;
            copy->RemoveEffect(*third);
            // The copy shares its effects with the list: the list still finds them.
            world.RemoveEffect(*second);
            secondLeft = std::ranges::find(world.activeEffects(), second, &Ptr<IEffectState>::get) ==
                         world.activeEffects().end();
            world.state().effects = EffectsCollection();
        }
    };
    Simulator_Effects system([&](const IEffectState&) -> auto& { return scripted; },
                             WorldSimulationMode::Realtime);
    system.Simulate(world, 0.025f);

    EXPECT_THAT(scripted.updated, ElementsAre(first, third)) << "the second was removed, the third outlived";
    EXPECT_TRUE(secondLeft);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->effects.size(), 1u) << "neither the gap nor the removal from the copy stays in it";
    EXPECT_EQ(copy->effects[0].get(), second);
}

}  // namespace
}  // namespace Tav::Kel
