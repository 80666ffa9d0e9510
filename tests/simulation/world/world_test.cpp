/*
 * Checks how a match is laid out from its parameters, how the world finds, hides and orders its
 * units, and what a player's cards accept and use up. Each test builds its own TestMatch, so
 * nothing passes from one test to the next. Changes to a MatchSetup come before the match is
 * constructed from it; later changes go straight into the state behind the Player and World
 * facades. Frames are run only where a test needs time to pass or a step to be taken, and the
 * outcome is read back from the state, the facades or the thrown message.
 */
#include <gmock/gmock.h>

#include "simulation/sync/sync_protocol_serializer.h"
#include "support/simulation/test_match.h"
#include "support/simulation/vector_matchers.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;
using Refusal = EnqueueCastCommandErrorCode;

// Keeps the order of the walk, so comparing with ElementsAre checks the order of the units as well
// as which are there.
std::vector<int> IdsOf(UnitRange<Player> units) {
    std::vector<int> ids;
    for (const Player& unit : units) ids.push_back(unit.index());
    return ids;
}

TEST(InitialWorld, HandsOutEachTeamsSpawnPointsInRotation) {
    TestMatch match(MatchSetup(4));
    EXPECT_EQ(match.unit(1).position, UVector3(-10, 0, -6));
    // The fourth unit of team 0 stands where its first does: the rotation starts over instead of
    // running out of points.
    EXPECT_EQ(match.unit(3).position, match.unit(0).position);
    EXPECT_EQ(match.unit(4).position, UVector3(10, 0, 0));
    EXPECT_EQ(match.unit(4).teamIndex, 1);
    EXPECT_EQ(&match.state->self(), &match.unit(0));

    MatchSetup threeTeams(3);
    // Teams of two leave some players in a team with index 2, which has no spawn points, so
    // constructing the match throws.
    threeTeams.parameters.teamSize = 2;
    EXPECT_THAT([&] { TestMatch{threeTeams}; },
                ThrowsMessage<ArgumentException>(StrEq("No spawn points for teamIndex 2")));
}

TEST(InitialWorld, OffersTheReviveToTheUserAlone) {
    MatchSetup setup;
    setup.parameters.reviveAllowed = true;
    TestMatch match(setup);
    EXPECT_TRUE(match.unit(0).hasRevive);
    EXPECT_FALSE(match.unit(1).hasRevive);

    // Nobody offers the bots a revive, so an open offer of theirs would hold the match open for ever.
    match.unit(0).timestampDeadMS = 1;
    match.unit(0).hasRevive = false;
    EXPECT_TRUE(WorldSimulation::UpdateRaceStandings(*match.state, *match.standings))
        << "the user who declined the revive has lost";
}

TEST(InitialWorld, CarriesOverTheMissionAndThePreviousBattle) {
    MatchSetup setup;
    setup.parameters.missionRef = setup.Get<MissionRef>("mission");
    setup.parameters.reviveAllowed = true;
    SimulationPlayerParameters& user = setup.parameters.players[0];
    user.playerLvlRef = setup.Get<PlayerLvlRef>("level_5");
    user.damageBonuses = {50};
    user.previousBattle = user.previousReviveUsed = true;
    user.previousHealth = 30;
    user.previousPerks = {setup.Get<SupplyRef>("supply_haste")};
    // This player's previousHealth is left as the setup made it, in contrast to the user's 30, and
    // the unit starts with 100.
    setup.parameters.players[1].previousBattle = true;

    TestMatch match(setup);
    const PlayerState& unit = match.unit(0);
    EXPECT_EQ(match.state->pveStatsCoeff, 2);
    EXPECT_EQ(unit.stars, 1);
    EXPECT_THAT(unit.damageBonuses, ElementsAre(150, 50));
    EXPECT_EQ(unit.health, 30);
    EXPECT_EQ(unit.maxHealth, 200);
    // The match allows a revive, but the one used in the previous battle counts against it.
    EXPECT_FALSE(unit.hasRevive);
    EXPECT_TRUE(unit.statistics->reviveUsed);
    EXPECT_EQ(unit.statistics->pickedUpSupplyList, user.previousPerks);
    EXPECT_EQ(match.unit(1).health, 100);
}

