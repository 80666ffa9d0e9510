/*
 * Covers how supplies and stars enter the world, who may collect them and when they vanish.
 * Supplies come from a timer, from a direct spawn or from a unit that loses a life; stars are
 * placed by a helper and appear at a set time or at a boss health threshold. Positions and times
 * sit right at the limits, so a small change of a radius or a delay shows up.
 */
#include <gmock/gmock.h>

#include "simulation/world/pickup_systems.h"
#include "support/simulation/test_match.h"
#include "support/simulation/vector_matchers.h"

namespace Tav::Kel {
namespace {

TEST(SupplyTimer, FillsEachFreePointOfTheSupplysGroup) {
    MatchSetup setup(
        1, R"(<records refClass="SupplyPointRef"><record id="other" groupTag="x" weight="9"/></records>)");
    setup.WithSupplies().parameters.supplies = {setup.Get<SupplyRef>("supply_haste")};
    setup.parameters.supplyDropPoints.push_back({setup.Get<SupplyPointRef>("other"), {}});
    TestMatch match(setup);
    const auto& drops = match.world().supplyDrops();
    match.RunFrame();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0]->instanceId, 1001);
    EXPECT_EQ(drops[0]->dropDelay, 3000);
    EXPECT_EQ(match.state->nextDropTime, match.clockMS + 1700) << "the timer ignores the minimum fall time";

    match.Run(10'000);
    // Ten seconds would leave time for more drops, but both points of the group are taken after
    // the second, one at z = 8 and one at z = -8.
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[1]->creationTime, drops[0]->creationTime + 1700);
    EXPECT_EQ(drops[0]->targetPos.z, -drops[1]->targetPos.z);
    EXPECT_EQ(std::abs(drops[0]->targetPos.z), 8);
}

TEST(Supplies, GoToEveryParticipantInReachOnceTheyHaveLanded) {
    TestMatch match(MatchSetup(2));
    match.unit(0).position = {2, 0, 0};
    // Reach is 2 with the limit included: unit 0 at exactly 2 gets the supply, and this one at 2.1
    // does not. The tank stands on the spot but is no participant.
    match.unit(1).position = {0, 0, 2.1f};
    match.unit(2).position = {-1, 0, 0};
    const Player& spawned = match.SpawnTank(1, {});
    match.world().SpawnSupplyDrop({.supplyRef = match.Get<SupplyRef>("supply_haste")}, SupplySource::Manual);
    // The supply is still falling or has only just landed here; the next two steps bring the
    // pickup.
    match.Run(2000);
    EXPECT_EQ(match.world().supplyDrops().size(), 1u);

    match.Run(50);
    EXPECT_TRUE(match.world().supplyDrops().empty());
    EXPECT_EQ(match.Events<PlayerPickedUpSupplyEvent>().size(), 2u);
    EXPECT_EQ(match.unit(0).desiredSpeed, 7);
    EXPECT_EQ(match.unit(2).desiredSpeed, 7);
    EXPECT_EQ(match.unit(1).pickedUpSupplyCount + spawned.state().pickedUpSupplyCount, 0);
}

TEST(Supplies, WithoutAKnownPayloadCannotBePickedUp) {
    TestMatch match;
    const SupplyRef empty;
    EXPECT_THAT([&] { match.player(0).PickupSupplyDrop(&empty); },
                testing::ThrowsMessage<ArgumentException>(
                    testing::StrEq("Couldn't resolve supply drop of type 'SupplyRef'")));
}

