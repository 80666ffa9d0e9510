/*
 * Derives each unit's current numbers from its base values and the effects on it, then refills its
 * energy over time. The bonuses are summed afresh in each pass and applied to the base values, so
 * none of them piles up from step to step. Energy is the exception: it carries over and is only
 * capped here. The energy pass uses the rate and the cap that the stats pass has written, so the
 * stats pass belongs before it in a step.
 */
#include "simulation/world/stats_systems.h"

#include "content/combat/effects.h"
#include "simulation/effects/effect_states.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

/// What all effects of a unit add up to.
struct Bonuses {
    float maxEnergy = 0;
    float energyPerSecPercent = 0;
    float shootRatePercent = 0;
    float vampiricPercent = 0;
    float critChancePercent = 0;
    float speedFactor = 1;
    PlayerBehaviourFlags behaviour = PlayerBehaviourFlags::None;
    EffectMechanics mechanics = EffectMechanics::None;
};

Bonuses Aggregate(const std::vector<Ptr<IEffectOnPlayer>>& effects) {
    Bonuses bonuses;
    for (const auto& effect : effects) {
        // Taken from each effect, whatever its type, so an effect that matches no branch below
        // still contributes its mechanic.
        bonuses.mechanics |= FlagOf<EffectMechanics>(effect->mechanic);
        if (const auto* energy = EffectAs<MaxEnergyModifierEffect>(*effect)) {
            bonuses.maxEnergy += energy->effectRef->bonusValue;
        } else if (const auto* regeneration = EffectAs<EnergyPerSecModifierEffect>(*effect)) {
            bonuses.energyPerSecPercent += regeneration->effectRef->bonusPercent;
        } else if (const auto* shootRate = EffectAs<ShootRateModifierEffect>(*effect)) {
            bonuses.shootRatePercent += shootRate->effectRef->bonusPercent;
        } else if (const auto* vampiric = EffectAs<VampiricModifierEffect>(*effect)) {
            bonuses.vampiricPercent += vampiric->effectRef->bonusPercent;
        } else if (const auto* crit = EffectAs<CritChanceModifierEffect>(*effect)) {
            bonuses.critChancePercent += crit->effectRef->bonusPercent;
        } else if (const auto* speed = EffectAs<MaxSpeedModifierEffect>(*effect)) {
            // Speed changes multiply with each other, while the other percentages add up.
            bonuses.speedFactor *= (100 + speed->percentMaxSpeed) / 100;
        } else if (const auto* behaviour = EffectAs<ModifyBehaviourEffect>(*effect)) {
            bonuses.behaviour |= behaviour->behaviour;
        }
    }
    return bonuses;
}

float RaisedBy(float value, float percent) {
    return value + value * percent / 100;
}

void Recompute(UnitState& unit) {
    const Bonuses bonuses = Aggregate(unit.effects);
    unit.maxEnergy = unit.baseMaxEnergy + bonuses.maxEnergy;
    // Needs the new cap from the line above. A falling cap cuts the stored energy, but a rising
    // one does not refill it.
    unit.energy = UMathf::Min(unit.energy, unit.maxEnergy);
    unit.energyPerSec = RaisedBy(unit.baseEnergyPerSec, bonuses.energyPerSecPercent);
    // The bonus applies to the rate, not to the delay: a base delay of 0.5 s is 2 shots per
    // second, +100 percent makes it 4, and the delay becomes 0.25 s. The base delay must not be 0.
    unit.delayBetweenShot = 1 / RaisedBy(1 / unit.baseDelayBetweenShot, bonuses.shootRatePercent);
    // Only the part above the minimum is scaled: with a minimum of 2, a base of 10 and a factor of
    // 0.5 the result is 6, not 5.
    const float speed = unit.minSpeed + bonuses.speedFactor * (unit.baseSpeed - unit.minSpeed);
    unit.desiredSpeed = UMathf::Clamp(speed, unit.minSpeed, unit.maxSpeed);
    unit.mechanics = bonuses.mechanics;
    unit.behaviour = bonuses.behaviour;
    unit.vampiricCoeff = bonuses.vampiricPercent / 100;
    unit.critChance = unit.baseCritChance + bonuses.critChancePercent / 100;
    unit.critCoeff = unit.baseCritCoeff;
}

}  // namespace

void Simulator_Stats::Simulate(World& world, float /*dt*/) {
    for (Player& unit : world.units()) {
        if (unit.isRunning()) Recompute(unit.state());
    }
}

void Simulator_Energy::Simulate(World& world, float dt) {
    for (Player& player : world.units()) {
        UnitState& unit = player.state();
        if (world.timestampSimMS() < unit.timeStampManaRegenStart) continue;
        if (unit.manaRegenStopDelay > 0) {
            // The step that uses up the pause regenerates nothing yet; a remainder below zero
            // simply counts as over.
            unit.manaRegenStopDelay -= dt;
        } else {
            unit.energy = UMathf::Clamp(unit.energy + unit.energyPerSec * dt, 0.0f, unit.maxEnergy);
        }
    }
}

}  // namespace Tav::Kel
