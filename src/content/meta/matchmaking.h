// The search for opponents and the change of rating after a match.
#pragma once

#include "content/record.h"

namespace Tav::Kel {

/// One row of the search table. Scores between two rows of an attempt are interpolated.
struct MatchmakingAttemptRef : EntityRef {
    int attemptNumber = 0;  ///< Counted from 1.
    int64_t forScore = 0;

    // Added to the player's score, these give the range of opponents.
    int64_t lowerScoreDelta = 0;
    int64_t upperScoreDelta = 0;
    float searchDurationSeconds = 0;
};

/// The rating change after a match. The game takes the first one.
struct MatchmakingRewardsRef : EntityRef {
    // The base change by place; later places have 0.
    int base_rank_place_1 = 0;
    int base_rank_place_2 = 0;
    int base_rank_place_3 = 0;
    float coef_average = 0;  ///< The opponents' lead in average rating, divided by this, is added.
    int rating_gap = 0;      ///< The most that this addition may be, either way.

    // Unused.
    int chest_chance_place_1 = 0;
    int chest_chance_place_2 = 0;
    int chest_chance_place_3 = 0;
    int chest_circle_1 = 0;
    int chest_circle_2 = 0;
    EntityRefId medal_id;
    int medals_place_1 = 0;
    int medals_place_2 = 0;
    int medals_place_3 = 0;
};

/// A bonus on the rating change by place, from `rating` up to that of the next such record.
struct MatchmakingRatingBonusRef : EntityRef {
    int rating = 0;
    int place_1 = 0;
    int place_2 = 0;
    int place_3 = 0;
};

/// The countdown of the waiting screen.
struct MMBotDelayRef : EntityRef {
    int64_t matchmakngRating = 0;  ///< Applies to scores below this. The data spells the name this way.
    int64_t fakeTime = 0;
    int64_t delayAwaitingBots = 0;  ///< Unused.
};

/// A tip of the waiting screen.
struct MatchmakingTipsRef : EntityRef {
    std::string locName;
    int weight = 0;
};

/// Unused.
struct LeagueRewardsRef : EntityRef {
    std::string locName;
    std::string icon;
    int64_t rating = 0;
    Nullable<Amounts> rewards;
};

/// Unused.
struct MatchmakingRewardChestRef : EntityRef {
    int index = 0;
    const ChestRarityRef* chestRarity = nullptr;
};

/// Unused.
struct MatchmakingChestOverrideRef : EntityRef {
    int index = 0;
    int rating = 0;
    const ChestRarityRef* chestRarity = nullptr;
};

}  // namespace Tav::Kel
