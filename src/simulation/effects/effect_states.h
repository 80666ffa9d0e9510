// Every kind of effect state. Each holds all that its simulator must remember from one step to the next.
#pragma once

#include <string>
#include <vector>

#include "runtime/base/ordered_map.h"
#include "simulation/effects/effect_modifiers.h"
#include "simulation/effects/effect_state.h"
#include "simulation/world/events.h"
#include "simulation/world/unit_state.h"

namespace Tav::Kel {

// Health. Both act in their first step and linger for the views; `pos` is where they come from.

struct DamageEffect : UnitEffect<EffectKind::Damage>, IEffectInWorld {
    float amount = 0;  ///< Before the caster's bonuses and a critical hit.
    std::string numbersTemplate;
    bool canCrit = false;
};

struct HealEffect : UnitEffect<EffectKind::Heal>, IEffectInWorld {
    float amount = 0;
};

// Circles. Their numbers already include the caster's modifiers.

/// Passes its record on, once, to every enemy inside.
struct AreaEffect : WorldEffect<EffectKind::Area>, IEffectInWorld {
    const AreaEffectRef* effectRef = nullptr;
    float radius = 0;
};

struct ExplosionEffect : WorldEffect<EffectKind::Explosion>, IEffectInWorld {
    const ExplosionEffectRef* effectRef = nullptr;
    float radius = 0;
    float damage = 0;
};

/// Passes its record on to any unit that enters, friend or foe, and takes it back when the unit leaves.
struct AuraEffect : WorldEffect<EffectKind::Aura>, IAuraEffect {
    const AuraEffectRef* effectRef = nullptr;
    OrderedMap<int, bool> appliedEffects;  ///< The units inside, by id.
    int childCount = 0;
};

// Projectiles.

/// Belongs to no unit: its owner stays 0, so it is listed, and cleared, with the effects of unit 0.
struct LaunchProjectileEffect : UnitEffect<EffectKind::LaunchProjectile> {
    const LaunchProjectileEffectRef* effectRef = nullptr;
    LaunchProjectileModifier mod;
    UVector3 sourcePos;
    UVector3 targetPos;
    UVector3 impactDirection;  ///< The flight direction of a straight projectile.
    float landingRadius = 0;
    UVector3 estimatedArrivalPos;
    UVector3 currentPos;  ///< Valid from its first step on.
    UVector3 hitPos;
    int hitUnitId = 0;
    int timesBounced = 0;
    bool hasCollided = false;  ///< With a unit.
    int childEffectCount = 0;
};

template <EffectKind K, class TRecord>
struct BulletsEffect : WorldEffect<K> {
    const TRecord* effectRef = nullptr;
    UVector3 sourcePos;
    UVector3 direction;
    int count = 0;  ///< Grows when the same parent resolves the same record again.
};

/// Fires evenly around the full circle.
struct SideBulletsEffect : BulletsEffect<EffectKind::SideBullets, SideBulletsEffectRef> {};

/// Fires across an arc, all at once.
struct ConeBulletsEffect : BulletsEffect<EffectKind::ConeBullets, ConeBulletsEffectRef> {};

/// Sweeps an arc over time, from wherever the caster is by then.
struct BurstBulletsEffect : BulletsEffect<EffectKind::BurstBullets, BurstBulletsEffectRef> {
    int numLaunched = 0;
};

// Effects that travel.

/// Jumps to the nearest enemy not yet visited, once per interval.
struct ChainEffect : WorldEffect<EffectKind::Chain> {
    const ChainEffectRef* effectRef = nullptr;
    int bounceCount = 0;
    int sourceUnitId = 0;
    int timesBounced = 0;
    std::vector<int> visitedUnits;
};

/// Rolls along the ground, turns off obstacles, and explodes near any unit or when its time is up.
struct RicochetRunnerEffect : WorldEffect<EffectKind::RicochetRunner> {
    UVector3 position;
    UVector3 direction;
    const RicochetRunnerEffectRef* effectRef = nullptr;
    bool stayAndWaitBlow = false;
    float runDuration = 0;
    float angleDeviation = 0;  ///< Degrees.
    bool wasChangedDirection = false;
    float activationRadius = 0;
};

// Effects that set off others.

/// An armed charge: every trigger that its owner casts with the same tag fires it, without using it up.
struct TriggerableEffect : UnitEffect<EffectKind::Triggerable> {
    const TriggerableEffectRef* effectRef = nullptr;
};

struct TriggerAtPointEffect : WorldEffect<EffectKind::TriggerAtPoint> {
    const TriggerEffectRef* effectRef = nullptr;
    UVector3 sourcePos;
    UVector3 targetPos;
    UVector3 direction;
};

struct TriggerOnTargetEffect : UnitEffect<EffectKind::TriggerOnTarget> {
    const TriggerEffectRef* effectRef = nullptr;
    UVector3 sourcePos;
    UVector3 direction;
};

/// Applies its record to its owner once per interval.
struct PersistentOnTargetEffect : UnitEffect<EffectKind::PersistentOnTarget> {
    const PeriodicEffectRef* effectRef = nullptr;
    UVector3 sourcePos;
    UVector3 direction;
    int period = 0;  ///< Applications so far.
};

/// Behaves like a trigger on a target, but the effect system does not accept it.
struct SetEffect : UnitEffect<EffectKind::Set> {
    const TriggerEffectRef* effectRef = nullptr;
    UVector3 sourcePos;
    UVector3 targetPos;
    UVector3 direction;
    int targetId = 0;
};

// Statuses: they act by being in their owner's effect list.

struct MaxSpeedModifierEffect : UnitEffect<EffectKind::MaxSpeedModifier> {
    float percentMaxSpeed = 0;
};

struct MaxEnergyModifierEffect : UnitEffect<EffectKind::MaxEnergyModifier> {
    const MaxEnergyModifierEffectRef* effectRef = nullptr;
};

struct EnergyPerSecModifierEffect : UnitEffect<EffectKind::EnergyPerSecModifier> {
    const EnergyPerSecModifierEffectRef* effectRef = nullptr;
};

struct ShootRateModifierEffect : UnitEffect<EffectKind::ShootRateModifier> {
    const ShootRateModifierEffectRef* effectRef = nullptr;
};

struct CritChanceModifierEffect : UnitEffect<EffectKind::CritChanceModifier> {
    const CritChanceModifierEffectRef* effectRef = nullptr;
};

struct VampiricModifierEffect : UnitEffect<EffectKind::VampiricModifier> {
    const VampiricModifierEffectRef* effectRef = nullptr;
};

struct ModifyBehaviourEffect : UnitEffect<EffectKind::ModifyBehaviour> {
    PlayerBehaviourFlags behaviour = PlayerBehaviourFlags::None;
};

/// The invulnerability that a unit has after coming back, shown with the track's visual.
Ptr<ModifyBehaviourEffect> MakeProtectionEffect(const TrackRef& trackRef, float duration);

/// Strengthens what its owner casts.
struct ModifierEffect : UnitEffect<EffectKind::Modifier> {
    const ModifierEffectRef* effectRef = nullptr;
};

struct DamageModifierEffect : UnitEffect<EffectKind::DamageModifier> {
    const DamageEffectModifierRef* Ref = nullptr;
};

/// Keeps matching effects off its owner.
struct ImmunityEffect : UnitEffect<EffectKind::Immunity> {
    EffectQuery query;
};

/// Removes matching effects from its owner.
struct DispelEffect : UnitEffect<EffectKind::Dispel> {
    EffectQuery query;
};

/// Removes channelled effects from its owner.
struct InterruptCastEffect : UnitEffect<EffectKind::InterruptCast> {
    InterruptCastEffect() {
        alignment = EffectAlignment::Negative;
        mechanic = EffectMechanic::Interrupt;
        family = EffectFamilies::Any;
    }
};

// New units.

struct SummonUnitEffect : WorldEffect<EffectKind::SummonUnit> {
    const SummonUnitEffectRef* effectRef = nullptr;
    UVector3 targetPos;
    UVector3 direction;
};

/// Waits, then shows a visual where a unit is about to appear.
struct SpawnMarkerEffect : WorldEffect<EffectKind::SpawnMarker> {
    float delay = 0;
    const SpawnMarkerRef* markerRef = nullptr;
    UVector3 position;
};

// Messages to the views.

/// A visual at a place.
struct DummyEffect : WorldEffect<EffectKind::Dummy>, IEffectInWorld {};

/// An animation cue on a unit.
struct DummyPlayerEffect : UnitEffect<EffectKind::DummyPlayer> {};

/// Carries an event until the event system has published it.
struct BroadcastEventEffect : WorldEffect<EffectKind::BroadcastEvent> {
    Ptr<Event> ev;
    bool isBroadcasted = false;
};

}  // namespace Tav::Kel
