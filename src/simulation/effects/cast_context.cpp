/*
 * Derives the numbers that identify casts and effects. A child's context takes ability and caster
 * over from its parent and names that parent by instance id, and GetInstanceId hashes such a
 * context into the next id, so each id depends on the chain of parents above it. Nothing is stored
 * or counted here: callers must pass a different seed for each child of one parent.
 */
#include "simulation/effects/cast_context.h"

#include <limits>

#include "content/abilities/abilities.h"
#include "runtime/base/text.h"
#include "simulation/effects/effect_record_class.h"
#include "simulation/effects/effect_state.h"
#include "simulation/world/events.h"
#include "simulation/world/randomize.h"

namespace Tav::Kel {
namespace {

// XOR with a constant is reversible, so different class numbers keep different seeds; class 0 gets
// 3539.
constexpr int64_t classSeedMask = 0xDD3;

// Negative, because every other source of ability ids (child ids, pet ids, class seeds) is not.
constexpr int32_t firstEffectClassId = -1000;
constexpr int32_t firstEventClassId = -2000;
constexpr int32_t firstAbilityClassId = std::numeric_limits<int32_t>::min();

}  // namespace

CastContext GetCastContextForChildEffect(const IEffectState& effect, int64_t seed) {
    return {effect.sourceAbilityId, effect.casterPlayerIdx, effect.instanceId, seed};
}

// With no live instance to name as parent, the id is computed from the incoming context and the
// record's class.
CastContext GetCastContextForChildEffect(const CastContext& castContext, const EffectRef& effectRef,
                                         int64_t seed) {
    const int64_t parentId =
        EffectUtils::GetInstanceId(castContext, EffectTypesCache::GetSeedForEffect(effectRef));
    return {castContext.abilityId, castContext.casterPlayerIdx, parentId, seed};
}

// The caster's index is not hashed, so contexts that differ only in it give the same id.
int64_t EffectUtils::GetInstanceId(const CastContext& context, int64_t seed) {
    const int64_t hash = HelperRandomize::CombineSeed64(context.abilityId, context.parentInstanceId, seed,
                                                        context.additionalPerInstanceSeed);
    return HelperRandomize::Range64(0, std::numeric_limits<int64_t>::max(), hash);
}

int64_t EffectTypesCache::GetSeedForEffect(const IEffectState& effect) {
    return static_cast<int64_t>(effect.kind()) ^ classSeedMask;
}

int64_t EffectTypesCache::GetSeedForEffect(const EffectRef& effectRef) {
    return static_cast<int64_t>(ClassOf(effectRef)) ^ classSeedMask;
}

int32_t AbilityIds::GenerateId(const AbilityRef& abilityRef) {
    // The mask leaves 0 to 1073741823, so the sum cannot overflow and stays at or below
    // -1073741825, far under the effect and event ranges.
    return firstAbilityClassId + (HashText(ShortTypeName(typeid(abilityRef))) & 0x3FFFFFFF);
}

int32_t AbilityIds::GenerateId(const EffectRef& effectRef) {
    return firstEffectClassId + static_cast<int32_t>(ClassOf(effectRef));
}

int32_t AbilityIds::GenerateId(const Event& event) {
    return firstEventClassId + static_cast<int32_t>(event.kind());
}

}  // namespace Tav::Kel