TEST(World, SeesTheUnitsOfAnotherFacadeAndHidesThoseStillAppearing) {
    TestMatch match;
    // A second facade over the same state; the unit spawned through the match's own world must
    // show up in it.
    const Ptr<World> reader = match.simulation.worldFactory(match.state, match.standings);
    PlayerState& spawned = match.SpawnTank(1, {}).state();
    spawned.tag = "boss";
    spawned.spawn = Make<SpawnComponent>();
    spawned.spawn->timestampMS = match.clockMS + 25;
    const Player* facade = reader->TryFindUnitWithTag("boss");
    // Compares addresses: both lookups must hand out the same facade for unit 2, not two equal
    // ones.
    EXPECT_EQ(facade, &reader->GetUnit(2));
    EXPECT_THAT(IdsOf(reader->GetUnits(true)), ElementsAre(0, 1, 2));

    match.RunFrame();
    EXPECT_THAT(IdsOf(reader->units()), ElementsAre(0, 1));
    match.Run(50);
    EXPECT_THAT(IdsOf(reader->units()), ElementsAre(0, 1, 2));
    EXPECT_EQ(match.Events<UnitSpawnedEvent>().at(0)->unitId, 2);

    // Spawning in the middle of a walk breaks neither the walk nor the facades handed out before.
    for (const Player& unit : match.world().units()) {
        // The walk reaches units added during it. It begins with 3 units, and each of units 0 to
        // 39 adds one, so it ends with 3 + 40 = 43; a walk over the first three alone would leave
        // 6. The bound on the index is what makes the loop end.
        if (unit.index() < 40) match.SpawnTank(1, {});
    }
    EXPECT_EQ(facade, &reader->GetUnit(2));
    EXPECT_EQ(IdsOf(reader->units()).size(), 43u);
}

using Tag = std::optional<std::string>;

/// Adds unit 2, and tags units from 0 on in this order. A unit left over keeps no tag.
void TagUnits(TestMatch& match, const std::vector<Tag>& tags) {
    match.SpawnTank(1, {});
    // Takes three tags at most in a fresh match, which has units 0 and 1 and the one just spawned.
    for (size_t id = 0; id < tags.size(); ++id) match.unit(static_cast<int>(id)).tag = tags[id];
}

// Turns a miss into noUnitId, so that hits and misses are compared as plain ids.
int FoundBy(const World& world, const Tag& tag) {
    const Player* unit = world.TryFindUnitWithTag(tag);
    return unit ? unit->index() : noUnitId;
}

// A wave's units carry the empty tag and the participants none, so a script asking for the one must not
// get the other.
TEST(World, FindsOnlyTheExactTagAndTellsAMissingOneFromTheEmptyOne) {
    const std::vector<std::vector<Tag>> orders = {
        {std::nullopt, "", "a"}, {"a", "", std::nullopt}, {"", "a"}};
    for (const std::vector<Tag>& tags : orders) {
        TestMatch match;
        TagUnits(match, tags);
        for (const Tag& wanted : std::vector<Tag>{std::nullopt, "", "a"}) {
            const auto at = std::ranges::find(tags, wanted);
            // A tag's position in the list is its unit's id. The third order names no missing tag,
            // so the search for nullopt runs off its end, and the answer is unit 2, which was left
            // untagged.
            const int expected = at != tags.end() ? static_cast<int>(at - tags.begin()) : 2;
            EXPECT_EQ(FoundBy(match.world(), wanted), expected) << wanted.value_or("(missing)");
        }
        EXPECT_EQ(FoundBy(match.world(), "A"), noUnitId);
    }
}

TEST(World, UnitTagsKeepMissingApartFromEmptyInEachEncoding) {
    TestMatch match;
    TagUnits(match, {std::nullopt, "", "a"});
    const Ptr<IReference>& reference = match.setup.reference;
    const Ptr<ISyncProtocolSerializer> encodings[] = {SyncProtocolSerializerFactory::CreateDefault(reference),
                                                      Make<SyncProtocolSerializer_JSON>(reference)};
    for (const Ptr<ISyncProtocolSerializer>& encoding : encodings) {
        const Ptr<WorldState> copy = encoding->Deserialize<WorldState>(encoding->Serialize(match.state));
        ASSERT_EQ(copy->players.size(), 2u);
        EXPECT_EQ(copy->players[0]->tag, std::nullopt);
        EXPECT_EQ(copy->players[1]->tag, "");
        // Unit 2 was spawned and is no participant, so it is looked up by id in `units` and not in
        // `players`.
        EXPECT_EQ(ValueAt(copy->units, 2)->tag, "a");
    }
}

TEST(World, GivesANewUnitThePlaceOfTheOneRemovedLast) {
    TestMatch match;
    for (int i = 0; i < 4; ++i) match.SpawnTank(1, {});
    match.world().DestroyUnit(4);
    match.world().DestroyUnit(2);
    match.world().DestroyUnit(3);
    for (int i = 0; i < 4; ++i) match.SpawnTank(1, {});
    // Ids are not reused, but places are, the one freed last first. The tanks 2, 3, 4, 5 lose 4, 2
    // and then 3; so 6 takes the place of 3, 7 that of 2 and 8 that of 4, while 9 finds none free
    // and goes to the end.
    EXPECT_THAT(IdsOf(match.world().units()), ElementsAre(0, 1, 7, 6, 8, 5, 9));
}

TEST(World, NamesWhatItCannotFind) {
    TestMatch match;
    World& world = match.world();
    EXPECT_THAT([&] { world.GetUnit(-1); }, ThrowsMessage<Exception>(StrEq("Couldn't find unit -1")));
    EXPECT_THAT([&] { world.GetPet(7); },
                ThrowsMessage<ArgumentException>(StrEq("Pet with id '7' not found")));
    EXPECT_THROW(world.GetPlayer(2), ArgumentOutOfRangeException);

    // What was given to unit 2 outlives the unit, and the next frame fails on looking it up.
    match.Give(match.SpawnTank(1, {}).index(), "haste");
    world.DestroyUnit(2);
    EXPECT_THAT([&] { match.RunFrame(); }, ThrowsMessage<Exception>(StrEq("Couldn't find unit 2")));
}

