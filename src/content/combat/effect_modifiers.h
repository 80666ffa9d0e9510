// Modifiers strengthen the effects that a unit casts. Coefficients are fractions that add up on a factor
// of 1, so 0.25 and 0.5 together give 1.75.
#pragma once

#include "content/record.h"

namespace Tav::Kel {

struct EffectModifierRef : EntityRef {
    std::string effectTag;  ///< The `tag` of the effects it changes, compared exactly. Required.
};

/// Of hits and explosions.
struct DamageEffectModifierRef : EffectModifierRef {
    float damageCoef = 0;
};

/// Of auras, areas and explosions.
struct RadiusEffectModifierRef : EffectModifierRef {
    float radiusCoef = 0;
};

/// Of auras.
struct TimeEffectModifierRef : EffectModifierRef {
    float bonusTime = 0;
};

/// Of how fast projectiles fly.
struct TimeScaleEffectModifierRef : EffectModifierRef {
    float timeScaleCoef = 0;
};

/// Of how far projectiles fly. The data spells the class name this way.
struct DistanceEffectModiferRef : EffectModifierRef {
    float distanceCoef = 0;
};

/// Of how often straight projectiles bounce off obstacles.
struct BounceEffectModifierRef : EffectModifierRef {
    int bonusBounce = 0;
};

}  // namespace Tav::Kel
