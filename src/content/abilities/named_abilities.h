// Abilities that the reference data may hold, but that cannot be cast: they are loaded and stored, and the
// game reads none of their own members.
#pragma once

#include "content/abilities/abilities.h"

namespace Tav::Kel {

// Declares plain data records that each extend AbilityRef with fields of their own. The base
// supplies the card and level by which CardRef::CacheReference files an ability under its card,
// while RegisterNamedAbilityRecords gives the record and its fields their text names. A field
// added here therefore needs a matching Member call there. The numbers start at 0 and the flags at
// false. AbilityCloneRef alone has behaviour: it picks an ability of another card by that card's
// rarity.
struct AbilityAbsorberRef : AbilityRef {
    float absorbDamageAmount = 0;
    float explosionRadius = 0;
};

struct AbilityAngryBeesRef : AbilityRef {
    float damageAmount = 0;
    float deliveryTime = 0;
    bool isTutorialBehavior = false;
    // A whole number, unlike the float interval that follows it.
    int missileCount = 0;
    float missileTimeInterval = 0;
};

struct AbilityAnvilRef : AbilityRef {
    bool canBeSelfTarget = false;
    float damagePercent = 0;
    float deliveryTime = 0;
    bool isRelativeEvaluation = false;
    bool needInterrupt = false;
};

struct AbilityArmorRef : AbilityRef {
    float damageReductionPercent = 0;
    float maxSpeedModifierPercent = 0;
};

// Has the same fields as AbilityChargeRef, but the two are unrelated types: a pointer to one
// cannot stand for the other, and a change to one leaves the other as it is.
struct AbilityBackPedalRef : AbilityRef {
    float impactDamage = 0;
    float impactRadius = 0;
    float speed = 0;
};

struct AbilityBatAssaultRef : AbilityRef {
    float criticalDamage = 0;
    // Separate from slowPercent below; setting one does not affect the other.
    float criticalSlowPercent = 0;
    float damage = 0;
    float silenceDuration = 0;
    float slowPercent = 0;
};

struct AbilityBerserkRef : AbilityRef {
    float incomingDamageModifierPercent = 0;
    float outgoingDamageModifierPercent = 0;
};

struct AbilityBlasterRef : AbilityRef {
    float actionDuration = 0;
    float additionalForwardDamage = 0;
    float damageAmount = 0;
    float forceAmount = 0;
    float forceDuration = 0;
};

struct AbilityBlazeRef : AbilityRef {
    float fireTrailTotalDuration = 0;
    float maxSpeedModifierPercent = 0;
    float partDamageFrequency = 0;
    float totalDamage = 0;
};

struct AbilityBlessRef : AbilityRef {
    float immunityDuration = 0;
};

struct AbilityBombardmentRef : AbilityRef {
    bool canBeSelfTarget = false;
    float damageAmount = 0;
    float deliveryTime = 0;
    float forceAmount = 0;
    float forceDuration = 0;
    float speedSlowDownPercent = 0;
};

struct AbilityBristleRef : AbilityRef {
    float reflectDamagePercent = 0;
    float totalDamageReflection = 0;
};

struct AbilityBulwarkRef : AbilityRef {
    // Has no Percent suffix, unlike the field in AbilityArmorRef, and nothing here fixes its
    // scale.
    float damageReduction = 0;
    float instantSlowPercent = 0;
    float maxSpeedModifierDuration = 0;
};

struct AbilityChargeRef : AbilityRef {
    float impactDamage = 0;
    float impactRadius = 0;
    float speed = 0;
};

struct AbilityClapRef : AbilityRef {
    float damageAmount = 0;
    float waveRadius = 0;
};

// The only record here with a method. Its lookup uses clonedCardLevel and nothing else from this
// struct.
struct AbilityCloneRef : AbilityRef {
    int additionalCost = 0;
    NullableMap<EntityRefId, int> clonedCardLevel;  ///< Card rarity id to card level.
    // This and the other three copied...Level fields name a rarity in the field itself. They are
    // independent of clonedCardLevel: changing one does not alter the level that the lookup finds.
    int copiedCommonLevel = 0;
    int copiedEpicLevel = 0;
    int copiedLegendaryLevel = 0;
    int copiedRareLevel = 0;
    // The lookup does not compare this with the source card's cost, so it returns an ability for a
    // card above this value as well.
    int maxCardCost = 0;

