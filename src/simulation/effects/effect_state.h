// What all effects have in common. An effect is plain data in the world's effect list; its behaviour is a
// stateless simulator chosen by its kind. Times are seconds of simulated time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "content/fwd.h"
#include "foundation/math/uvector3.h"
#include "runtime/base/object.h"
#include "simulation/effects/effect_classification.h"
#include "simulation/effects/vfx_names.h"
#include "simulation/world/simulation_fwd.h"

namespace Tav::Kel {

/// One value per state class. The numbers seed the instance ids, and so every critical hit: keep them.
enum class EffectKind : uint8_t {
    Dispel = 0,
    Immunity = 1,
    InterruptCast = 2,
    MaxSpeedModifier = 3,
    ModifyBehaviour = 4,
    Area = 5,
    Aura = 6,
    BurstBullets = 7,
    Chain = 8,
    ConeBullets = 9,
    CritChanceModifier = 10,
    Damage = 11,
    Dummy = 12,
    DummyPlayer = 13,
    EnergyPerSecModifier = 14,
    BroadcastEvent = 15,
    Explosion = 16,
    Heal = 17,
    LaunchProjectile = 18,
    MaxEnergyModifier = 19,
    Modifier = 20,
    PersistentOnTarget = 21,
    RicochetRunner = 22,
    Set = 23,
    ShootRateModifier = 24,
    SideBullets = 25,
    SpawnMarker = 26,
    SummonUnit = 27,
    TriggerAtPoint = 28,
    TriggerOnTarget = 29,
    Triggerable = 30,
    VampiricModifier = 31,
    DamageModifier = 40,
};

enum class EffectFlags : int32_t {
    None = 0,
    Channeling = 2,
    IgnoresImmunity = 4,
    IgnoresDispel = 8,
    SingleInstance = 16,
    SingleInstanceForWorld = 32,
    SingleInstanceForWorldByOneCaster = 64,
    KeepOnRespawn = 128,
};
template <>
inline constexpr bool isFlagSet<EffectFlags> = true;

enum class EffectPlayerAnimations : int32_t {
    Nope = 0,
    DoShot = 1,
    DoStopWithDamage = 2,
    DoHeal = 3,
    DoStruggle = 4,
    DoDamageDeceleration = 5,
    DoDamageAcceleration = 6,
    DoDamageTaken = 7,
    StartFastCruise = 8,
    DoDeceleration = 9,
    Charge = 10,
    BackPedal = 11,
    Jump = 12,
};

enum class EffectFinishFlags : int32_t { None = 0, Dispeled = 2 };

enum class EffectGroupingRules : int32_t { Sum = 0, Lowest = 1, Highest = 2 };

/// How equal effects combine.
struct EffectGrouping {
    int id = 0;
    EffectGroupingRules rules = EffectGroupingRules::Sum;

    bool operator==(const EffectGrouping&) const = default;
    int32_t GetHashCode() const;
};

namespace EffectGroupings {

constexpr EffectGrouping BasedOnRules(EffectGroupingRules rules) {
    return {-1, rules};
}
EffectGrouping BasedOnAbility(const AbilityRef& abilityRef, EffectGroupingRules rules);

}  // namespace EffectGroupings

struct BaseEffectState : virtual Object {
    int64_t instanceId = 0;  ///< A hash of the cast context: may be 0 or negative, and is not unique.
    float elapsedTime = 0;
    float duration = 0;
    VFXName vfxId = VFXName::EMPTY;
    int casterPlayerIdx = 0;      ///< -1 when no unit cast it.
    int sourceAbilityId = 0;      ///< Shared by all effects of one cast.
    int64_t parentAbilityId = 0;  ///< Instance id of the effect that made this one.
    EffectGrouping grouping;
    int power = 0;
    EffectFlags flags = EffectFlags::None;
    EffectPlayerAnimations effectPlayerAnimation = EffectPlayerAnimations::Nope;
    float startTime = 0;

    EffectKind kind() const { return kind_; }
    /// True for a `BasePlayerEffectState`.
    bool isOnPlayer() const { return isOnPlayer_; }

protected:
    explicit BaseEffectState(EffectKind kind, bool isOnPlayer = false)
        : kind_(kind), isOnPlayer_(isOnPlayer) {}

private:
    friend struct EffectsCollection;

    EffectKind kind_;
    bool isOnPlayer_;
    size_t listSlot_ = SIZE_MAX;  ///< Where the world's effect list holds it: a hint, checked before use.
};

/// An effect that a unit carries.
struct BasePlayerEffectState : BaseEffectState {
    int ownerPlayerIndex = 0;
    EffectAlignment alignment = EffectAlignment::Unknown;
    EffectMechanic mechanic = EffectMechanic::Unknown;
    EffectLocation location = EffectLocation::Target;
    EffectFamilies family = EffectFamilies::None;
    EffectFinishFlags finishFlags = EffectFinishFlags::None;

    EffectClassification GetClassification() const { return {alignment, mechanic, location, family}; }

protected:
    explicit BasePlayerEffectState(EffectKind kind) : BaseEffectState(kind, true) {}
};

/// Ties a state class to its kind.
template <EffectKind K, class Base>
struct EffectOf : Base {
    static constexpr EffectKind Kind = K;
    EffectOf() : Base(K) {}
};

template <EffectKind K>
using WorldEffect = EffectOf<K, BaseEffectState>;
template <EffectKind K>
using UnitEffect = EffectOf<K, BasePlayerEffectState>;

/// The effect as the state class `T`, or null. One comparison, so fit for walks over all effects.
template <class T>
T* EffectAs(BaseEffectState& effect) {
    return effect.kind() == T::Kind ? static_cast<T*>(&effect) : nullptr;
}

template <class T>
const T* EffectAs(const BaseEffectState& effect) {
    return effect.kind() == T::Kind ? static_cast<const T*>(&effect) : nullptr;
}

/// An effect that is shown at a fixed place.
struct IEffectInWorld {
    UVector3 pos;

    virtual ~IEffectInWorld() = default;
};

/// An effect that covers a circle on the ground for as long as it lives.
struct IAuraEffect {
    UVector3 pos;
    float radius = 0;

    virtual ~IAuraEffect() = default;
    UVector3 centerPos() const { return pos; }
};

}  // namespace Tav::Kel
