// What every bot of one think pass reads alike: the danger zones of the world, and how each tuning weighs
// them. A think changes no effect, so the view holds for a whole pass; it is made for one and dropped after.
#pragma once

#include <vector>

#include "simulation/ai/ai_function.h"

namespace Tav::Kel {

class AIPassView {
public:
    /// The danger elements of all zones for one tuning, in the order of the world's effects.
    struct Dangers {
        std::vector<AIDangerElement> elements;
        std::vector<int> casters;        ///< By element.
        std::vector<size_t> runners;     ///< The elements of bouncing runners, whose weight each bot draws.
        std::vector<int64_t> runnerIds;  ///< Their effects' instance ids.
    };

    explicit AIPassView(const World& world);

    /// The same for every bot of that tuning, since the draws rest on the effect alone.
    const Dangers& DangersFor(const AIPlayerSettings& settings);
    /// Throws NullReferenceException for an effect whose record is missing, unless the unit cast it.
    void RequireRecords(int unitIndex) const;

private:
    struct Zone {
        int casterIdx = 0;
        AIEstimatorExt::MapNotSafeArea area;
        UVector3 along;   ///< From the middle of the arena through the centre, or zero.
        UVector3 across;  ///< Horizontal, at right angles to `along`, or zero.
    };
    struct Tuning {
        float delayMin = 0;
        float delayMax = 0;
        int ignoreChance = 0;
        float radiusMultiplier = 0;
        Dangers dangers;
    };

    std::vector<Zone> zones_;
    std::vector<const IEffectState*> unresolved_;
    std::vector<Tuning> tunings_;  ///< A match has a few.
};

}  // namespace Tav::Kel
