// What happens in a match. Effects link to further effects, so one cast is a small tree of records.
//
// An effect is applied either at a point or on a unit, and fails the match if applied in a way that its
// comment does not name. `vfxName` names a visual effect, ignoring case; empty means none. `tag` selects
// the caster's modifiers with the same `effectTag`. A negative `duration` lasts for the rest of the match,
// and any other at least 0.2 s.
#pragma once

#include "content/record.h"

namespace Tav::Kel {

/// The root of all effects. A record of this very class cannot be applied.
struct EffectRef : EntityRef {};

/// On a unit: one hit.
struct DamageEffectRef : EffectRef {
    float amount = 0;
    bool canCrit = false;
    std::string tag;
    std::string vfxName;
    std::string numbersTemplate;  ///< The view of the floating damage numbers.
};

/// On a unit: heals it once.
struct HealEffectRef : EffectRef {
    float amount = 0;  ///< Scaled by the caster's damage multiplier. Must not be negative.
    std::string vfxName;
};

/// Either way: damages every enemy in reach once.
struct ExplosionEffectRef : EffectRef {
    float damageAmount = 0;
    float damageWaveRadius = 0;
    float damagePartReducedByRadius = 0;  ///< The fraction that does *not* fall off with distance.
    bool canCrit = false;
    bool friendlyFire = false;
    std::string tag;
    std::string vfxName;
    std::string numbersTemplate;  ///< The view of the floating damage numbers.
};

/// Either way: applies an effect once on every enemy in reach.
struct AreaEffectRef : EffectRef {
    const EffectRef* effectRef = nullptr;
    float radius = 0;
    std::string tag;
};

/// At a point: a zone that applies an effect on each unit that enters, and lifts it when the unit leaves.
struct AuraEffectRef : EffectRef {
    const EffectRef* effectRef = nullptr;
    float radius = 0;
    float duration = 0;
    std::string tag;
    std::string vfxName;
    int turns = 0;  ///< Unused.
};

/// On a unit: jumps on to the nearest enemy not yet visited, and applies an effect on each one it reaches.
struct ChainEffectRef : EffectRef {
    const EffectRef* effectRef = nullptr;
    int bounceCount = 0;
    float interval = 0;
    float searchRadius = 0;
    std::string vfxName;
};

/// Either way: applies several effects in order, each in the way the set was applied.
struct SetEffectRef : EffectRef {
    std::vector<const EffectRef*> effectRefs;
};

/// At a point: a bare visual that lives the shortest time.
struct DummyEffectRef : EffectRef {
    std::string vfxName;
    float duration = 0;  ///< Unused.
};

/// On a unit: applies an effect on it again and again.
struct PeriodicEffectRef : EffectRef {
    const EffectRef* effectRef = nullptr;
    float interval = 0;
    int periods = 0;                 ///< Applications after the start; 0 or less: without end.
    bool startsImmediately = false;  ///< One more application at the start.
};

/// Either way: summons a bot for the caster's team at the source position.
struct SummonUnitEffectRef : EffectRef {
    std::string allyUnitData;   ///< Resource path of the unit description for a caster of team 0.
    std::string enemyUnitData;  ///< The same for every other team.
    float delay = 0;
    std::string tag;                             ///< Given to the unit, for scripts to find it by.
    const EffectRef* failedEffectRef = nullptr;  ///< Applied instead when the place is blocked.
};

/// On a unit: arms it with an effect that each of its triggers with the same tag releases.
struct TriggerableEffectRef : EffectRef {
    const EffectRef* effectRef = nullptr;
    std::string tag;  ///< Required.
    float duration = 0;
    std::string vfxName;
};

/// Either way: releases the caster's armed effects with this tag. They stay armed.
struct TriggerEffectRef : EffectRef {
    std::string tag;
};

/// Either way: launches one projectile from the source towards the target.
struct LaunchProjectileEffectRef : EffectRef {
    const ProjectileMoverRef* moverRef = nullptr;  ///< Must be a straight or an arc mover.
    float simulationTimeCoef = 0;                  ///< Seconds of flight per second of match time.
    bool canCollide = false;                       ///< False: passes through everything, and always misses.
    std::string tag;

    const EffectRef* onStartEffectRef = nullptr;     ///< At the launch position.
    const EffectRef* onHitEffectRef = nullptr;       ///< On the unit hit.
    const EffectRef* onHitPostEffectRef = nullptr;   ///< On the unit hit, right after `onHitEffectRef`.
    const EffectRef* onMissEffectRef = nullptr;      ///< At the last position, when no unit was hit.
    const EffectRef* onCompleteEffectRef = nullptr;  ///< At the last position, hit or miss, last of all.

