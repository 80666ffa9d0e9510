// The player's rating, and everything that a finished match changes in the saved game.
#pragma once

#include <string>
#include <vector>

#include "foundation/portable_core/query.h"
#include "rules/state/game_state.h"
#include "simulation/world/game_result.h"

namespace Tav::Kel {

class PlayRules;

/// Debugging input to the choice of a track.
struct CheatContext {
    EntityRefId TrackRefId;  ///< When set, this track is chosen.
    bool crashMeOnStart = false;

    std::string ToString() const;
};

struct MatchmakingPlayerInfo {
    int64_t MMR = 0;
};

/// The opponents' ratings that one search attempt accepts, both ends included.
struct MathcmakingAttemptScoreRange {
    int64_t minScore = 0;
    int64_t maxScore = 0;
    float searchDurationSeconds = 0;
};

class PlayerMatchmakingRules {
public:
    static constexpr int MAX_MATCH_RECORD_COUNT = 20;
    static constexpr float OFFLINE_BUILD_MMR_MULTIPLIER = 2.0f;

    /// Throws when the reference data has no MatchmakingRewardsRef.
    explicit PlayerMatchmakingRules(PlayRules& playRules);

    int64_t GetScore() const { return Leaderboard().score; }
    int64_t GetBestScoreEver() const { return Leaderboard().bestScoreEver; }
    int GetTotalWinCount() const { return Leaderboard().totalWinCount; }
    int GetTotalMatchCount() const { return Leaderboard().matchNum; }
    int GetDominationWinCount() const { return Leaderboard().totalDominationWinCount; }
    /// Throws for a negative score.
    void SetScore(int64_t score);
    void SetTotalWinCount(int score) { Leaderboard().totalWinCount = score; }

    /// What the match would give; the caller sets the outcome. `allMMRs` includes the player's own rating.
    GameResultForPlayer CalculateGameResultForPlayer(const MissionRef* missionRef, const TrackRef* trackRef,
                                                     std::string raceID, int playerWorldIndex,
                                                     int playerPlace, int stars,
                                                     const std::vector<int64_t>& allMMRs,
                                                     Ptr<GameStatisticsForPlayer> playerGameStats) const;
    /// Only a match without a mission changes the rating. The result of a mission not won loses its stars.
    void ApplyEndGameResults(GameResultForPlayer& resultsForPlayer);
    /// Calculates and applies.
    GameResultForPlayer ProcessEndGame(const MissionRef* missionRef, const TrackRef* trackRef,
                                       std::string raceID, int playerWorldIndex, int playerPlace, int stars,
                                       const std::vector<int64_t>& allMMRs,
                                       Ptr<GameStatisticsForPlayer> playerGameStats);

    /// Never takes the rating below 0.
    int64_t CalculateMMRDelta(int finalPlayerPlace, int64_t playerMMR,
                              const std::vector<int64_t>& allMMRs) const;
    /// Adds the mission's rewards for the place. A double reward doubles what `rewards` held of them too.
    void CalculateMissionRewards(const MissionRef* missionRef, Amounts& rewards, int playerPlace) const;
    /// Adds the arena's reward for the place, while the daily limit allows.
    void CalculateLimitedGameRewards(Amounts& rewards, int playerPlace, int64_t playerNewMmr) const;
    const ArenaRef* GetHigherArenaRefInMatch(int64_t playerNewMmr) const;
    bool CanWeReceiveLimitedRewardsToday() const;

    /// Drops the oldest record when the list is full, and invalidates pointers to all of them.
    void AddMatchRecord(std::string raceId, std::optional<std::string> binaryVersion, DateTime creationTime);
    /// The first with that id, or null.
    const PlayerMatchRecord* FindMatchRecord(std::string_view raceId) const;
    /// Throws when there is none.
    const PlayerMatchRecord& GetMatchRecord(const std::string& raceId) const;
    /// Oldest first.
    QueryEnumerable<PlayerMatchRecord> GetMatchRecords() const;
    /// Skips the ids that have no record.
    std::vector<PlayerMatchRecord> FindMatchRecords(const std::vector<std::string>& raceIds) const;
    /// Does nothing without a record of that id, and throws when it has a result already.
    void SaveMatchResult(const std::string& raceId, PlayerMatchResult matchResult);

    /// A random matchmaking track from the arena of the weakest player.
    EntityRefId CalculateTrackRef(const std::vector<MatchmakingPlayerInfo>& players,
                                  const CheatContext* cheatContext) const;
    /// Attempts count from 1.
    MathcmakingAttemptScoreRange GetScoreRangeForMatchmakingAttempt(int attemptNumber) const;
    int GetMaxMatchmakingAttemptCount() const;
    bool ValidatePlayerFitsRoomWithMathcmakingScore(int64_t roomMatchmakingScore) const;
    bool ValidatePlayerEligibleForPlayersCount(int roomPlayersCount) const;

private:
    PlayersLeaderboardState& Leaderboard() const;
    int RatingBonus(int place, int64_t rating) const;
    void CountTowardsDailyLimit(int place);

    PlayRules& playRules_;
    const MatchmakingRewardsRef* matchmakingRewardsRef_;
};

}  // namespace Tav::Kel
