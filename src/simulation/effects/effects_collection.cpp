#include "simulation/effects/effects_collection.h"

namespace Tav::Kel {

void EffectsCollection::AddEffect(Ptr<IEffectState> effect, const CastContext& context) {
    effect->sourceAbilityId = context.abilityId;
    effect->casterPlayerIdx = context.casterPlayerIdx;
    effect->instanceId = EffectUtils::GetInstanceId(context, EffectTypesCache::GetSeedForEffect(*effect));
    effects.push_back(std::move(effect));
}

void EffectsCollection::RemoveEffect(const IEffectState& effect) {
    // Most effects are short-lived, and so stand near the end.
    const auto entry = std::find_if(effects.rbegin(), effects.rend(),
                                    [&](const Ptr<IEffectState>& listed) { return listed.get() == &effect; });
    if (entry != effects.rend()) effects.erase(std::next(entry).base());
}

}  // namespace Tav::Kel