    std::string vfxName;
    bool useParentVfx = false;  ///< Look like the nearest projectile among the effects that caused it.
    bool playMuzzleFlash = false;
    float duration = 0;  ///< Unused.
};

/// At a point: launches projectiles evenly around the full circle.
struct SideBulletsEffectRef : EffectRef {
    const LaunchProjectileEffectRef* launchEffectRef = nullptr;
    int count = 0;
    float spawnRadius = 0;     ///< From the origin to where each projectile starts.
    float launchDistance = 0;  ///< From the origin to where it flies.
};

/// At a point: launches projectiles inside an arc.
struct ConeBulletsEffectRef : EffectRef {
    const LaunchProjectileEffectRef* launchEffectRef = nullptr;
    int count = 0;
    float spawnRadius = 0;
    float launchDistance = 0;
    float angle = 0;  ///< Of the arc's middle from the cast direction.
    float arc = 0;
    ConeBulletsDistributeType distributeType = ConeBulletsDistributeType::FromCenter;
};

/// At a point: sweeps an arc with projectiles over time, following the caster.
struct BurstBulletsEffectRef : EffectRef {
    const LaunchProjectileEffectRef* launchEffectRef = nullptr;
    int count = 0;
    float spawnRadius = 0;
    float launchDistance = 0;
    float angle = 0;  ///< Of the arc's start from the cast direction.
    float arc = 0;
    float interval = 0;  ///< Between projectiles; 0 or less: all at once.
};

/// At a point: rolls along the ground, turns off obstacles, and explodes near a unit or at its end.
struct RicochetRunnerEffectRef : EffectRef {
    const ExplosionEffectRef* explosionEffectRef = nullptr;
    float activationRadius = 0;  ///< Added to the vehicle's radius.
    float speed = 0;
    float angleDeviation = 0;  ///< The largest random turn to either side after a bounce.
    float runDuration = 0;     ///< After this it stands and waits.
    float duration = 0;
    std::string vfxName;
};

/// Unused: cannot be applied.
struct ExplosiveRunnerEffectRef : EffectRef {
    const ExplosionEffectRef* explosionEffectRef = nullptr;
    float activationRadius = 0;
    float speed = 0;
    float duration = 0;
    std::string vfxName;
};

/// Unused: cannot be applied.
struct MineEffectRef : EffectRef {
    const ExplosionEffectRef* collisionEffectRef = nullptr;
    float activationRadius = 0;
    float duration = 0;
    int turns = 0;
    std::string vfxName;
};

/// On a unit: it takes no damage.
struct InvulnerabilityEffectRef : EffectRef {
    float duration = 0;
    std::string vfxName;
};

/// On a unit: a modifier strengthens the effects that it casts.
struct ModifierEffectRef : EffectRef {
    const EffectModifierRef* modifierRef = nullptr;
    float duration = 0;
    std::string vfxName;
};

/// On a unit: changes its speed. Several multiply.
struct SpeedModifierEffectRef : EffectRef {
    float percent = 0;  ///< Negative: slower.
    float duration = 0;
    std::string vfxName;
};

/// On a unit: raises its chance of a critical hit. Several add up.
struct CritChanceModifierEffectRef : EffectRef {
    float bonusPercent = 0;  ///< Percentage points.
    float duration = 0;
    std::string vfxName;
};

/// On a unit: it regains energy faster. Several add up.
struct EnergyPerSecModifierEffectRef : EffectRef {
    float bonusPercent = 0;
    float duration = 0;
    std::string vfxName;
};

/// On a unit: raises its energy cap. Several add up.
struct MaxEnergyModifierEffectRef : EffectRef {
    float bonusValue = 0;  ///< Energy points.
    float duration = 0;
    std::string vfxName;
};

/// On a unit: raises its rate of fire. Several add up.
struct ShootRateModifierEffectRef : EffectRef {
    float bonusPercent = 0;
    float duration = 0;
    std::string vfxName;
};

/// On a unit: the damage it deals heals it. Several add up.
struct VampiricModifierEffectRef : EffectRef {
    float bonusPercent = 0;  ///< Of the damage dealt.
    float duration = 0;
    std::string vfxName;
};

}  // namespace Tav::Kel
