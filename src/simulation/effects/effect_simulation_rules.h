// Every change of health that an effect makes. Without a caster the plain amount applies: no bonus, critical
// hit, life steal or credit.
#pragma once

#include <cstdint>

#include "simulation/world/events.h"
#include "simulation/world/simulation_fwd.h"

namespace Tav::Kel {

enum class DamageEffectFlags : int32_t { None = 0, CanCrit = 1 };

class EffectSimulationRules : public virtual Object {
public:
    /// Applies the caster's damage bonuses first. `seed` decides whether the hit is critical.
    DamageResult DealDamage(Player& target, Player* caster, float amount, int64_t seed,
                            DamageEffectFlags flags) const;
    /// Never leaves a unit with less than one point of health: that counts as a kill.
    DamageResult DealDamage_Internal(Player& target, Player* caster, float amount, int64_t seed,
                                     DamageEffectFlags flags) const;

    /// Scales the heal by the damage multiplier of the caster's vehicle first.
    HealResult ApplyHeal(Player& target, const Player* caster, float amount) const;
    /// Sends the heal event, unless the target is not running.
    HealResult ApplyHeal_Internal(Player& target, const Player* caster, float amount) const;
};

}  // namespace Tav::Kel
