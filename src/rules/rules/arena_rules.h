// Places the player in an arena by rating: up as soon as a threshold is reached, down only after falling
// more than a fixed gap below it.
#pragma once

#include <cstdint>
#include <vector>

#include "content/fwd.h"

namespace Tav::Kel {

class PlayRules;

class ArenaRules {
public:
    explicit ArenaRules(PlayRules& playRules);

    /// The arena whose band holds the rating. Throws below the lowest one.
    const ArenaRef* GetArenaForRating(int64_t rating) const;
    /// Where the player would be at that rating, coming from the stored arena.
    const ArenaRef* GetPlayerArenaForRating(int64_t mmr) const;
    int64_t GetMaxRatingGap() const;
    /// Stores the arena for the current rating.
    void HandleRatingChanges();
    /// Brings the stored arena up to date first.
    const ArenaRef* GetCurrentArenaRef();

private:
    const ArenaRef* StoredArena() const;

    PlayRules& playRules_;
    std::vector<const ArenaRef*> orderedArenaRefs_;  ///< Highest threshold first.
};

}  // namespace Tav::Kel
