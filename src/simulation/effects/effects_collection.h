// The live effects of a match, in the order of adding. Effects are told apart by identity, never by id.
#pragma once

#include <vector>

#include "simulation/effects/cast_context.h"
#include "simulation/effects/effect_state.h"

namespace Tav::Kel {

struct EffectsCollection {
    int nextInstanceID = 0;  ///< Travels with the state; ids come from the cast contexts instead.
    std::vector<Ptr<IEffectState>> effects;

    const std::vector<Ptr<IEffectState>>& activeEffects() const { return effects; }

    /// Stamps the effect with its cast and its instance id, and appends it.
    void AddEffect(Ptr<IEffectState> effect, const CastContext& context);
    /// Does nothing for an effect that is not in the list.
    void RemoveEffect(const IEffectState& effect);

    template <class Predicate>
    void RemoveAll(Predicate predicate) {
        std::erase_if(effects, [&](const Ptr<IEffectState>& effect) { return predicate(*effect); });
    }
};

}  // namespace Tav::Kel
