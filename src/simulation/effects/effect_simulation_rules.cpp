/*
 * Works out what a hit or a heal does to a unit's health and writes it straight into the unit's
 * state. `DealDamage` and `ApplyHeal` scale the amount by the caster's values, then hand it to
 * their `_Internal` counterparts, which check it and change the health. Life steal leads from the
 * damage path into the internal heal, so it misses the heal scaling.
 */
#include "simulation/effects/effect_simulation_rules.h"

#include "content/combat/vehicles.h"
#include "runtime/base/format.h"
#include "simulation/world/randomize.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

bool RollCritical(const PlayerState& caster, int64_t seed) {
    return HelperRandomize::Chance(caster.critChance * 100, HelperRandomize::CombineSeed64(seed, 1));
}

// A unit with 100 health hit for 99.5 would keep 0.5, so all 100 is taken; a hit for 150 also
// takes 100.
float HealthTaken(float health, float damage) {
    const float rest = UMathf::Clamp(health - damage, 0.0f, health);
    return rest < 1 ? health : health - rest;
}

void Tally(int& total, float amount) {
    total = WrapAdd(total, UMathf::RoundToInt(amount));
}

}  // namespace

DamageResult EffectSimulationRules::DealDamage(Player& target, Player* caster, float amount, int64_t seed,
                                               DamageEffectFlags flags) const {
    if (caster) {
        // The bonuses are percentages and multiply each other: 100 with bonuses of 120 and 150
        // becomes 120, then 180.
        for (const float percent : caster->state().damageBonuses) amount = amount * percent * 0.01f;
    }
    return DealDamage_Internal(target, caster, amount, seed, flags);
}

DamageResult EffectSimulationRules::DealDamage_Internal(Player& target, Player* caster, float amount,
                                                        int64_t seed, DamageEffectFlags flags) const {
    if (amount < 0) throw ArgumentException(Format("ApplyDamage: damage must be positive, got {0}", amount));
    if (!target.isRunning()) return {};
    PlayerState& victim = target.state();
    if (HasAnyFlag(victim.behaviour, PlayerBehaviourFlags::Invulnerable)) {
        return {.flags = DamageResultFlags::Invulnerable};
    }

    DamageResult result;
    float dealt = amount;
    if (caster && flags == DamageEffectFlags::CanCrit && RollCritical(caster->state(), seed)) {
        dealt *= caster->state().critCoeff;
        result.flags = DamageResultFlags::Critical;
    }
    if (dealt > 0) {
        result.amount = dealt;
        result.actualAmount = HealthTaken(victim.health, dealt);
    }

    const float taken = result.actualAmount;
    if (caster) Tally(caster->statistics()->totalDamageDealt, taken);
    // Compared with the amount before the critical hit: 50 against a unit with 30 health adds 20
    // here, while 50 raised to 100 that takes 70 adds nothing.
    if (taken < amount) Tally(victim.statistics->totalDamageBlocked, amount - taken);
    if (taken > 0) {
        victim.health -= taken;
        // The test also keeps a negative coefficient away from the heal, which throws on amounts
        // below 0.
        if (caster && caster->state().vampiricCoeff > 0) {
            ApplyHeal_Internal(*caster, caster, taken * caster->state().vampiricCoeff);
        }
        // A further hit on a unit at 0 health takes 0 and does not get here, so a death is not
        // counted twice.
        if (caster && victim.health <= 0) ++caster->statistics()->totalKillCount;
        if (victim.isSelf) target.world().Vibrate(HapticPulse::HeavyImpact);
    }
    return result;
}

HealResult EffectSimulationRules::ApplyHeal(Player& target, const Player* caster, float amount) const {
    if (caster) amount = caster->upgradeRef().baseDamageMultiplier * 0.01f * amount;
    return ApplyHeal_Internal(target, caster, amount);
}

HealResult EffectSimulationRules::ApplyHeal_Internal(Player& target, const Player* caster,
                                                     float amount) const {
    if (amount < 0) throw ArgumentException(Format("ApplyHeal: heal must be positive, got {0}", amount));
    if (!target.isRunning()) return {};

    HealResult result;
    if (amount > 0) {
        PlayerState& patient = target.state();
        // The first number is the heal asked for, the second what fitted: 30 on a unit at 90 of
        // 100 gives 30 and 10.
        result = {amount, UMathf::Min(amount, patient.maxHealth - patient.health)};
        patient.health += result.effectiveAmount;
    }

    auto event = Make<UnitHealReceivedEvent>();
    event->casterId = caster ? caster->index() : noUnitId;
    event->targetId = target.index();
    event->result = result;
    target.world().SendEvent(std::move(event));
    return result;
}

}  // namespace Tav::Kel
