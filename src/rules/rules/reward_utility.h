// Hands out a reward that may hold chests.
#pragma once

#include <vector>

#include "rules/rules/inventory_operations.h"

namespace Tav::Kel {

class PlayRules;

struct RewardRecord {
    const EntityRef* source = nullptr;  ///< The record that gave it.
    InventoryGiveReport report;
};

namespace RewardUtility {

/// Opens one chest for each chest entry, whatever its count, and reports each on its own. The last record is
/// always that of `source`, with the other entries. Items that the player cannot hold are logged and left
/// out, so that they never cost the player the rest of a purchase. Does not save.
std::vector<RewardRecord> GiveReward(PlayRules& rules, const Amounts& rewards, const EntityRef* source);

}  // namespace RewardUtility

}  // namespace Tav::Kel
