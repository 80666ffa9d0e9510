/*
 * Holds the few functions of the effect states that need a body outside the header: grouping keys
 * and the ready-made protection effect.
 */
#include "simulation/effects/effect_states.h"

#include "content/combat/missions.h"

namespace Tav::Kel {

int32_t EffectGrouping::GetHashCode() const {
    // For id 2 with `Lowest` this is 794 ^ 1 = 795; a large id wraps around.
    return static_cast<int32_t>(rules) ^ WrapMul(id, 397);
}

EffectGrouping EffectGroupings::BasedOnAbility(const AbilityRef& abilityRef, EffectGroupingRules rules) {
    return {AbilityIds::GenerateId(abilityRef), rules};
}

// Owner, caster and instance id are left at 0 here.
Ptr<ModifyBehaviourEffect> MakeProtectionEffect(const TrackRef& trackRef, float duration) {
    auto protection = Make<ModifyBehaviourEffect>();
    protection->behaviour = PlayerBehaviourFlags::Invulnerable | PlayerBehaviourFlags::Immaterial;
    protection->alignment = EffectAlignment::Positive;
    protection->family = EffectFamilies::Buffs;
    protection->duration = duration;
    protection->vfxId = VFXNameUtils::Parse(trackRef.invulnerabilityVfxName);
    return protection;
}

}  // namespace Tav::Kel
