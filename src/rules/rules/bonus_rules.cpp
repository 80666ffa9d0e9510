/*
 * Switches the damage booster in the game state, gives the energy reward, and pays out idle
 * rewards. For these, CalculateRewards reads each storage without changing it, and Consume empties
 * the storages, gives the sum to the inventory and notes the time of collection.
 */
#include "rules/rules/bonus_rules.h"

#include "content/combat/vehicles.h"
#include "content/meta/config.h"
#include "content/meta/currencies.h"
#include "rules/rules/play_rules.h"
#include "rules/rules/time_operations.h"
#include "runtime/base/saturating.h"

namespace Tav::Kel {

void BoostersRules::GiveExtraDamage() {
    rules_.gameState.boosters->extraDamage = true;
}

void BoostersRules::ConsumeExtraDamage() {
    rules_.gameState.boosters->extraDamage = false;
}

bool BoostersRules::IsActiveExtraDamage() const {
    return rules_.gameState.boosters->extraDamage;
}

void CvaRules::GiveEnergy() {
    rules_.inventory.Give(rules_.initialRef->energyCvaReward);
}

const std::vector<const AfkRewardRef*>& AfkRewardRules::afkRewardRefs() const {
    return Require(playRules_.initialRef->tanksConfigRef).afkRewards;
}

int64_t AfkRewardRules::GetSecondsPassedSinceLastConsume() const {
    return TimeOperations::SecondsDifference(playRules_.timeContext->utcTime(),
                                             playRules_.gameState.lastAfkRewardsConsumeTime);
}

Amounts AfkRewardRules::CalculateRewards() const {
    Amounts rewards;
    for (const AfkRewardRef* storage : afkRewardRefs()) {
        const int64_t waiting = std::max<int64_t>(0, playRules_.persistent.GetCurrentQuantity(storage));
        // An empty storage still gets its entry, with 0.
        AddUnique(rewards, Require(storage->rewardRef).id, waiting);
    }
    return rewards;
}

Amounts AfkRewardRules::Consume(bool cvaWatched) {
    Amounts rewards = CalculateRewards();
    for (const AfkRewardRef* storage : afkRewardRefs()) {
        // A reference into the map, so that doubling below changes both what is given and what is
        // returned.
        int64_t& amount = rewards[storage->rewardRef->id];
        if (amount > 0) playRules_.persistent.Consume(storage, amount);
        playRules_.persistent.ResetTime(storage->id);
        // Doubled only after the storage has been charged: with 30 waiting and a video watched, 30
        // leave the storage and 60 reach the inventory.
        if (cvaWatched) amount = SaturatingMul(amount, 2);
    }
    playRules_.inventory.Give(rewards);
    playRules_.gameState.lastAfkRewardsConsumeTime = playRules_.timeContext->utcTime();
    return rewards;
}

bool AfkRewardRules::CatchUpWithClock() {
    const DateTime now = playRules_.timeContext->utcTime();
    DateTime& collected = playRules_.gameState.lastAfkRewardsConsumeTime;
    // Only a clock that reads earlier than the last collection needs the correction. An equal or
    // later time changes nothing and returns false.
    if (!(now < collected)) return false;
    collected = now;
    return true;
}

}  // namespace Tav::Kel
