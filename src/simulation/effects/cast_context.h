// The identity of a cast, and the ids derived from it. Equal sequences of casts give equal ids.
#pragma once

#include <cstdint>

#include "content/fwd.h"
#include "simulation/world/simulation_fwd.h"

namespace Tav::Kel {

struct CastContext {
    int abilityId = 0;
    int casterPlayerIdx = 0;                ///< -1 when no unit casts.
    int64_t parentInstanceId = 0;           ///< The effect that causes the new one, or any counter.
    int64_t additionalPerInstanceSeed = 0;  ///< Tells the children of one parent apart.
};

/// The context of child number `seed` of a live effect.
CastContext GetCastContextForChildEffect(const IEffectState& effect, int64_t seed);

/// The context of child number `seed` of a record that gets no state of its own, such as a set.
CastContext GetCastContextForChildEffect(const CastContext& castContext, const EffectRef& effectRef,
                                         int64_t seed);

namespace EffectUtils {

int64_t GetInstanceId(const CastContext& context, int64_t seed);

}  // namespace EffectUtils

/// One fixed seed per effect state class and per effect record class. The table needs no initialising.
namespace EffectTypesCache {

int64_t GetSeedForEffect(const IEffectState& effect);
int64_t GetSeedForEffect(const EffectRef& effectRef);

}  // namespace EffectTypesCache

/// One fixed number per class, for casts that no card started. The numbers stay clear of -1, of pet ids and
/// of the seeds above, which all serve as ability ids too.
namespace AbilityIds {

int32_t GenerateId(const AbilityRef& abilityRef);
int32_t GenerateId(const EffectRef& effectRef);
int32_t GenerateId(const Event& event);

}  // namespace AbilityIds

}  // namespace Tav::Kel
