// The class of an effect record as a number, to switch on and to seed ids with.
#pragma once

#include <cstdint>

#include "content/fwd.h"

namespace Tav::Kel {

/// Numbered clear of `EffectKind`. The numbers seed instance ids: keep them.
enum class EffectRecordClass : uint8_t {
    Area = 69,
    Aura,
    BurstBullets,
    Chain,
    ConeBullets,
    Damage,
    Dummy,
    Plain,
    Explosion,
    ExplosiveRunner,
    Heal,
    Invulnerability,
    LaunchProjectile,
    Mine,
    Modifier,
    RicochetRunner,
    Set,
    SideBullets,
    SpeedModifier,
    CritChanceModifier,
    EnergyPerSecModifier,
    MaxEnergyModifier,
    ShootRateModifier,
    VampiricModifier,
    SummonUnit,
    Trigger,
    Triggerable,
    Periodic,
};

/// Throws KeyNotFoundException for a class that is not listed.
EffectRecordClass ClassOf(const EffectRef& effectRef);

}  // namespace Tav::Kel
