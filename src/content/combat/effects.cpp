/*
 * Registers every effect record class of a match, so that data can name a class, fill its fields
 * and link it to further effects. Each chain starts with the class, its base and its data name,
 * then pairs member pointers with data names. The links form the tree: area, aura, chain, set,
 * periodic and projectile records hold pointers to the effects they apply next. A link typed as
 * the root takes any effect, while one typed as a launch or an explosion takes just that kind. An
 * effect must also accept how its parent applies it, at a point or on a unit.
 */
#include "content/combat/effects.h"

#include "content/combat/effect_modifiers.h"
#include "content/combat/projectile_movers.h"
#include "content/registration/record_class.h"

namespace Tav::Kel {

// The strings are the names used by the data and do not follow the C++ identifiers. Renaming a
// field means changing its member pointer here and leaving the string alone, or existing records
// no longer match. A new field needs its own Member call.
void RegisterEffectRecords(TypeRegistry& types) {
    // Has no members of its own. Fields such as `tag`, `vfxName` and `duration` are declared in
    // each class that needs them, so they are registered there again and not inherited.
    RecordClass<EffectRef>(types, "EffectRef");
    // Needs a unit, so it fits `onHitEffectRef` of a projectile but not `onMissEffectRef`, which
    // is applied at a position.
    RecordClass<DamageEffectRef, EffectRef>(types, "DamageEffectRef")
        .Member<&DamageEffectRef::amount>("amount")
        .Member<&DamageEffectRef::canCrit>("canCrit")
        .Member<&DamageEffectRef::tag>("tag")
        .Member<&DamageEffectRef::vfxName>("vfxName")
        .Member<&DamageEffectRef::numbersTemplate>("numbersTemplate");
    // With an amount of 20 and a caster whose damage multiplier is 1.5, the unit is healed by 30.
    RecordClass<HealEffectRef, EffectRef>(types, "HealEffectRef")
        .Member<&HealEffectRef::amount>("amount")
        .Member<&HealEffectRef::vfxName>("vfxName");
    // `damagePartReducedByRadius` reads like the opposite of what it holds: at 0.3, 30 percent of
    // the damage is the same at any distance and the other 70 percent falls off.
    RecordClass<ExplosionEffectRef, EffectRef>(types, "ExplosionEffectRef")
        .Member<&ExplosionEffectRef::damageAmount>("damageAmount")
        .Member<&ExplosionEffectRef::damageWaveRadius>("damageWaveRadius")
        .Member<&ExplosionEffectRef::damagePartReducedByRadius>("damagePartReducedByRadius")
        .Member<&ExplosionEffectRef::canCrit>("canCrit")
        .Member<&ExplosionEffectRef::friendlyFire>("friendlyFire")
        .Member<&ExplosionEffectRef::tag>("tag")
        .Member<&ExplosionEffectRef::vfxName>("vfxName")
        .Member<&ExplosionEffectRef::numbersTemplate>("numbersTemplate");
    // The linked effect lands on units, so it must be one that accepts a unit. An aura, which
    // needs a point, cannot be used here.
    RecordClass<AreaEffectRef, EffectRef>(types, "AreaEffectRef")
        .Member<&AreaEffectRef::effectRef>("effectRef")
        .Member<&AreaEffectRef::radius>("radius")
        .Member<&AreaEffectRef::tag>("tag");
    RecordClass<AuraEffectRef, EffectRef>(types, "AuraEffectRef")
        .Member<&AuraEffectRef::effectRef>("effectRef")
        .Member<&AuraEffectRef::radius>("radius")
        .Member<&AuraEffectRef::duration>("duration")
        .Member<&AuraEffectRef::tag>("tag")
        .Member<&AuraEffectRef::vfxName>("vfxName")
        .Member<&AuraEffectRef::turns>("turns");
    RecordClass<ChainEffectRef, EffectRef>(types, "ChainEffectRef")
        .Member<&ChainEffectRef::effectRef>("effectRef")
        .Member<&ChainEffectRef::bounceCount>("bounceCount")
        .Member<&ChainEffectRef::interval>("interval")
        .Member<&ChainEffectRef::searchRadius>("searchRadius")
        .Member<&ChainEffectRef::vfxName>("vfxName");
    // Each item gets the same point or unit as the set itself. A set applied on a unit therefore
    // cannot contain an aura, and one applied at a point cannot contain a heal.
    RecordClass<SetEffectRef, EffectRef>(types, "SetEffectRef")
        .Member<&SetEffectRef::effectRefs>("effectRefs");
    RecordClass<DummyEffectRef, EffectRef>(types, "DummyEffectRef")
        .Member<&DummyEffectRef::vfxName>("vfxName")
        .Member<&DummyEffectRef::duration>("duration");
    // With `periods` at 3 the effect is applied three times, and four times if `startsImmediately`
    // is set, because the first application is not counted.
    RecordClass<PeriodicEffectRef, EffectRef>(types, "PeriodicEffectRef")
        .Member<&PeriodicEffectRef::effectRef>("effectRef")
        .Member<&PeriodicEffectRef::interval>("interval")
        .Member<&PeriodicEffectRef::periods>("periods")
        .Member<&PeriodicEffectRef::startsImmediately>("startsImmediately");
    // The choice depends on the team number alone: a caster of team 0 takes `allyUnitData`, and
    // one of team 1 or 2 takes `enemyUnitData`.
    RecordClass<SummonUnitEffectRef, EffectRef>(types, "SummonUnitEffectRef")
        .Member<&SummonUnitEffectRef::allyUnitData>("allyUnitData")
        .Member<&SummonUnitEffectRef::enemyUnitData>("enemyUnitData")
        .Member<&SummonUnitEffectRef::delay>("delay")
        .Member<&SummonUnitEffectRef::tag>("tag")
        .Member<&SummonUnitEffectRef::failedEffectRef>("failedEffectRef");
    // Works as a pair with TriggerEffectRef: this one arms the unit, and a later trigger cast by
    // that unit with the same tag releases the linked effect. Since it stays armed, two triggers
    // within the duration release it twice.
    RecordClass<TriggerableEffectRef, EffectRef>(types, "TriggerableEffectRef")
        .Member<&TriggerableEffectRef::effectRef>("effectRef")
        .Member<&TriggerableEffectRef::tag>("tag")
        .Member<&TriggerableEffectRef::duration>("duration")
        .Member<&TriggerableEffectRef::vfxName>("vfxName");
    RecordClass<TriggerEffectRef, EffectRef>(types, "TriggerEffectRef").Member<&TriggerEffectRef::tag>("tag");
    // The links run in a fixed order: start, then either hit and post-hit or miss, then complete.
    // With `canCollide` false the order is start, miss, complete, and the two hit links are never
    // used. The hit links need effects that accept a unit, and the other three need effects that
    // accept a point. A `simulationTimeCoef` of 2 makes the projectile cover its path in half the
    // match time.
    RecordClass<LaunchProjectileEffectRef, EffectRef>(types, "LaunchProjectileEffectRef")
        .Member<&LaunchProjectileEffectRef::moverRef>("moverRef")
        .Member<&LaunchProjectileEffectRef::simulationTimeCoef>("simulationTimeCoef")
        .Member<&LaunchProjectileEffectRef::canCollide>("canCollide")
        .Member<&LaunchProjectileEffectRef::tag>("tag")
        .Member<&LaunchProjectileEffectRef::onStartEffectRef>("onStartEffectRef")
        .Member<&LaunchProjectileEffectRef::onHitEffectRef>("onHitEffectRef")
        .Member<&LaunchProjectileEffectRef::onHitPostEffectRef>("onHitPostEffectRef")
        .Member<&LaunchProjectileEffectRef::onMissEffectRef>("onMissEffectRef")
        .Member<&LaunchProjectileEffectRef::onCompleteEffectRef>("onCompleteEffectRef")
        .Member<&LaunchProjectileEffectRef::vfxName>("vfxName")
        .Member<&LaunchProjectileEffectRef::useParentVfx>("useParentVfx")
        .Member<&LaunchProjectileEffectRef::playMuzzleFlash>("playMuzzleFlash")
        .Member<&LaunchProjectileEffectRef::duration>("duration");
    // A count of 4 puts the projectiles a quarter turn apart.
    RecordClass<SideBulletsEffectRef, EffectRef>(types, "SideBulletsEffectRef")
        .Member<&SideBulletsEffectRef::launchEffectRef>("launchEffectRef")
        .Member<&SideBulletsEffectRef::count>("count")
        .Member<&SideBulletsEffectRef::spawnRadius>("spawnRadius")
        .Member<&SideBulletsEffectRef::launchDistance>("launchDistance");
    // `angle` points at the middle of the arc: with an angle of 0 and an arc of 60, projectiles
    // spread up to 30 to either side of the cast direction.
    RecordClass<ConeBulletsEffectRef, EffectRef>(types, "ConeBulletsEffectRef")
        .Member<&ConeBulletsEffectRef::launchEffectRef>("launchEffectRef")
        .Member<&ConeBulletsEffectRef::count>("count")
        .Member<&ConeBulletsEffectRef::spawnRadius>("spawnRadius")
        .Member<&ConeBulletsEffectRef::launchDistance>("launchDistance")
        .Member<&ConeBulletsEffectRef::angle>("angle")
        .Member<&ConeBulletsEffectRef::arc>("arc")
        .Member<&ConeBulletsEffectRef::distributeType>("distributeType");
    // `angle` means something else than in the cone: it is where the sweep starts. With an angle
    // of 0 and an arc of 60, the sweep begins at the cast direction and lies wholly to one side of
    // it.
    RecordClass<BurstBulletsEffectRef, EffectRef>(types, "BurstBulletsEffectRef")
        .Member<&BurstBulletsEffectRef::launchEffectRef>("launchEffectRef")
        .Member<&BurstBulletsEffectRef::count>("count")
        .Member<&BurstBulletsEffectRef::spawnRadius>("spawnRadius")
        .Member<&BurstBulletsEffectRef::launchDistance>("launchDistance")
        .Member<&BurstBulletsEffectRef::angle>("angle")
        .Member<&BurstBulletsEffectRef::arc>("arc")
        .Member<&BurstBulletsEffectRef::interval>("interval");
    // With `runDuration` 3 and `duration` 5 it rolls for three seconds, waits for two and then
    // explodes, unless a unit comes near first. An `activationRadius` of 2 reaches 3.5 for a
    // vehicle whose radius is 1.5.
    RecordClass<RicochetRunnerEffectRef, EffectRef>(types, "RicochetRunnerEffectRef")
        .Member<&RicochetRunnerEffectRef::explosionEffectRef>("explosionEffectRef")
        .Member<&RicochetRunnerEffectRef::activationRadius>("activationRadius")
        .Member<&RicochetRunnerEffectRef::speed>("speed")
        .Member<&RicochetRunnerEffectRef::angleDeviation>("angleDeviation")
        .Member<&RicochetRunnerEffectRef::runDuration>("runDuration")
        .Member<&RicochetRunnerEffectRef::duration>("duration")
        .Member<&RicochetRunnerEffectRef::vfxName>("vfxName");
    RecordClass<ExplosiveRunnerEffectRef, EffectRef>(types, "ExplosiveRunnerEffectRef")
        .Member<&ExplosiveRunnerEffectRef::explosionEffectRef>("explosionEffectRef")
        .Member<&ExplosiveRunnerEffectRef::activationRadius>("activationRadius")
        .Member<&ExplosiveRunnerEffectRef::speed>("speed")
        .Member<&ExplosiveRunnerEffectRef::duration>("duration")
        .Member<&ExplosiveRunnerEffectRef::vfxName>("vfxName");
    RecordClass<MineEffectRef, EffectRef>(types, "MineEffectRef")
        .Member<&MineEffectRef::collisionEffectRef>("collisionEffectRef")
        .Member<&MineEffectRef::activationRadius>("activationRadius")
        .Member<&MineEffectRef::duration>("duration")
        .Member<&MineEffectRef::turns>("turns")
        .Member<&MineEffectRef::vfxName>("vfxName");
    // A duration of 0 does not mean endless: it gives the 0.2 s minimum. Lasting for the rest of
    // the match takes a negative value, as in the timed effects below.
    RecordClass<InvulnerabilityEffectRef, EffectRef>(types, "InvulnerabilityEffectRef")
        .Member<&InvulnerabilityEffectRef::duration>("duration")
        .Member<&InvulnerabilityEffectRef::vfxName>("vfxName");
    // The link is typed as the modifier base, so the class of the linked record decides what is
    // strengthened, be it damage, radius or flight distance. Tags must match in case too, unlike
    // `vfxName`.
    RecordClass<ModifierEffectRef, EffectRef>(types, "ModifierEffectRef")
        .Member<&ModifierEffectRef::modifierRef>("modifierRef")
        .Member<&ModifierEffectRef::duration>("duration")
        .Member<&ModifierEffectRef::vfxName>("vfxName");
    // Because these multiply, two of 50 percent give 1.5 times 1.5, or 2.25 times the speed, and
    // two of -50 percent leave a quarter of it.
    RecordClass<SpeedModifierEffectRef, EffectRef>(types, "SpeedModifierEffectRef")
        .Member<&SpeedModifierEffectRef::percent>("percent")
        .Member<&SpeedModifierEffectRef::duration>("duration")
        .Member<&SpeedModifierEffectRef::vfxName>("vfxName");
    // Percentages here are whole numbers, not fractions as in the effect modifiers: 10 and 15
    // together raise the chance by 25 points.
    RecordClass<CritChanceModifierEffectRef, EffectRef>(types, "CritChanceModifierEffectRef")
        .Member<&CritChanceModifierEffectRef::bonusPercent>("bonusPercent")
        .Member<&CritChanceModifierEffectRef::duration>("duration")
        .Member<&CritChanceModifierEffectRef::vfxName>("vfxName");
    RecordClass<EnergyPerSecModifierEffectRef, EffectRef>(types, "EnergyPerSecModifierEffectRef")
        .Member<&EnergyPerSecModifierEffectRef::bonusPercent>("bonusPercent")
        .Member<&EnergyPerSecModifierEffectRef::duration>("duration")
        .Member<&EnergyPerSecModifierEffectRef::vfxName>("vfxName");
    // An absolute amount, unlike the percentages around it: 20 and 30 raise the cap by 50 points.
    RecordClass<MaxEnergyModifierEffectRef, EffectRef>(types, "MaxEnergyModifierEffectRef")
        .Member<&MaxEnergyModifierEffectRef::bonusValue>("bonusValue")
        .Member<&MaxEnergyModifierEffectRef::duration>("duration")
        .Member<&MaxEnergyModifierEffectRef::vfxName>("vfxName");
    // These add up and do not compound: two of 25 percent give 50 percent more, not 56.25.
    RecordClass<ShootRateModifierEffectRef, EffectRef>(types, "ShootRateModifierEffectRef")
        .Member<&ShootRateModifierEffectRef::bonusPercent>("bonusPercent")
        .Member<&ShootRateModifierEffectRef::duration>("duration")
        .Member<&ShootRateModifierEffectRef::vfxName>("vfxName");
    // At 10 percent, dealing 200 damage heals 20.
    RecordClass<VampiricModifierEffectRef, EffectRef>(types, "VampiricModifierEffectRef")
        .Member<&VampiricModifierEffectRef::bonusPercent>("bonusPercent")
        .Member<&VampiricModifierEffectRef::duration>("duration")
        .Member<&VampiricModifierEffectRef::vfxName>("vfxName");
}

}  // namespace Tav::Kel