TEST(Deck, RefusesWhatItCannotCastAndThenChangesNothing) {
    TestMatch match;
    Player& player = match.player(0);
    player.state().energy = 1;
    EXPECT_EQ(player.CanCast(0), Refusal::None);
    EXPECT_EQ(player.CanCast(2), Refusal::OutOfRange);
    EXPECT_THAT([&] { player.CastAtPoint(1, {}, 0); },
                ThrowsMessage<Exception>(StrEq("Can't use action with reason 'NoEnergy'")));
    EXPECT_TRUE(player.state().commands.empty());
    EXPECT_EQ(player.state().energy, 1);

    player.state().timestampRespawnMS = 1;
    // Slot 1 also lacks the energy, as the cast above showed, so the respawn is reported ahead of
    // it.
    EXPECT_EQ(player.CanCast(1), Refusal::Respawning);
    player.state().timestampDeadMS = 1;
    EXPECT_EQ(player.CanCast(0), Refusal::None);
}

TEST(Deck, HoldsOnePickedUpCardThatAnyCastSpends) {
    TestMatch match;
    Player& player = match.player(0);
    player.AddCard(match.Get<CardRef>("card_mortar"), 1);
    player.PickupSupplyDrop(match.Get<SupplyRef>("supply_ultimate"));
    // Two cards of the player's own and one picked up: the ultimate has replaced the mortar
    // instead of joining it.
    ASSERT_EQ(player.actions().size(), 3u);
    EXPECT_EQ(player.actions()[2].cardRef, match.Get<CardRef>("card_ultimate"));
    EXPECT_TRUE(player.statistics()->pickedUpSupplyList.empty());

    // Slot 0 is cast, yet the card in slot 2 goes with it.
    player.CastAtPoint(0, {}, match.clockMS);
    match.player(1).CastAtPoint(0, {}, match.clockMS);
    EXPECT_EQ(player.actions().size(), 2u);
    EXPECT_EQ(player.statistics()->actions, player.actions());
    EXPECT_EQ(player.state().energy, 5);
    // Both players have cast, but only one pulse is recorded.
    EXPECT_THAT(match.pulses, ElementsAre(HapticPulse::Selection));
}

TEST(Deck, AutomaticCastsGoThroughTheRecoilSeries) {
    MatchSetup setup;
    setup.parameters.players[0].playerLvlRef = setup.Get<PlayerLvlRef>("level_5");
    TestMatch match(setup);
    Player& player = match.player(0);
    player.CastAuto(0, match.clockMS);
    EXPECT_EQ(player.state().cardCastCount, 0) << "there is no target before the first step";

    match.RunFrame();
    player.state().cardCastCount = 300;  // Far enough for the seed to wrap.
    // Casts at the given time and returns the angle of the shot about the up axis, with 0 pointing
    // along `right`. Each call adds to the series, so the calls below depend on their order and
    // times.
    const auto recoilAt = [&](int32_t timeMS) {
        player.CastAuto(0, timeMS);
        const UVector3 aim = Cast<LaunchProjectileCommand>(player.state().commands.back())->worldPoint;
        return UVector3::SignedAngle(UVector3::right, aim - player.state().position, UVector3::up);
    };
    EXPECT_NEAR(recoilAt(20'000), 0, 0.05);
    EXPECT_NEAR(recoilAt(21'000), 3, 0.05);
    EXPECT_NEAR(recoilAt(21'100), -4, 2);
    // The series lasts across a gap of 1000 ms (20,000 to 21,000) but starts over after 1001 ms
    // (21,100 to 22,101), so the angle is back at 0.
    EXPECT_NEAR(recoilAt(22'101), 0, 0.05);
}

TEST(Deck, AUnitBelowItsLowestUpgradeCanNeitherAimNorHeal) {
    TestMatch match;
    // Without a first step there is no target, and CastAuto would return before it needs the
    // upgrade.
    match.RunFrame();
    match.unit(0).level = 0;
    const auto missingUpgrade = HasSubstr("Couldn't find level 0 upgrade for");
    EXPECT_THAT([&] { match.player(0).CastAuto(0, match.clockMS); },
                ThrowsMessage<Exception>(missingUpgrade));
    // The failed cast has not counted towards the recoil series.
    EXPECT_EQ(match.unit(0).autoCastSeriesLength, 0);

    // Lowered first, so that the repair has something to restore.
    match.unit(0).health = 50;
    EXPECT_THAT(
        [&] {
            match.Give(0, "repair");
            match.RunFrame();
        },
        ThrowsMessage<Exception>(missingUpgrade));
}

}  // namespace
}  // namespace Tav::Kel
