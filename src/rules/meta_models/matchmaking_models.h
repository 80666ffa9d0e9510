// The player's rating, arena and country, and the way a finished match gets into the saved game.
#pragma once

#include <string_view>
#include <vector>

#include "rules/meta_models/meta_events.h"
#include "rules/rules/matchmaking_rules.h"

namespace Tav::Kel {

class MatchmakingModel {
public:
    explicit MatchmakingModel(MetaContext context);

    int64_t totalWinCount() const { return matchmakingRules_.GetTotalWinCount(); }
    int64_t totalMatchCount() const { return matchmakingRules_.GetTotalMatchCount(); }
    int64_t matchmakingScore() const { return matchmakingRules_.GetScore(); }
    int64_t bestMatchmakingScore() const { return matchmakingRules_.GetBestScoreEver(); }
    MathcmakingAttemptScoreRange GetScoreRangeForMatchmakingAttempt(int attemptNumber) const;
    int GetMaxMatchmakingAttemptCount() const { return matchmakingRules_.GetMaxMatchmakingAttemptCount(); }
    bool CanWeReceiveLimitedRewardsToday() const {
        return matchmakingRules_.CanWeReceiveLimitedRewardsToday();
    }

    /// A result without rewards changes nothing, but is still signalled. A lost mission loses its stars.
    void ApplyEndGameResults(GameResultForPlayer& gameResults);
    /// Whether ApplyEndGameResults changes and saves the game: not for a result without rewards.
    static bool Saves(const GameResultForPlayer& gameResults) {
        return !gameResults.rewardsRecieved.IsNull();
    }
    /// The rewards of each place in a match of `count` equals, the winner's first. Changes nothing.
    std::vector<Amounts> CreateFakeRewards(int count) const;
    /// The track that the player would get alone.
    EntityRefId CheatCalculateTrackRef() const;

private:
    MetaContext context_;
    PlayerMatchmakingRules& matchmakingRules_;
};

class ArenaModel {
public:
    explicit ArenaModel(PlayRules& playRules) : playRules_(playRules) {}

    const ArenaRef* GetCurrentArenaRef() const;
    /// The first arena of the card's level, or null.
    const ArenaRef* GetArenForCard(const CardRef* card) const;

private:
    PlayRules& playRules_;
};

class RegionsModel {
public:
    explicit RegionsModel(PlayRules& playRules) : playRules_(playRules) {}

    const CountryCodeRef* GetRegionByCountryCode(std::string_view countryCode) const;

private:
    PlayRules& playRules_;
};

class KelMetaModel {
public:
    explicit KelMetaModel(PlayRules& rules) : rules_(rules) {}

    int totalWinCount() const;

private:
    PlayRules& rules_;
};

}  // namespace Tav::Kel
