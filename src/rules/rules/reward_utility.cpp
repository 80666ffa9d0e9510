/*
 * Grants a map of rewards to the player's inventory. GiveReward rolls and grants the drop of each
 * chest entry at once, while the other entries are collected and granted together at the end. Both
 * paths go through GiveStorable, which filters by storage before the inventory is touched.
 */
#include "rules/rules/reward_utility.h"

#include "content/meta/chests.h"
#include "engine/system/engine_log.h"
#include "foundation/portable_core/oriel.h"
#include "rules/rules/play_rules.h"

namespace Tav::Kel {

namespace {

InventoryGiveReport GiveStorable(InventoryRules& inventory, const Amounts& items) {
    Amounts storable;
    for (const auto& [id, count] : items) {
        if (inventory.HasStorage(id)) {
            storable[id] = count;
        } else {
            EngineLog::Warning(
                Format("Reward '{0}' with amount of '{1}' has no storage and is left out", id, count));
        }
    }
    return inventory.Give(storable);
}

}  // namespace

std::vector<RewardRecord> RewardUtility::GiveReward(PlayRules& rules, const Amounts& rewards,
                                                    const EntityRef* source) {
    // A negative seed, from a clock before 1970, would roll amounts below their minimum.
    const int64_t seed = std::abs(DateAndTime::GetTotalMilliseconds(rules.timeContext->utcTime()));

    std::vector<RewardRecord> records;
    Amounts plainRewards;
    for (const auto& [id, count] : rewards) {
        if (const ChestRef* chest = rules.reference->Find<ChestRef>(id)) {
            // One seed serves the whole call, so two chest entries with the same dropRef are
            // rolled from the same seed.
            const Amounts drop =
                rules.chestDrop.GetDrop(chest->dropRef, seed, rules.arena.GetCurrentArenaRef());
            records.push_back({chest, GiveStorable(rules.inventory, drop)});
        } else {
            plainRewards[id] = count;
        }
    }
    // Added even when plainRewards is empty: two chests and three currencies give three records,
    // an empty reward gives one.
    records.push_back({source, GiveStorable(rules.inventory, plainRewards)});
    return records;
}

}  // namespace Tav::Kel
