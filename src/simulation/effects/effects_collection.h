// The live effects of a match, in the order of adding. Effects are told apart by identity, never by id.
// Adding, removing and counting an effect kind cost a constant: each listed effect knows its place, and a
// removal made while the effect system walks the list leaves a gap that the next reader closes, in one pass
// that keeps the order. A copy holds no gap, and a list written from outside, as a decoding writes it, is
// indexed anew by `Reindex`, which a world runs whenever it is bound to a state.
#pragma once

#include <array>
#include <vector>

#include "simulation/effects/cast_context.h"
#include "simulation/effects/effect_state.h"

namespace Tav::Kel {

struct EffectsCollection {
    int nextInstanceID = 0;  ///< Travels with the state; ids come from the cast contexts instead.
    /// Holds gaps only while removals are deferred, and only until `activeEffects` is next read. Entries put
    /// here directly, as the state's decoding does, count once `Reindex` has run; a change of length is
    /// noticed sooner.
    mutable std::vector<Ptr<IEffectState>> effects;

    EffectsCollection() = default;
    /// Copies the effects without gaps, and none of the bookkeeping of a walk.
    EffectsCollection(const EffectsCollection& other);
    /// What this list held stays alive until a walk of it ends.
    EffectsCollection& operator=(const EffectsCollection& other);

    /// Never holds a gap.
    const std::vector<Ptr<IEffectState>>& activeEffects() const {
        if (gaps_ != 0) CloseGaps();
        return effects;
    }

    /// Stamps the effect with its cast and its instance id, and appends it.
    void AddEffect(Ptr<IEffectState> effect, const CastContext& context);
    /// Removes the first entry that is this object; does nothing for an effect that is not in the list.
    void RemoveEffect(const IEffectState& effect);
    /// Entries, so an object listed twice counts twice.
    size_t CountOf(EffectKind kind) const;
    /// Indexes the list as it stands, whoever wrote it. Throws InvalidDataException for a missing effect.
    void Reindex() const;

    template <class Predicate>
    void RemoveAll(Predicate predicate) {
        if (gaps_ != 0) CloseGaps();
        std::erase_if(effects, [&](const Ptr<IEffectState>& effect) {
            if (!predicate(*effect)) return false;
            if (deferring_) removed_.push_back(effect);
            return true;
        });
        Reindex();
    }

    /// While one lives, removals leave gaps, and what they remove is kept alive: an effect that was listed
    /// when it began stays valid to the end. Its end closes the gaps.
    class DeferredRemovals {
    public:
        explicit DeferredRemovals(EffectsCollection& collection);
        ~DeferredRemovals();
        DeferredRemovals(const DeferredRemovals&) = delete;
        DeferredRemovals& operator=(const DeferredRemovals&) = delete;

    private:
        EffectsCollection& collection_;
    };

private:
    static constexpr size_t kindCount = static_cast<size_t>(EffectKind::DamageModifier) + 1;

    bool IsAt(const IEffectState& effect, size_t slot) const {
        return slot < effects.size() && effects[slot].get() == &effect;
    }
    /// The first entry that is this object, or `effects.size()`.
    size_t Find(const IEffectState& effect) const;
    void CloseGaps() const;
    /// Gives each entry from `first` on the position of the first entry of its object.
    void Renumber(size_t first) const;
    /// Indexes anew what someone else wrote to the list.
    void IndexIfWritten() const {
        if (effects.size() != listed_ + gaps_) Reindex();
    }

    // Bookkeeping of the entries written through the operations above; not part of the state.
    mutable size_t listed_ = 0;
    mutable size_t gaps_ = 0;
    mutable std::array<size_t, kindCount> countByKind_{};
    mutable bool listsAnObjectTwice_ =
        false;  ///< Nothing in the game adds one twice; then places are searched.
    bool deferring_ = false;
    std::vector<Ptr<IEffectState>> removed_;
};

}  // namespace Tav::Kel
