/*
 * Plays complete bot matches with uneven frames and checks what must hold at their end: one result
 * for each participant, and the same final state for the same seed. Two tests also replace the
 * running state by its decoded copy, after every frame or every few seconds, so that anything an
 * encoding loses would change the rest of the match. A last test covers how the offline
 * synchronizer fills in the start times.
 */
#include <gmock/gmock.h>

#include "foundation/portable_core/time_context.h"
#include "runtime/reactive/reactive_property.h"
#include "simulation/sync/offline_results.h"
#include "simulation/sync/sync_protocol_serializer.h"
#include "simulation/world/clock.h"
#include "support/simulation/bot_match.h"

namespace Tav::Kel {
namespace {

// Ten minutes of match time; a match still undecided by then fails instead of looping on.
constexpr int32_t LongestMatchMS = 10 * 60'000;

/// Frames of uneven length, as a device gives them, the paused and the hitching ones included.
int32_t FrameLength(int frame) {
    constexpr int32_t lengths[] = {16, 17, 8, 33, 0, 25, 70};
    // The lengths repeat after 7 frames, or 169 ms. The zero among them is a paused frame, which
    // leaves the clock where it is.
    return lengths[frame % std::size(lengths)];
}

// Frames are counted from 0 on each call, so two matches played from their start get the same
// frame lengths and can be compared. A failed assertion returns from this function only, and the
// calling test goes on.
void PlayToTheEnd(TestMatch& match, const std::function<void()>& afterFrame = [] {}) {
    for (int frame = 0; std::ranges::count(match.standings->standingIndices, RaceStandings::undecided) > 0;
         ++frame) {
        ASSERT_LT(match.clockMS - match.setup.startTimeMS, LongestMatchMS);
        match.RunFrame(FrameLength(frame));
        afterFrame();
    }
}

class BotMatch : public testing::TestWithParam<int> {};

TEST_P(BotMatch, EndsWithOneResultForEachParticipant) {
    const auto match = MakeBotMatch(GetParam());
    const Ptr<const World> world = match->simulation.worldFactory(match->state, match->standings);
    // The world object stays the same during the whole match, so its observers hear of a change
    // only through the forced notifications below.
    const ReactiveProperty<Ptr<const World>> worlds(world);
    const auto provider =
        Make<FakeGameResultForPlayerProvider>(worlds, Make<PLXNTimeContext>([] { return 0; }));
    std::vector<Ptr<GameResultForPlayer>> results;
    provider->Add(
        provider->gameplayResults().Subscribe([&](const auto& result) { results.push_back(result); }));

    PlayToTheEnd(*match, [&] { worlds.SetValueAndForceNotify(world); });
    // One more notification after the end must not produce a second set of results.
    worlds.SetValueAndForceNotify(world);

    ASSERT_EQ(results.size(), 6u);
    std::ranges::sort(results, {}, &GameResultForPlayer::playerWorldIndex);
    const bool firstTeamWon = results[0]->place == RaceStandings::won;
    int damage = 0;
    for (int index = 0; index < 6; ++index) {
        const GameResultForPlayer& result = *results[index];
        // Units 0 to 2 form one team and 3 to 5 the other. If the first team lost, index 4
        // compares false with false and counts as a winner.
        const bool won = (index < 3) == firstTeamWon;
        EXPECT_EQ(result.playerWorldIndex, index);
        EXPECT_EQ(result.place, won ? 1 : 3);
        EXPECT_EQ(result.mmrDelta, won ? -31 : 31);
        EXPECT_FALSE(result.rewardsRecieved.IsNull());
        EXPECT_EQ(result.statistics, match->unit(index).statistics);
        damage += result.statistics->totalDamageDealt;
    }
    EXPECT_GT(damage, 300);
}

// The end of the range is exclusive, so the seeds are 0 to 23.
INSTANTIATE_TEST_SUITE_P(Seeds, BotMatch, testing::Range(0, 24));

// A change of these numbers is a change of the rules: every seed then plays out differently.
TEST(WholeMatch, PlaysOutTheSameEverywhere) {
    for (const auto& [seed, hash] : {std::pair{1, 0x4CFCFA9Bu}, {2, 0x2E46539Fu}}) {
        const auto match = MakeBotMatch(seed);
        PlayToTheEnd(*match);
        EXPECT_EQ(StateHash(*match->state), hash) << "seed " << seed;
    }
}

TEST(WholeMatch, ContinuesExactlyFromTheBinaryForm) {
    const auto original = MakeBotMatch(3);
    PlayToTheEnd(*original);

    // This one is replaced by its own message after every frame.
    const auto relayed = MakeBotMatch(3);
    const auto binary = SyncProtocolSerializerFactory::CreateDefault(relayed->setup.reference);
    PlayToTheEnd(*relayed, [&] {
        // Decoding builds a new state, and the match has to go on from that one, so a field
        // missing from the message would be missing in the next frame too.
        relayed->ContinueFrom(binary->Deserialize<WorldState>(binary->Serialize(relayed->state)));
    });

    EXPECT_EQ(StateHash(*relayed->state), StateHash(*original->state));
    // Comparing the encoded bytes checks the states beyond their hashes. Each side uses a
    // serializer made from its own match's reference.
    EXPECT_EQ(
        binary->Serialize(relayed->state),
        SyncProtocolSerializerFactory::CreateDefault(original->setup.reference)->Serialize(original->state));
}

TEST(WholeMatch, SurvivesEachEncodingMidway) {
    const auto match = MakeBotMatch(4);
    const Ptr<IReference>& reference = match->setup.reference;
    const auto binary = SyncProtocolSerializerFactory::CreateDefault(reference);
    const Ptr<ISyncProtocolSerializer> encodings[] = {binary, Make<ZippedSyncProtocolSerializer>(binary),
                                                      Make<SyncProtocolSerializer_JSON>(reference),
                                                      Make<SyncProtocolSerializer_ZippedJSON>(reference)};
    // The extra tank and the effect put more into the state than the players alone would.
    match->SpawnTank(1, {20, 0, 20});
    match->Give(0, "charged");

    for (const auto& encoding : encodings) {
        match->Run(4000);
        const Bytes message = encoding->Serialize(match->state);
        const Ptr<WorldState> copy = encoding->Deserialize<WorldState>(message);
        // Encoding the copy again must give the same bytes, so a second trip loses nothing more
        // than the first did.
        EXPECT_EQ(encoding->Serialize(copy), message);
        // Whatever digits JSON drops, the exact form has the same shape.
        EXPECT_EQ(binary->Serialize(copy).size(), binary->Serialize(match->state).size());
        EXPECT_NEAR(copy->players[2]->position.x, match->unit(2).position.x, 1e-4);
        EXPECT_EQ(copy->players[2]->vehicleRef, match->unit(2).vehicleRef);
        EXPECT_THAT(copy->players[0]->effects, testing::IsEmpty());
        // The next encoding starts from this copy, so the match carries the losses of each
        // encoding on to its end.
        match->ContinueFrom(copy);
    }
    PlayToTheEnd(*match);
}

TEST(WorldStateSyncronizer, StartsTheRaceAtCreation) {
    struct Clock : IClock {
        int32_t currentTimeMS() const override { return 777; }
    };
    WorldState state;
    state.timestampCreatedMS = 500;
    state.raceStartTimeMS = 2500;
    WorldStateSyncronizer_Offline(Make<Clock>()).FillState(state);
    // The start planned for 2500 is replaced by the creation time, while the sync time comes from
    // the clock.
    EXPECT_EQ(state.raceStartTimeMS, 500);
    EXPECT_EQ(state.timestampSyncMS, 777);
}

}  // namespace
}  // namespace Tav::Kel
