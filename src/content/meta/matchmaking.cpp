/*
 * Registers the records behind the opponent search, the waiting screen and the rating change after
 * a match. The search rows give a range of scores, and the reward and bonus records then supply
 * the parts of the rating change by place. The records do not point to one another, so a reader
 * relates them through scores and ratings.
 */
#include "content/meta/matchmaking.h"

#include "content/meta/chests.h"
#include "content/registration/record_class.h"

namespace Tav::Kel {

void RegisterMatchmakingRecords(TypeRegistry& types) {
    // The deltas are added to the score, so the lower one has to be negative to reach weaker
    // opponents: for a score of 1000, deltas of -100 and 150 give the range 900 to 1150.
    RecordClass<MatchmakingAttemptRef>(types, "MatchmakingAttemptRef")
        .Member<&MatchmakingAttemptRef::attemptNumber>("attemptNumber")
        .Member<&MatchmakingAttemptRef::forScore>("forScore")
        .Member<&MatchmakingAttemptRef::lowerScoreDelta>("lowerScoreDelta")
        .Member<&MatchmakingAttemptRef::upperScoreDelta>("upperScoreDelta")
        .Member<&MatchmakingAttemptRef::searchDurationSeconds>("searchDurationSeconds");
    // coef_average is a divisor that starts at 0, so the data has to supply it. With a
    // coef_average of 10 and a rating_gap of 5, a lead of 30 adds 3, while a lead of 80 would add
    // 8 and is held to 5.
    RecordClass<MatchmakingRewardsRef>(types, "MatchmakingRewardsRef")
        .Member<&MatchmakingRewardsRef::base_rank_place_1>("base_rank_place_1")
        .Member<&MatchmakingRewardsRef::base_rank_place_2>("base_rank_place_2")
        .Member<&MatchmakingRewardsRef::base_rank_place_3>("base_rank_place_3")
        .Member<&MatchmakingRewardsRef::coef_average>("coef_average")
        .Member<&MatchmakingRewardsRef::rating_gap>("rating_gap")
        .Member<&MatchmakingRewardsRef::chest_chance_place_1>("chest_chance_place_1")
        .Member<&MatchmakingRewardsRef::chest_chance_place_2>("chest_chance_place_2")
        .Member<&MatchmakingRewardsRef::chest_chance_place_3>("chest_chance_place_3")
        .Member<&MatchmakingRewardsRef::chest_circle_1>("chest_circle_1")
        .Member<&MatchmakingRewardsRef::chest_circle_2>("chest_circle_2")
        .Member<&MatchmakingRewardsRef::medal_id>("medal_id")
        .Member<&MatchmakingRewardsRef::medals_place_1>("medals_place_1")
        .Member<&MatchmakingRewardsRef::medals_place_2>("medals_place_2")
        .Member<&MatchmakingRewardsRef::medals_place_3>("medals_place_3");
    // With records at ratings 0 and 500, the first covers 0 to 499 and the second begins at
    // exactly 500.
    RecordClass<MatchmakingRatingBonusRef>(types, "MatchmakingRatingBonusRef")
        .Member<&MatchmakingRatingBonusRef::rating>("rating")
        .Member<&MatchmakingRatingBonusRef::place_1>("place_1")
        .Member<&MatchmakingRatingBonusRef::place_2>("place_2")
        .Member<&MatchmakingRatingBonusRef::place_3>("place_3");
    // The string "matchmakngRating" has to keep its spelling to match the data. The bound is
    // exclusive: a record with 300 covers a score of 299 but not 300.
    RecordClass<MMBotDelayRef>(types, "MMBotDelayRef")
        .Member<&MMBotDelayRef::matchmakngRating>("matchmakngRating")
        .Member<&MMBotDelayRef::fakeTime>("fakeTime")
        .Member<&MMBotDelayRef::delayAwaitingBots>("delayAwaitingBots");
    RecordClass<MatchmakingTipsRef>(types, "MatchmakingTipsRef")
        .Member<&MatchmakingTipsRef::locName>("locName")
        .Member<&MatchmakingTipsRef::weight>("weight");
    RecordClass<LeagueRewardsRef>(types, "LeagueRewardsRef")
        .Member<&LeagueRewardsRef::locName>("locName")
        .Member<&LeagueRewardsRef::icon>("icon")
        .Member<&LeagueRewardsRef::rating>("rating")
        .Member<&LeagueRewardsRef::rewards>("rewards");
    RecordClass<MatchmakingRewardChestRef>(types, "MatchmakingRewardChestRef")
        .Member<&MatchmakingRewardChestRef::index>("index")
        .Member<&MatchmakingRewardChestRef::chestRarity>("chestRarity");
    // Differs from the record above by its rating member; both point to a chest rarity.
    RecordClass<MatchmakingChestOverrideRef>(types, "MatchmakingChestOverrideRef")
        .Member<&MatchmakingChestOverrideRef::index>("index")
        .Member<&MatchmakingChestOverrideRef::rating>("rating")
        .Member<&MatchmakingChestOverrideRef::chestRarity>("chestRarity");
}

}  // namespace Tav::Kel
