#include "simulation/ai/ai_pass_view.h"

#include "simulation/ai/ai_settings.h"
#include "simulation/effects/effect_states.h"
#include "simulation/world/randomize.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

using AIEstimatorExt::EffectMap;

/// 0 for a zone that the bot ignores or has not noticed yet.
float ReactionWeight(const AIEstimatorExt::MapNotSafeArea& zone, float delayMin, float delayMax,
                     int ignoreChance) {
    const float reactionDelay = HelperRandomize::RangeFloat(delayMin, delayMax, zone.instanceId);
    const bool isIgnored = HelperRandomize::Range(0, 100, zone.instanceId) <= ignoreChance;
    return isIgnored || zone.elapsedTime < reactionDelay ? 0 : 1.5f;
}

}  // namespace

AIPassView::AIPassView(const World& world) {
    zones_.reserve(world.activeEffects().size());
    for (const Ptr<IEffectState>& effect : world.activeEffects()) {
        Zone& zone = zones_.emplace_back(Zone{.effect = effect.get(), .casterIdx = effect->casterPlayerIdx});
        try {
            const auto area = AIEstimatorExt::TransformEffectOfFlyingBullet(*effect);
            if (!area) continue;
            zone.isDanger = true;
            zone.area = *area;
        } catch (const NullReferenceException&) {
            zone.isUnresolved = true;
            continue;
        }
        const UVector3 center = zone.area.center;
        zone.along = center.normalized();
        zone.across = UVector3(-center.z, 0, center.x).normalized();
    }
}

const std::vector<float>& AIPassView::ReactionWeights(const AIPlayerSettings& settings) {
    for (const Reaction& reaction : reactions_) {
        if (reaction.delayMin == settings.dangerDelayReactionMin &&
            reaction.delayMax == settings.dangerDelayReactionMax &&
            reaction.ignoreChance == settings.dangerIgnoreChance) {
            return reaction.weights;
        }
    }
    Reaction& reaction = reactions_.emplace_back(Reaction{
        settings.dangerDelayReactionMin, settings.dangerDelayReactionMax, settings.dangerIgnoreChance});
    reaction.weights.resize(zones_.size());
    for (size_t index = 0; index < zones_.size(); ++index) {
        const Zone& zone = zones_[index];
        if (zone.isDanger && zone.area.type != EffectMap::RicochetRunnerEffect) {
            reaction.weights[index] =
                ReactionWeight(zone.area, reaction.delayMin, reaction.delayMax, reaction.ignoreChance);
        }
    }
    return reaction.weights;
}

}  // namespace Tav::Kel
