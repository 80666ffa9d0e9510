#include "simulation/effects/effects_collection.h"

#include <algorithm>

namespace Tav::Kel {

void EffectsCollection::AddEffect(Ptr<IEffectState> effect, const CastContext& context) {
    effect->sourceAbilityId = context.abilityId;
    effect->casterPlayerIdx = context.casterPlayerIdx;
    effect->instanceId = EffectUtils::GetInstanceId(context, EffectTypesCache::GetSeedForEffect(*effect));
    // An object listed twice keeps the place of its first entry.
    if (!IsAt(*effect, effect->listSlot_)) effect->listSlot_ = effects.size();
    effects.push_back(std::move(effect));
}

size_t EffectsCollection::Find(const IEffectState& effect) const {
    if (IsAt(effect, effect.listSlot_)) return effect.listSlot_;
    const auto entry = std::ranges::find(effects, &effect, &Ptr<IEffectState>::get);
    return static_cast<size_t>(entry - effects.begin());
}

void EffectsCollection::RemoveEffect(const IEffectState& effect) {
    const size_t slot = Find(effect);
    if (slot == effects.size()) return;
    effects[slot]->listSlot_ = SIZE_MAX;
    if (deferring_) {
        removed_.push_back(std::move(effects[slot]));
        ++gaps_;
        return;
    }
    effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(slot));
    Renumber(slot);
}

void EffectsCollection::CloseGaps() const {
    const auto first = std::ranges::find(effects, nullptr);
    const auto firstSlot = static_cast<size_t>(first - effects.begin());
    effects.erase(std::remove(first, effects.end(), nullptr), effects.end());
    gaps_ = 0;
    Renumber(firstSlot);
}

void EffectsCollection::Renumber(size_t first) const {
    for (size_t slot = first; slot < effects.size(); ++slot) {
        IEffectState& effect = *effects[slot];
        if (effect.listSlot_ >= slot || !IsAt(effect, effect.listSlot_)) effect.listSlot_ = slot;
    }
}

EffectsCollection::DeferredRemovals::DeferredRemovals(EffectsCollection& collection)
    : collection_(collection) {
    collection_.deferring_ = true;
}

EffectsCollection::DeferredRemovals::~DeferredRemovals() {
    collection_.deferring_ = false;
    if (collection_.gaps_ != 0) collection_.CloseGaps();
    collection_.removed_.clear();
}

}  // namespace Tav::Kel
