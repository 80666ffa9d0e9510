/*
 * Maps a rating to an arena and keeps the player's arena id in the game state. The result depends
 * on the stored arena as well as on the rating, so a player between two limits stays put.
 * GetCurrentArenaRef therefore stores first and reads afterwards.
 */
#include "rules/rules/arena_rules.h"

#include <algorithm>

#include "content/meta/config.h"
#include "content/meta/progression.h"
#include "foundation/portable_core/oriel.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/parse.h"
#include "runtime/base/saturating.h"

namespace Tav::Kel {

ArenaRules::ArenaRules(PlayRules& playRules)
    : playRules_(playRules), orderedArenaRefs_(playRules.reference->GetAll<ArenaRef>()) {
    // GetArenaForRating returns the first threshold that the rating reaches, which is the highest
    // one only in this descending order.
    std::ranges::stable_sort(orderedArenaRefs_, std::greater(), &ArenaRef::rating);
}

const ArenaRef* ArenaRules::GetArenaForRating(int64_t rating) const {
    for (const ArenaRef* arena : orderedArenaRefs_) {
        if (arena->rating <= rating) return arena;
    }
    throw RuntimeException(Format("Could not find suitable arena for rating {0}", rating));
}

const ArenaRef* ArenaRules::GetPlayerArenaForRating(int64_t mmr) const {
    const int64_t gap = GetMaxRatingGap();
    const ArenaRef* current = StoredArena();
    const ArenaRef* potential = GetArenaForRating(mmr);
    const bool promoted = potential->rating > current->rating;
    // With a gap of 50 and a current threshold of 1000, a rating of 950 stays, since 950 + 50 is
    // not below 1000, and 949 moves down.
    const bool demoted = SaturatingAdd(mmr, gap) < current->rating;
    return promoted || demoted ? potential : current;
}

int64_t ArenaRules::GetMaxRatingGap() const {
    return Parse<int64_t>(playRules_.reference->Get<CommonRef>("id_rating_gap")->value);
}

void ArenaRules::HandleRatingChanges() {
    playRules_.gameState.arenaRefId = GetPlayerArenaForRating(playRules_.playerMatchmaking.GetScore())->id;
}

const ArenaRef* ArenaRules::GetCurrentArenaRef() {
    HandleRatingChanges();
    return StoredArena();
}

const ArenaRef* ArenaRules::StoredArena() const {
    return playRules_.reference->Get<ArenaRef>(playRules_.gameState.arenaRefId);
}

}  // namespace Tav::Kel
