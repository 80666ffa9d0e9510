/*
 * Maps the runtime type of an effect record to its class number with one lookup in a constant
 * table.
 */
#include "simulation/effects/effect_record_class.h"

#include <typeindex>
#include <unordered_map>

#include "content/combat/effects.h"
#include "runtime/base/ordered_map.h"

namespace Tav::Kel {

// Matching is by exact type: a class derived from a listed one is not found through its base. A
// new record class therefore needs an enumerator and an entry here before it can be resolved.
EffectRecordClass ClassOf(const EffectRef& effectRef) {
    using enum EffectRecordClass;
    // Built once, on the first call, even if several threads make it together; later calls just
    // read it.
    static const std::unordered_map<std::type_index, EffectRecordClass> classes{
        {typeid(AreaEffectRef), Area},
        {typeid(AuraEffectRef), Aura},
        {typeid(BurstBulletsEffectRef), BurstBullets},
        {typeid(ChainEffectRef), Chain},
        {typeid(ConeBulletsEffectRef), ConeBullets},
        {typeid(DamageEffectRef), Damage},
        {typeid(DummyEffectRef), Dummy},
        {typeid(EffectRef), Plain},
        {typeid(ExplosionEffectRef), Explosion},
        {typeid(ExplosiveRunnerEffectRef), ExplosiveRunner},
        {typeid(HealEffectRef), Heal},
        {typeid(InvulnerabilityEffectRef), Invulnerability},
        {typeid(LaunchProjectileEffectRef), LaunchProjectile},
        {typeid(MineEffectRef), Mine},
        {typeid(ModifierEffectRef), Modifier},
        {typeid(RicochetRunnerEffectRef), RicochetRunner},
        {typeid(SetEffectRef), Set},
        {typeid(SideBulletsEffectRef), SideBullets},
        {typeid(SpeedModifierEffectRef), SpeedModifier},
        {typeid(CritChanceModifierEffectRef), CritChanceModifier},
        {typeid(EnergyPerSecModifierEffectRef), EnergyPerSecModifier},
        {typeid(MaxEnergyModifierEffectRef), MaxEnergyModifier},
        {typeid(ShootRateModifierEffectRef), ShootRateModifier},
        {typeid(VampiricModifierEffectRef), VampiricModifier},
        {typeid(SummonUnitEffectRef), SummonUnit},
        {typeid(TriggerEffectRef), Trigger},
        {typeid(TriggerableEffectRef), Triggerable},
        {typeid(PeriodicEffectRef), Periodic},
    };
    // Applied to a reference to a polymorphic object, typeid names the object's own class, not
    // EffectRef. A record that is a bare EffectRef yields Plain.
    return ValueAt(classes, typeid(effectRef));
}

}  // namespace Tav::Kel
