// What every bot of one think pass reads alike: the danger zones of the world, and how each tuning weighs
// them. A think changes no effect, so the view holds for a whole pass; it is made for one and dropped after.
#pragma once

#include <vector>

#include "simulation/ai/ai_queries.h"

namespace Tav::Kel {

class AIPassView {
public:
    /// The zone of one effect, or none, and the axes of the funnel that a bot sees in it.
    struct Zone {
        const IEffectState* effect = nullptr;
        int casterIdx = 0;
        bool isDanger = false;
        /// Its record is missing: every bot but its caster throws when it looks at it.
        bool isUnresolved = false;
        AIEstimatorExt::MapNotSafeArea area;
        UVector3 along;   ///< From the middle of the arena through the centre, or zero.
        UVector3 across;  ///< Horizontal, at right angles to `along`, or zero.
    };

    explicit AIPassView(const World& world);

    /// In the order of the world's effects, one for each.
    const std::vector<Zone>& zones() const { return zones_; }

    /// The weight of each zone other than a bouncing runner, by the reaction of that tuning: the same for
    /// every bot, since it draws on the effect alone. Entries of other zones are unspecified.
    const std::vector<float>& ReactionWeights(const AIPlayerSettings& settings);

private:
    struct Reaction {
        float delayMin = 0;
        float delayMax = 0;
        int ignoreChance = 0;
        std::vector<float> weights;
    };

    std::vector<Zone> zones_;
    std::vector<Reaction> reactions_;  ///< By tuning; a match has a few.
};

}  // namespace Tav::Kel