TEST(Supplies, AreDroppedOnceForALostLifeAndScatteredOnDestruction) {
    MatchSetup setup;
    // Without drop points the timer adds nothing, so each drop counted below comes from the unit.
    setup.WithSupplies().parameters.supplyDropPoints.clear();
    TestMatch match(setup);
    const auto& drops = match.world().supplyDrops();
    PlayerState& unit = match.unit(1);
    unit.health = 0;
    match.Run(2500);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0]->supplyRef, match.Get<SupplyRef>("supply_repair"));
    EXPECT_EQ(drops[0]->source, SupplySource::PlayerRespawn);
    EXPECT_EQ(drops[0]->targetPos, UVector3(10, 0, 0));

    for (int i = 0; i < 4; ++i) match.player(1).PickupSupplyDrop(match.Get<SupplyRef>("supply_power"));
    unit.position = {28.5f, 0, 0};
    unit.health = 0;
    match.Run(100);
    // The repair supply from the first loss is still there, and the four collected ones join it.
    // No second repair supply is added for the second loss.
    ASSERT_EQ(drops.size(), 5u);
    EXPECT_TRUE(unit.statistics->pickedUpSupplyList.empty());
    // The four are scattered about 4 units away on different sides, each with some spread. The one
    // towards +x would land near 32.5 and is held back at 29.
    EXPECT_TRUE(IsNear(drops[1]->targetPos, {28.5f, 0, 4}, 2));
    EXPECT_TRUE(IsNear(drops[2]->targetPos, {29, 0, 0})) << "one unit short of the wall";
    EXPECT_TRUE(IsNear(drops[4]->targetPos, {24.5f, 0, 0}, 2));
}

Ptr<SupplyStar> AddStar(TestMatch& match, UVector3 position, int32_t creationTimeMS, int bossPercent = 0) {
    auto star = Make<SupplyStar>();
    star->starRef = match.Get<MissionStarRef>("stars");
    star->targetPos = position;
    star->creationTimeMs = creationTimeMS;
    star->creationBossHpPer = bossPercent;
    star->lifeTimeMs = 1000;
    match.world().InitializeSupplyStars(star);
    return star;
}

TEST(Stars, AreCollectedByTheUserAloneOrExpire) {
    TestMatch match;
    const auto underUser = AddStar(match, match.unit(0).position, match.clockMS + 100);
    const auto underBot = AddStar(match, match.unit(1).position, match.clockMS + 100);
    // With neither a creation time nor a boss threshold, a star stays in the list without ever
    // appearing.
    const auto never = AddStar(match, match.unit(0).position, 0);
    match.Run(75);
    EXPECT_FALSE(underUser->appeared);
    match.Run(225);
    EXPECT_EQ(match.unit(0).stars, 1);
    EXPECT_EQ(match.world().supplyStars().size(), 3u) << "a collected star stays for 200 ms";
    // Now 1100 ms have passed. The bot's star appeared at 100 and lives for 1000, so it lasts
    // through this step and goes in the next.
    match.Run(800);
    EXPECT_THAT(match.world().supplyStars(), testing::ElementsAre(underBot, never));
    match.RunFrame();
    EXPECT_THAT(match.world().supplyStars(), testing::ElementsAre(never));
    EXPECT_EQ(match.unit(0).stars + match.unit(1).stars, 1);
}

TEST(Stars, AppearWhenTheRunningBossesAreDownToTheirThreshold) {
    TestMatch match;
    const auto star = AddStar(match, {}, 0, 50);
    match.RunFrame();
    EXPECT_FALSE(star->appeared) << "there is no boss yet";

    PlayerState& first = match.SpawnTank(1, {}).state();
    PlayerState& second = match.SpawnTank(1, {}).state();
    first.tag = "boss";
    second.tag = "miniboss_2";
    first.health = 0;
    // Averaged with the destroyed boss, 0 and 51 would give about 25 and pass the threshold of 50.
    // Counting only the running one gives 51, which does not.
    second.health = 51;
    match.RunFrame();
    EXPECT_FALSE(star->appeared) << "a destroyed boss no longer counts";
    second.health = 50;
    match.RunFrame();
    // Reaching the threshold exactly is enough, and the star takes the current time as its
    // creation time.
    EXPECT_EQ(star->creationTimeMs, match.clockMS);
}

}  // namespace
}  // namespace Tav::Kel
