/*
 * Bot parameters are made from a small set of records added to the test match's content. The tests
 * check which presets qualify for a rating, how level and rating follow the human's, and what a
 * bot in a trial carries. Setup is the first member because the factory and the record pointers
 * are initialised from it.
 */
#include "simulation/ai/ai_parameters_factory.h"

#include <gmock/gmock.h>

#include "content/combat/participants.h"
#include "support/simulation/test_match.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;

class BotFactory : public testing::Test {
protected:
    // The rating ranges of rookie and ace meet at 100, and retired is disabled although 100 lies
    // in its range. Levels 2 and 4 are added while 3 is left out, which a later test needs.
    const MatchSetup setup{1, R"(
        <records refClass="AIBotPresetRef">
          <record id="rookie" presetName="Rookie" isEnabled="true" minRating="0" maxRating="100"/>
          <record id="ace" isEnabled="true" minRating="100" maxRating="100"/>
          <record id="retired" isEnabled="false" maxRating="999"/>
        </records>
        <records refClass="PlayerLvlRef"><record id="level_2" level="2"/><record id="level_4" level="4"/></records>
        <records refClass="TanksConfigRef"><record id="config" defaultSecondaryAttackRef="card_mortar"/></records>
        <records refClass="VehicleRef"><record id="tank" mainAttackRef="card_ultimate" perkRef="haste"/></records>)"};
    AISimulationPlayerParametersFactory factory{setup.reference};
    const TrackRef& track = *setup.parameters.trackRef;
    const AIBotPresetRef* rookie = setup.Get<AIBotPresetRef>("rookie");
    const AIBotPresetRef* ace = setup.Get<AIBotPresetRef>("ace");

    std::vector<SimulationPlayerParameters> Human(const char* level) const {
        return {{.MMR = 500, .playerLvlRef = setup.Get<PlayerLvlRef>(level)}};
    }
};

TEST_F(BotFactory, DealsThePresetsThatQualify) {
    // Both ends of a range count, so two presets qualify at 100. Each is dealt once before the
    // first comes round again, whichever it is.
    EXPECT_THAT(factory.GetValidBotsByRating(100, 3),
                testing::AnyOf(ElementsAre(rookie, ace, rookie), ElementsAre(ace, rookie, ace)));
    EXPECT_THAT(factory.GetValidBotsByRating(99, 2), ElementsAre(rookie, rookie));
    EXPECT_THAT(factory.GetValidBotsForArena(2), testing::UnorderedElementsAre(rookie, ace));
    // With no bots wanted, an empty choice is no error; it becomes one as soon as a single bot is
    // asked for.
    EXPECT_THAT(factory.GetValidBotsByRating(101, 0), ElementsAre());
    EXPECT_THROW(factory.GetValidBotsByRating(101, 1), ArgumentOutOfRangeException);
}

TEST_F(BotFactory, MatchesThePlayersLevelAndRating) {
    std::set<int> levels;
    // The draws must be many enough for both levels to turn up, the human's 5 and the 4 below it.
    for (int draw = 0; draw < 200; ++draw) {
        const SimulationPlayerParameters bot =
            factory.CreateSimPlayerParamsForAI(track, *rookie, Human("level_5"), false);
        levels.insert(bot.playerLvlRef->level);
        EXPECT_NEAR(bot.MMR, 500, 100);
        EXPECT_THAT(bot.effects, ElementsAre());
    }
    EXPECT_THAT(levels, ElementsAre(4, 5));
    // Without a human there is no level or rating to follow.
    EXPECT_THROW(factory.CreateSimPlayerParamsForAI(track, *rookie, {}, false), Exception);
}

TEST_F(BotFactory, EquipsATrialBotAtTheMissionsLevel) {
    const auto create = [&](int strong, int gap) {
        MissionRef mission;
        mission.aiLevelStrong = strong;
        mission.aiLevelGap = gap;
        return factory.CreateSimPlayerParamsForAIInTrials(track, *rookie, Human("level_2"), true, mission);
    };
    // With a strong level of 0 the human's level 2 plus the gap decides: 2 - 3 is raised to 1, and
    // 2 + 2 gives 4.
    EXPECT_EQ(create(0, -3).playerLvlRef->level, 1);
    EXPECT_EQ(create(0, 2).playerLvlRef->level, 4);
    EXPECT_THROW(create(3, 0), InvalidOperationException) << "a gap in the level table";

    // A strong level of 9 ends at the upgrade tank_5. The vehicle's main attack comes before the
    // default secondary one, both at level 1.
    const SimulationPlayerParameters bot = create(9, -3);
    EXPECT_EQ(bot.nickName, "Rookie");
    EXPECT_EQ(bot.vehicleUpgradeRef, setup.Get<VehicleUpgradeRef>("tank_5"));
    EXPECT_THAT(bot.actions, ElementsAre(Card{setup.Get<CardRef>("card_ultimate"), 1},
                                         Card{setup.Get<CardRef>("card_mortar"), 1}));
    // The vehicle's perk becomes an effect here, whereas the bots made with false above have none.
    EXPECT_THAT(bot.effects, ElementsAre(setup.Get<EffectRef>("haste")));
}

}  // namespace
}  // namespace Tav::Kel
