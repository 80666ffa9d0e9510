/*
 * Gives the menus the player's matchmaking, arena, country and win data, and stores the result of
 * a finished match. Apart from ApplyEndGameResults, the methods here only query the rules; the
 * reward preview runs the real result calculation on made-up matches and keeps just the rewards.
 */
#include "rules/meta_models/matchmaking_models.h"

#include "content/combat/cards.h"
#include "content/meta/progression.h"
#include "rules/rules/play_rules.h"
#include "simulation/world/game_statistics.h"

namespace Tav::Kel {

MatchmakingModel::MatchmakingModel(MetaContext context)
    : context_(context), matchmakingRules_(context.rules.playerMatchmaking) {}

MathcmakingAttemptScoreRange MatchmakingModel::GetScoreRangeForMatchmakingAttempt(int attemptNumber) const {
    return matchmakingRules_.GetScoreRangeForMatchmakingAttempt(attemptNumber);
}

void MatchmakingModel::ApplyEndGameResults(GameResultForPlayer& gameResults) {
    // Save is used rather than Commit because the signal below goes out in both cases; Commit
    // would send it twice for a saved result.
    if (Saves(gameResults)) {
        matchmakingRules_.ApplyEndGameResults(gameResults);
        context_.Save();
    }
    context_.callbacks.NotifyChanged();
}

std::vector<Amounts> MatchmakingModel::CreateFakeRewards(int count) const {
    // The count becomes the unsigned size of a vector, where a negative number would turn into a
    // huge one. Zero is fine and gives an empty list.
    if (count < 0) throw ArgumentOutOfRangeException("A match cannot have a negative number of places");
    const std::vector<int64_t> ratings(count, matchmakingScore());
    std::vector<Amounts> rewards;
    for (int i = 0; i < count; ++i) {
        // Places start at 1, so the first round, with i at 0, yields the winner's rewards.
        const GameResultForPlayer result = matchmakingRules_.CalculateGameResultForPlayer(
            nullptr, nullptr, "fake", 0, i + 1, i, ratings, Make<GameStatisticsForPlayer>());
        rewards.push_back(result.rewardsRecieved);
    }
    return rewards;
}

EntityRefId MatchmakingModel::CheatCalculateTrackRef() const {
    return matchmakingRules_.CalculateTrackRef({{.MMR = matchmakingScore()}}, nullptr);
}

const ArenaRef* ArenaModel::GetCurrentArenaRef() const {
    return playRules_.arena.GetCurrentArenaRef();
}

const ArenaRef* ArenaModel::GetArenForCard(const CardRef* card) const {
    const auto& arenas = playRules_.reference->GetAll<ArenaRef>();
    // The card's arena field is a level number, so it is matched against each arena's level.
    const auto found = std::ranges::find(arenas, Require(card).arena, &ArenaRef::level);
    return found == arenas.end() ? nullptr : *found;
}

const CountryCodeRef* RegionsModel::GetRegionByCountryCode(std::string_view countryCode) const {
    return playRules_.country.GetCountryByCode(countryCode);
}

int KelMetaModel::totalWinCount() const {
    return rules_.playerMatchmaking.GetTotalWinCount();
}

}  // namespace Tav::Kel
