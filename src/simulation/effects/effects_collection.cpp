/*
 * Keeps an ordered list of effects and, beside it, a slot hint in each effect, a count per kind
 * and a count of gaps. Adding and removing update these in place; when the length no longer equals
 * `listed_` plus `gaps_`, the next add, search or count rebuilds them through `Reindex`. During a
 * deferred walk a removal leaves a null entry and parks the effect in `removed_`, and `CloseGaps`
 * later squeezes the nulls out.
 */
#include "simulation/effects/effects_collection.h"

#include <algorithm>

#include "runtime/base/exceptions.h"

namespace Tav::Kel {

EffectsCollection::EffectsCollection(const EffectsCollection& other)
    : nextInstanceID(other.nextInstanceID), effects(other.activeEffects()) {
    Reindex();
}

EffectsCollection& EffectsCollection::operator=(const EffectsCollection& other) {
    if (this == &other) return *this;
    std::vector<Ptr<IEffectState>> copied = other.activeEffects();
    if (deferring_) {
        // Null entries are gaps whose effects already sit in `removed_`, so they are skipped.
        for (Ptr<IEffectState>& effect : effects) {
            if (effect) removed_.push_back(std::move(effect));
        }
    }
    nextInstanceID = other.nextInstanceID;
    effects = std::move(copied);
    // Zeroed before `Reindex`, which would otherwise excuse nulls in the new list as gaps of the
    // old one.
    gaps_ = 0;
    Reindex();
    return *this;
}

void EffectsCollection::AddEffect(Ptr<IEffectState> effect, const CastContext& context) {
    effect->sourceAbilityId = context.abilityId;
    effect->casterPlayerIdx = context.casterPlayerIdx;
    effect->instanceId = EffectUtils::GetInstanceId(context, EffectTypesCache::GetSeedForEffect(*effect));
    IndexIfWritten();
    // An object already listed keeps the hint to its first place; the flag makes `Find` search
    // from then on.
    if (IsAt(*effect, effect->listSlot_)) {
        listsAnObjectTwice_ = true;
    } else {
        effect->listSlot_ = effects.size();
    }
    ++countByKind_.at(static_cast<size_t>(effect->kind()));
    ++listed_;
    effects.push_back(std::move(effect));
}

size_t EffectsCollection::Find(const IEffectState& effect) const {
    IndexIfWritten();
    if (!listsAnObjectTwice_ && IsAt(effect, effect.listSlot_)) return effect.listSlot_;
    // A miss is searched: another list that holds the same object, such as a copy, may have moved its hint.
    const auto entry = std::ranges::find(effects, &effect, &Ptr<IEffectState>::get);
    return static_cast<size_t>(entry - effects.begin());
}

void EffectsCollection::RemoveEffect(const IEffectState& effect) {
    const size_t slot = Find(effect);
    if (slot == effects.size()) return;
    // `SIZE_MAX` fails the bounds check in `IsAt`, so the removed effect no longer claims a place.
    effects[slot]->listSlot_ = SIZE_MAX;
    --countByKind_.at(static_cast<size_t>(effect.kind()));
    --listed_;
    if (deferring_) {
        removed_.push_back(std::move(effects[slot]));
        ++gaps_;
        return;
    }
    effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(slot));
    // Later entries moved down by one: removing B from A, B, C, D gives C slot 1 and D slot 2.
    Renumber(slot);
}

size_t EffectsCollection::CountOf(EffectKind kind) const {
    IndexIfWritten();
    return countByKind_.at(static_cast<size_t>(kind));
}

void EffectsCollection::CloseGaps() const {
    // For A, null, C, null, E the first gap is slot 1; C and E become slots 1 and 2, and A is left
    // alone.
    const auto first = std::ranges::find(effects, nullptr);
    const auto firstSlot = static_cast<size_t>(first - effects.begin());
    effects.erase(std::remove(first, effects.end(), nullptr), effects.end());
    gaps_ = 0;
    Renumber(firstSlot);
}

void EffectsCollection::Renumber(size_t first) const {
    for (size_t slot = first; slot < effects.size(); ++slot) {
        IEffectState& effect = *effects[slot];
        // An earlier place that holds the same object: this pass gave it, or it precedes the pass.
        if (effect.listSlot_ < slot && IsAt(effect, effect.listSlot_)) {
            listsAnObjectTwice_ = true;
        } else {
            effect.listSlot_ = slot;
        }
    }
}

void EffectsCollection::Reindex() const {
    // Gaps are the only missing entries that this list makes itself; others come from outside data.
    const auto missing = static_cast<size_t>(std::ranges::count(effects, nullptr));
    // With one known gap, a second null must have come from outside and is refused before anything
    // is changed.
    if (missing > gaps_) throw InvalidDataException("The effect list holds a missing effect");
    if (missing != 0) std::erase(effects, nullptr);
    gaps_ = 0;
    listed_ = effects.size();
    countByKind_.fill(0);
    listsAnObjectTwice_ = false;
    for (const Ptr<IEffectState>& effect : effects) ++countByKind_.at(static_cast<size_t>(effect->kind()));
    // A stale place is never taken for an earlier entry: that entry is checked to be the same object.
    Renumber(0);
}

EffectsCollection::DeferredRemovals::DeferredRemovals(EffectsCollection& collection)
    : collection_(collection) {
    collection_.deferring_ = true;
}

EffectsCollection::DeferredRemovals::~DeferredRemovals() {
    collection_.deferring_ = false;
    if (collection_.gaps_ != 0) collection_.CloseGaps();
    // Released last, once the list is whole again.
    collection_.removed_.clear();
}

}  // namespace Tav::Kel
