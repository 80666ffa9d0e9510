/*
 * Picks the user's participant out of `players` with two scans on each call: the first counts, the
 * second finds.
 */
#include "simulation/world/world_state.h"

namespace Tav::Kel {

PlayerState& WorldState::self() const {
    const auto isSelf = [](const Ptr<PlayerState>& player) { return player->isSelf; };
    if (std::ranges::count_if(players, isSelf) != 1) {
        throw InvalidOperationException("The match must have exactly one player that the user controls");
    }
    return **std::ranges::find_if(players, isSelf);
}

}  // namespace Tav::Kel
