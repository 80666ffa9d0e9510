/*
 * Turns a finished match into a rating change, rewards and a record in the saved game, and uses
 * the rating to choose tracks, search ranges and room sizes. A match first goes through
 * CalculateGameResultForPlayer, which works out the rating delta before the rewards because the
 * arena reward depends on the rating after it. ApplyEndGameResults then writes the outcome. The
 * calculation reads the rating, the mission status and the daily counter that applying changes, so
 * the order cannot be swapped. SaveMatchResult can complete the record afterwards.
 */
#include "rules/rules/matchmaking_rules.h"

#include <algorithm>

#include "content/combat/missions.h"
#include "content/meta/matchmaking.h"
#include "content/meta/progression.h"
#include "foundation/portable_core/oriel.h"
#include "rules/rules/play_rules.h"
#include "rules/rules/time_operations.h"
#include "runtime/base/saturating.h"

namespace Tav::Kel {

namespace {

/// From this rating on, a room holds three players rather than two.
constexpr int64_t ThreePlayerRoomRating = 500;

// Places outside 1 to 3 yield 0, so such a finish has neither base points nor a bonus.
int ForPlace(int place, int first, int second, int third) {
    return place == 1 ? first : place == 2 ? second : place == 3 ? third : 0;
}

/// The rating points that the strength of the opponents is worth. None when there are no opponents.
int OpponentAdjustment(int64_t playerMMR, const std::vector<int64_t>& allMMRs, float divisor) {
    // The player's own rating must be in the list, since it is subtracted from the sum and the
    // average leaves one entry out. With ratings 1000 and 1200, own rating 1000 and a divisor of
    // 10, the others average 1200 and the result is 20. The early return avoids dividing by zero.
    if (allMMRs.size() < 2 || divisor == 0) return 0;
    const auto own = static_cast<float>(playerMMR);
    float sum = 0;
    for (const int64_t rating : allMMRs) sum += static_cast<float>(rating);
    const float othersAverage = (sum - own) / static_cast<float>(allMMRs.size() - 1);
    return ToInt((othersAverage - own) / divisor);
}

}  // namespace

std::string CheatContext::ToString() const {
    return Format("TrackRefId: {0}\ncrashMeOnStart: {1}\n", TrackRefId, crashMeOnStart);
}

// Keeps a pointer to the first rewards record, so the reference data must be loaded before this is
// built and must outlive it.
PlayerMatchmakingRules::PlayerMatchmakingRules(PlayRules& playRules)
    : playRules_(playRules),
      matchmakingRewardsRef_(playRules.orielReferences.GetAll<MatchmakingRewardsRef>().First()) {}

// Hands out mutable saved state from a const method, so the getters and setters work directly on
// the saved game and no second copy of the score can go stale.
PlayersLeaderboardState& PlayerMatchmakingRules::Leaderboard() const {
    return *playRules_.gameState.playersLeaderboard;
}

void PlayerMatchmakingRules::SetScore(int64_t score) {
    if (score < 0) throw RuntimeException("Mathcmaking score must be non-negative");
    // The best score follows the score upwards and stays when it drops: going from 800 to 600
    // leaves it at 800.
    Leaderboard().bestScoreEver = std::max(Leaderboard().bestScoreEver, score);
    Leaderboard().score = score;
}

GameResultForPlayer PlayerMatchmakingRules::CalculateGameResultForPlayer(
    const MissionRef* missionRef, const TrackRef*, std::string raceID, int playerWorldIndex, int playerPlace,
    int stars, const std::vector<int64_t>& allMMRs, Ptr<GameStatisticsForPlayer> playerGameStats) const {
    // The delta is worked out for a mission too, although applying uses it only for a match
    // without one. It is a difference, so the rating must not change between calculating and
    // applying, or the floor at 0 no longer holds.
    const int64_t delta = CalculateMMRDelta(playerPlace, GetScore(), allMMRs);
    Amounts rewards;
    if (missionRef) {
        CalculateMissionRewards(missionRef, rewards, playerPlace);
    } else {
        // The arena is looked up by the rating after this match, so a win that lifts the player
        // into a higher arena pays that arena's reward.
        CalculateLimitedGameRewards(rewards, playerPlace,
                                    std::max<int64_t>(0, SaturatingAdd(GetScore(), delta)));
    }
    return {
        .raceId = std::move(raceID),
        .creationTime = playRules_.timeContext->utcTime(),
        .playerWorldIndex = playerWorldIndex,
        .place = playerPlace,
        .mmrDelta = static_cast<int>(delta),
        .stars = stars,
        .rewardsRecieved = std::move(rewards),
        .offersRecieved = Amounts(),
        .missionRef = missionRef,
        .statistics = std::move(playerGameStats),
    };
}

void PlayerMatchmakingRules::ApplyEndGameResults(GameResultForPlayer& result) {
    AddMatchRecord(result.raceId, playRules_.gameState.version, result.creationTime);
    // The outcome has to be set before this point, because an abandoned match gets a record but no
    // rewards.
    if (result.outcome != RaceOutcome::Abandoned) playRules_.inventory.Give(result.rewardsRecieved);

    const bool won = result.place == 1;
    if (!result.missionRef) {
        // The delta is already limited to the rating held, so the sum stays at 0 or above and
        // SetScore accepts it, as long as the rating is the one the delta was calculated from.
        SetScore(SaturatingAdd(GetScore(), result.mmrDelta));
        if (won) SetTotalWinCount(SaturatingAdd(GetTotalWinCount(), 1));
    } else if (won) {
        // Marks the mission complete and uses up a double reward. CalculateMissionRewards reads
        // both, so the rewards must be settled by now.
        playRules_.missions.CompleteMission(result);
    } else {
        result.stars = 0;
    }

    CountTowardsDailyLimit(result.place);
    playRules_.LogEcoEvent(result.raceId, "game_reward", {}, result.rewardsRecieved);
    Leaderboard().matchNum = SaturatingAdd(GetTotalMatchCount(), 1);
}

// Counts each first or second place, in missions too, without looking at whether a limited reward
// was paid. A count from an earlier day is cleared first, so the first such place of today stores
// 1.
void PlayerMatchmakingRules::CountTowardsDailyLimit(int place) {
    MatchReward& counter = *playRules_.gameState.matchRewards;
    if (!TimeOperations::IsToday(counter.dayTime)) counter.receivedRewards = 0;
    if (place == 1 || place == 2) {
        counter.dayTime = playRules_.timeContext->utcTime();
        counter.receivedRewards = SaturatingAdd(counter.receivedRewards, 1);
    }
}

GameResultForPlayer PlayerMatchmakingRules::ProcessEndGame(const MissionRef* missionRef,
                                                           const TrackRef* trackRef, std::string raceID,
                                                           int playerWorldIndex, int playerPlace, int stars,
                                                           const std::vector<int64_t>& allMMRs,
                                                           Ptr<GameStatisticsForPlayer> playerGameStats) {
    GameResultForPlayer result =
        CalculateGameResultForPlayer(missionRef, trackRef, std::move(raceID), playerWorldIndex, playerPlace,
                                     stars, allMMRs, std::move(playerGameStats));
    // Works on the local result by reference, so the returned one already has its stars cleared
    // for a mission not won.
    ApplyEndGameResults(result);
    return result;
}

int64_t PlayerMatchmakingRules::CalculateMMRDelta(int finalPlayerPlace, int64_t playerMMR,
                                                  const std::vector<int64_t>& allMMRs) const {
    const MatchmakingRewardsRef& terms = *matchmakingRewardsRef_;
    const auto base = static_cast<float>(ForPlace(finalPlayerPlace, terms.base_rank_place_1,
                                                  terms.base_rank_place_2, terms.base_rank_place_3));
    const auto gap = static_cast<float>(terms.rating_gap);
    const auto adjustment = static_cast<float>(OpponentAdjustment(playerMMR, allMMRs, terms.coef_average));

    // The opponents can shift the base by at most the gap, and the rating bonus is added outside
    // that limit. With a base of 30, a gap of 10, an adjustment of 20 and a bonus of 5, the sum of
    // 50 is cut to 40 and the change is 45, which the multiplier turns into 90.
    const int64_t change = ToLong(UMathf::Clamp(base + adjustment, base - gap, base + gap)) +
                           RatingBonus(finalPlayerPlace, playerMMR);
    const int64_t delta = ToLong(static_cast<float>(change) * OFFLINE_BUILD_MMR_MULTIPLIER);
    // A loss stops at the rating held: at rating 50, a delta of -90 becomes -50. This comes after
    // the multiplier, because doubling a loss that was already limited would go below 0 again.
    return std::max(delta, SaturatingMul(playerMMR, -1));
}

// Picks the row with the highest rating not above the player's; of rows with equal ratings the
// first wins. With rows at 0, 500 and 1000, a rating of 700 uses the row at 500. A rating below
// every row gets no bonus.
int PlayerMatchmakingRules::RatingBonus(int place, int64_t rating) const {
    const MatchmakingRatingBonusRef* best = nullptr;
    for (const auto* row : playRules_.reference->GetAll<MatchmakingRatingBonusRef>()) {
        if (row->rating <= rating && (!best || row->rating > best->rating)) best = row;
    }
    return best ? ForPlace(place, best->place_1, best->place_2, best->place_3) : 0;
}

void PlayerMatchmakingRules::CalculateMissionRewards(const MissionRef* missionRef, Amounts& rewards,
                                                     int playerPlace) const {
    const MissionRef& mission = Require(missionRef);
    const Nullable<Amounts>* source = &mission.rewardsLose;
    if (playerPlace == 1) {
        // A repeated win has its own rewards only when some are set; otherwise it pays rewardsWin
        // again. IsComplete must still show the state before this match, or a first win would
        // count as a repeat.
        const bool isRepeat = playRules_.missions.IsComplete(missionRef) && !mission.rewardsWinSecond.empty();
        source = isRepeat ? &mission.rewardsWinSecond : &mission.rewardsWin;
    }
    if (source->IsNull()) return;

    // Asking does not use up the opportunity; CompleteMission does that after a win.
    const int factor = playRules_.missions.HasDoubleReward(mission.missionType) ? 2 : 1;
    for (const auto& [id, count] : *source) {
        int64_t& amount = rewards[id];
        // With 10 already held, a count of 50 and a factor of 2, the entry becomes 120.
        amount = SaturatingMul(SaturatingAdd(amount, count), factor);
    }
}

void PlayerMatchmakingRules::CalculateLimitedGameRewards(Amounts& rewards, int playerPlace,
                                                         int64_t playerNewMmr) const {
    // Once the limit is reached, the rewards stay as they were passed in. The limit comes from the
    // player's current arena, while the amounts come from the arena of the new rating.
    if (!CanWeReceiveLimitedRewardsToday()) return;
    const ArenaRef* arena = GetHigherArenaRefInMatch(playerNewMmr);
    if (playerPlace == 1) AddAmount(rewards, arena->rewardId, arena->rewardFirst);
    if (playerPlace == 2) AddAmount(rewards, arena->rewardId, arena->rewardSecond);
}

const ArenaRef* PlayerMatchmakingRules::GetHigherArenaRefInMatch(int64_t playerNewMmr) const {
    return playRules_.arena.GetPlayerArenaForRating(playerNewMmr);
}

bool PlayerMatchmakingRules::CanWeReceiveLimitedRewardsToday() const {
    const ArenaRef* arena = playRules_.arena.GetCurrentArenaRef();
    const MatchReward& counter = *playRules_.gameState.matchRewards;
    // A counter last moved on an earlier day reads as empty, so nobody has to reset it before
    // asking. With a limit of 5, a count of 4 today still allows a reward and a count of 5 does
    // not.
    return !TimeOperations::IsToday(counter.dayTime) || counter.receivedRewards < arena->rewardDailyLimit;
}

void PlayerMatchmakingRules::AddMatchRecord(std::string raceId, std::optional<std::string> binaryVersion,
                                            DateTime creationTime) {
    std::vector<PlayerMatchRecord>& records = playRules_.gameState.matchRecords;
    // One record goes for the one that is added, so the 21st pushes out the first and the list
    // stays ordered from oldest to newest.
    if (std::ssize(records) >= MAX_MATCH_RECORD_COUNT) records.erase(records.begin());
    records.push_back({std::move(raceId), std::move(binaryVersion), creationTime});
}

const PlayerMatchRecord* PlayerMatchmakingRules::FindMatchRecord(std::string_view raceId) const {
    const std::vector<PlayerMatchRecord>& records = playRules_.gameState.matchRecords;
    const auto record = std::ranges::find(records, raceId, &PlayerMatchRecord::raceId);
    return record == records.end() ? nullptr : &*record;
}

const PlayerMatchRecord& PlayerMatchmakingRules::GetMatchRecord(const std::string& raceId) const {
    if (const PlayerMatchRecord* record = FindMatchRecord(raceId)) return *record;
    throw RuntimeException("Match record with id '" + raceId + "' doesn't exist");
}

QueryEnumerable<PlayerMatchRecord> PlayerMatchmakingRules::GetMatchRecords() const {
    return QueryWrapper::Wrap(playRules_.gameState.matchRecords);
}

std::vector<PlayerMatchRecord> PlayerMatchmakingRules::FindMatchRecords(
    const std::vector<std::string>& raceIds) const {
    // Holds copies, which stay valid when records are dropped later. They follow the order of the
    // ids asked for, and an id given twice yields its record twice.
    std::vector<PlayerMatchRecord> found;
    for (const std::string& raceId : raceIds) {
        if (const PlayerMatchRecord* record = FindMatchRecord(raceId)) found.push_back(*record);
    }
    return found;
}

void PlayerMatchmakingRules::SaveMatchResult(const std::string& raceId, PlayerMatchResult matchResult) {
    std::vector<PlayerMatchRecord>& records = playRules_.gameState.matchRecords;
    const auto record = std::ranges::find(records, raceId, &PlayerMatchRecord::raceId);
    if (record == records.end()) return;
    // Refusing a second result also keeps a domination win from being counted twice.
    if (record->hasResult()) throw RuntimeException("Record with raceId '" + raceId + "' already has result");

    // Worked out before matchResult is moved into the record. The player must have finished and no
    // other player may have; with no other players listed, finishing is enough.
    const bool dominated =
        Require(matchResult.selfPlayer).hasFinished &&
        std::ranges::none_of(matchResult.otherPlayers, &PlayerMatchResultForPlayer::hasFinished);
    record->result = std::move(matchResult);
    if (dominated) Leaderboard().totalDominationWinCount = SaturatingAdd(GetDominationWinCount(), 1);
}

EntityRefId PlayerMatchmakingRules::CalculateTrackRef(const std::vector<MatchmakingPlayerInfo>& players,
                                                      const CheatContext* cheatContext) const {
    // A forced track skips both the arena lookup and the useForMatchmaking test.
    if (cheatContext && !cheatContext->TrackRefId.IsNull()) return cheatContext->TrackRefId;

    // The lowest rating decides, so nobody gets a track from an arena above their own rating. With
    // arenas at 0, 400 and 1000 and players at 450 and 1200, the arena at 400 is used.
    const int64_t minMMR = QueryWrapper::Wrap(players).MinLong(&MatchmakingPlayerInfo::MMR);
    const ArenaRef* arena =
        playRules_.orielReferences.GetAll<ArenaRef>()
            .Where([minMMR](const ArenaRef* candidate) { return candidate->rating <= minMMR; })
            .OrderBy(std::mem_fn(&ArenaRef::rating), Comparator::Compare<int64_t>)
            .Last();

    std::vector<EntityRefId> candidates;
    for (const EntityRefId& id : arena->track) {
        if (playRules_.reference->Get<TrackRef>(id)->useForMatchmaking) candidates.push_back(id);
    }
    if (candidates.empty()) {
        throw RuntimeException(Format("No trackRefs found for minMMR={0}, arena={1}", minMMR, arena->id));
    }
    // Seeded from the clock, so the same players can get a different track on the next call. A
    // caller that needs one track for a whole room must keep the result.
    Oriel::Random random(playRules_.timeContext->localTime().Ticks());
    return candidates[random.Next(static_cast<int>(candidates.size()))];
}

MathcmakingAttemptScoreRange PlayerMatchmakingRules::GetScoreRangeForMatchmakingAttempt(
    int attemptNumber) const {
    if (attemptNumber <= 0) throw RuntimeException("attempts are numbered from 1");

    using Row = const MatchmakingAttemptRef*;
    const auto rows = playRules_.orielReferences.GetAll<MatchmakingAttemptRef>()
                          .Where([attemptNumber](Row row) { return row->attemptNumber == attemptNumber; })
                          .OrderBy([](Row row) { return static_cast<int32_t>(row->forScore); },
                                   Comparator::Compare<int32_t>);
    const int64_t score = GetScore();
    // These two rows enclose the score. Outside the table one side finds nothing and the nearest
    // end row serves as both, so values are held flat there instead of being extrapolated.
    Row lower = rows.LastOrDefault([score](Row row) { return row->forScore <= score; });
    Row upper = rows.FirstOrDefault([score](Row row) { return row->forScore >= score; });
    if (!lower) lower = rows.First();
    if (!upper) upper = rows.Last();

    const auto distance = [](int64_t from, int64_t to) {
        return static_cast<float>(SaturatingSub(to, from));
    };
    // Equal row scores mean an exact hit or an end of the table; t is then 0, which avoids
    // dividing by zero.
    const float t = lower->forScore == upper->forScore
                        ? 0
                        : distance(lower->forScore, score) / distance(lower->forScore, upper->forScore);
    // The deltas are offsets from the player's score, blended between the two rows. With rows at
    // 100 and 300 and a score of 150, t is 0.25; lower deltas of -40 and -80 blend to -50, which
    // makes the minimum 100. A bound below 0 is raised to 0.
    const auto bound = [&](int64_t lowerDelta, int64_t upperDelta) {
        const float delta = static_cast<float>(lowerDelta) + t * distance(lowerDelta, upperDelta);
        return std::max<int64_t>(0, SaturatingAdd(score, ToLong(delta)));
    };
    return {
        .minScore = bound(lower->lowerScoreDelta, upper->lowerScoreDelta),
        .maxScore = bound(lower->upperScoreDelta, upper->upperScoreDelta),
        .searchDurationSeconds =
            lower->searchDurationSeconds + t * (upper->searchDurationSeconds - lower->searchDurationSeconds),
    };
}

int PlayerMatchmakingRules::GetMaxMatchmakingAttemptCount() const {
    const auto rows = playRules_.orielReferences.GetAll<MatchmakingAttemptRef>();
    const int64_t firstScore = rows.First()->forScore;
    // Counts the rows that share the first row's score, one for each attempt. This relies on every
    // score in the table having the same attempts, numbered from 1 without gaps.
    return rows.Count([firstScore](const MatchmakingAttemptRef* row) { return row->forScore == firstScore; });
}

bool PlayerMatchmakingRules::ValidatePlayerFitsRoomWithMathcmakingScore(int64_t roomMatchmakingScore) const {
    const int attempts = GetMaxMatchmakingAttemptCount();
    // One matching attempt is enough. The ranges are tested one by one and not merged, so a score
    // lying in a gap between two of them is rejected.
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        const MathcmakingAttemptScoreRange range = GetScoreRangeForMatchmakingAttempt(attempt);
        if (range.minScore <= roomMatchmakingScore && roomMatchmakingScore <= range.maxScore) return true;
    }
    return false;
}

bool PlayerMatchmakingRules::ValidatePlayerEligibleForPlayersCount(int roomPlayersCount) const {
    // The size must match exactly: at a rating of 499 only a room for two passes, at 500 only a
    // room for three.
    return roomPlayersCount == (GetScore() >= ThreePlayerRoomRating ? 3 : 2);
}

}  // namespace Tav::Kel
