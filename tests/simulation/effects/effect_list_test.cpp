// The order of the effect list through removals in the middle of the walk, and entries written around it.
#include <gmock/gmock.h>

#include "simulation/effects/effect_system.h"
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

}  // namespace
}  // namespace Tav::Kel