    /// The ability of `sourceCardRef` at the level listed for its rarity. Throws when there is none.
    const AbilityRef* GetCloneAbilityRefByCardRef(const CardRef& sourceCardRef) const;
};

struct AbilityDamnationRef : AbilityRef {
    float damageMultiplierPercent = 0;
};

struct AbilityEatMyDustRef : AbilityRef {
    float instantHealingAmount = 0;
    float maxSpeedModifierPercent = 0;
    // AbilityPitStopRef has the same two words in the other order, healingStep.
    float stepHealing = 0;
    float totalOvertimeHealingAmount = 0;
};

struct AbilityFireTyreRef : AbilityRef {
    float acceleration = 0;
    float activationRadius = 0;
    float deliveryTime = 0;
    float fireDuration = 0;
    float forwardScanShift = 0;
    float forwardScanShiftGrowth = 0;
    float instantDamage = 0;
    float maxSpeed = 0;
    float startSpeed = 0;
    float totalFireDamage = 0;
};

struct AbilityFlyingPianoRef : AbilityRef {
    float impactDamage = 0;
    float impactDelay = 0;
    // Distinct from impactSlowPercent, which has a duration and a radius named to match it.
    float impactInstantSlowPercent = 0;
    float impactSlowDuration = 0;
    float impactSlowPercent = 0;
    float impactSlowRadius = 0;
    float zoneSlowDuration = 0;
    float zoneSlowPercent = 0;
    float zoneSlowRadius = 0;
};

struct AbilityForceShieldRef : AbilityRef {
    float strength = 0;
};

struct AbilityFortifyRef : AbilityRef {
    float damageReduction = 0;
    float maxSpeedModifierPercent = 0;
};

struct AbilityHitMeHarderRef : AbilityRef {
    float damageCapacity = 0;
};

struct AbilityHugTimeRef : AbilityRef {
    float casterMaxSpeedDuration = 0;
    float casterMaxSpeedPercent = 0;
    float targetMaxSpeedDuration = 0;
    float targetMaxSpeedPercent = 0;
    // The spelling is also used in AbilityMedkitRef, AbilityPitStopRef and AbilityTaxesDeathRef
    // and in the registered names, so a change has to cover both files.
    bool useChanelling = false;
};

struct AbilityHurricaneRef : AbilityRef {
    bool canBeSelfTarget = false;
    float maxSpeedSlowDownPercent = 0;
    float partDamageFrequency = 0;
    float totalDamage = 0;
};

struct AbilityLuckyTrioRef : AbilityRef {
    float damageAmount = 0;
    float deliveryTime = 0;
    int missileCount = 0;
};

// Empty on purpose of typing: the separate struct lets the record be registered under its own name
// while it carries only the inherited fields.
struct AbilityMaladyRef : AbilityRef {};

struct AbilityMedkitRef : AbilityRef {
    float healingAmount = 0;
    bool useChanelling = false;
};

struct AbilityMegawattMineRef : AbilityRef {
    float activationRadius = 0;
    float silenceDuration = 0;
    // The word order differs from the speedSlowDownPercent of other records, and the registered
    // name follows it exactly.
    float slowSpeedDownDuration = 0;
    float slowSpeedDownPercent = 0;
};

struct AbilityMineRef : AbilityRef {
    float activationRadius = 0;
    bool canBeSelfTarget = false;
    float damageAmount = 0;
    float damageWaveRadius = 0;
    float forceAmount = 0;
    float forceDuration = 0;
};

struct AbilityOilPuddleRef : AbilityRef {
    float radius = 0;
    float reduceAccelerationPercent = 0;
    float reduceSpeedPercent = 0;
};

struct AbilityPainkillersRef : AbilityRef {
    float healingAmount = 0;
};

struct AbilityPanaceaRef : AbilityRef {
    float healingAmount = 0;
};

struct AbilityPitStopRef : AbilityRef {
    float healingAmount = 0;
    float healingStep = 0;
    float reduceAccelerationPercent = 0;
    float reduceSpeedPercent = 0;
    float slowDuration = 0;
    bool useChanelling = false;
};

// Adds nothing to AbilityRef, and is a type of its own for the same reason as AbilityMaladyRef.
struct AbilityPlanarShiftRef : AbilityRef {};

struct AbilityPurgeRef : AbilityRef {
    float silenceDuration = 0;
};

struct AbilityRainOfLifeRef : AbilityRef {
    float healingAmount = 0;
};

struct AbilityRejuvenateRef : AbilityRef {
    float healthTotalAmount = 0;
};

struct AbilityRollingBoulderRef : AbilityRef {
    float acceleration = 0;
    // Kept apart from forceAmount below, so the caster's force can have another strength and
    // duration.
    float casterForceAmount = 0;
    float casterForceDuration = 0;
    float damageAmount = 0;
    float forceAmount = 0;
    float forceDuration = 0;
    // A count, and the only int among the floats of this struct.
    int maxCollisions = 0;
    float maxSpeed = 0;
    float radius = 0;
    float speedLoss = 0;
    float startSpeed = 0;
};

// Repeats the fields of AbilityMineRef instead of inheriting them, so code written for one does
// not accept the other.
struct AbilityRunChickRef : AbilityRef {
    float acceleration = 0;
    float activationRadius = 0;
    bool canBeSelfTarget = false;
    float damageAmount = 0;
    float damageWaveRadius = 0;
    float forceAmount = 0;
    float forceDuration = 0;
    float maxSpeed = 0;
};

struct AbilityShatterRef : AbilityRef {
    float damageAmount = 0;
};

struct AbilityShieldArrayRef : AbilityRef {
    int layerCount = 0;
};

struct AbilitySpiritsRef : AbilityRef {
    bool canBeSelfTarget = false;
    float speedSlowDownPercent = 0;
    float totalDamage = 0;
};

struct AbilityStompRef : AbilityRef {
    float flightSpeed = 0;
    float impactDamage = 0;
    float impactRadius = 0;
    float impactSlowdownDuration = 0;
    float impactSlowdownPercent = 0;
    float jumpDelay = 0;
};

struct AbilitySupernovaRef : AbilityRef {
    float damageAmount = 0;
    float damageWaveRadius = 0;
    float forceAmount = 0;
    float forceDuration = 0;
    float selfDamageAmount = 0;
};

struct AbilityTaxesDeathRef : AbilityRef {
    int additionalCost = 0;
    int maxCardCost = 0;
    bool useChanelling = false;
};

// Field for field the same as AbilityTornadoRef, including types and defaults, yet separate; edits
// to one do not reach the other.
struct AbilityTempestRef : AbilityRef {
    float damageAmount = 0;
    float forceAmount = 0;
    float forceDuration = 0;
    bool needInterrupt = false;
    int periodCount = 0;
    float periodDuration = 0;
};

struct AbilityTheGiftRef : AbilityRef {
    bool canBeSelfTarget = false;
    float damageAmount = 0;
    // A value of its own beside deliveryTime, not computed from it.
    float deliveryDeltaTime = 0;
    float deliveryTime = 0;
    float stunDuration = 0;
};

struct AbilityTornadoRef : AbilityRef {
    float damageAmount = 0;
    float forceAmount = 0;
    float forceDuration = 0;
    bool needInterrupt = false;
    int periodCount = 0;
    float periodDuration = 0;
};

struct AbilityVampiricRef : AbilityRef {
    float damageConversionPercent = 0;
    float healCapacity = 0;
};

}  // namespace Tav::Kel
