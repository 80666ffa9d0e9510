/*
 * Gathers the danger zones of the world once, then weighs them for each distinct tuning that a bot
 * brings. The constructor turns the active effects into zones with their directions; DangersFor
 * builds the weighted list on the first request and returns the stored one afterwards. Effects
 * that could not be read are set aside, and RequireRecords raises their error only for the units
 * concerned.
 */
#include "simulation/ai/ai_pass_view.h"

#include <bit>
#include <cstdint>

#include "simulation/ai/ai_settings.h"
#include "simulation/effects/effect_states.h"
#include "simulation/world/randomize.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

/// 0 for a zone that the bot ignores or has not noticed yet.
float ReactionWeight(const AIEstimatorExt::MapNotSafeArea& zone, float delayMin, float delayMax,
                     int ignoreChance) {
    // Both draws are seeded by the effect's id, so the outcome holds from think to think. With a
    // drawn delay of 0.4 s, a zone 0.3 s old weighs 0 and one 0.5 s old weighs 1.5, unless it is
    // ignored.
    const float reactionDelay = HelperRandomize::RangeFloat(delayMin, delayMax, zone.instanceId);
    const bool isIgnored = HelperRandomize::Range(0, 100, zone.instanceId) <= ignoreChance;
    return isIgnored || zone.elapsedTime < reactionDelay ? 0 : 1.5f;
}

/// To the bit: -0 and +0 compare equal, yet a radius of -0 turns a zone's profile from 1 to 0.
bool IsSame(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

}  // namespace

AIPassView::AIPassView(const World& world) {
    zones_.reserve(world.activeEffects().size());
    for (const Ptr<IEffectState>& effect : world.activeEffects()) {
        std::optional<AIEstimatorExt::MapNotSafeArea> area;
        try {
            area = AIEstimatorExt::TransformEffectOfFlyingBullet(*effect);
        } catch (const NullReferenceException&) {
            // Left to the bots that look at it, which throw alike.
            unresolved_.push_back(effect.get());
        }
        if (!area) continue;
        // The centre doubles as a direction from the origin: (3, 0, 4) gives along (0.6, 0, 0.8)
        // and across (-0.8, 0, 0.6).
        const UVector3 center = area->center;
        zones_.push_back({.casterIdx = effect->casterPlayerIdx,
                          .area = *area,
                          .along = center.normalized(),
                          .across = UVector3(-center.z, 0, center.x).normalized()});
    }
}

// The returned reference lasts until a call adds another tuning, since the vector may then move
// its entries.
const AIPassView::Dangers& AIPassView::DangersFor(const AIPlayerSettings& settings) {
    for (const Tuning& tuning : tunings_) {
        if (IsSame(tuning.delayMin, settings.dangerDelayReactionMin) &&
            IsSame(tuning.delayMax, settings.dangerDelayReactionMax) &&
            tuning.ignoreChance == settings.dangerIgnoreChance &&
            IsSame(tuning.radiusMultiplier, settings.dangerRadiusMultiplier)) {
            return tuning.dangers;
        }
    }
    Tuning& tuning =
        tunings_.emplace_back(Tuning{settings.dangerDelayReactionMin, settings.dangerDelayReactionMax,
                                     settings.dangerIgnoreChance, settings.dangerRadiusMultiplier});
    Dangers& dangers = tuning.dangers;
    dangers.elements.reserve(zones_.size());
    dangers.casters.reserve(zones_.size());
    for (const Zone& zone : zones_) {
        const bool isRunner = zone.area.type == AIEstimatorExt::EffectMap::RicochetRunnerEffect;
        if (isRunner) {
            // Taken before the element is added, so it is that element's own index. Its
            // coefficient stays 0 until a bot puts in its own draw.
            dangers.runners.push_back(dangers.elements.size());
            dangers.runnerIds.push_back(zone.area.instanceId);
        }
        dangers.elements.push_back(
            {.coefficient =
                 isRunner ? 0
                          : ReactionWeight(zone.area, tuning.delayMin, tuning.delayMax, tuning.ignoreChance),
             .center = zone.area.center,
             .along = zone.along,
             .across = zone.across,
             .radius = zone.area.radius * tuning.radiusMultiplier});
        dangers.casters.push_back(zone.casterIdx);
    }
    return dangers;
}

void AIPassView::RequireRecords(int unitIndex) const {
    for (const IEffectState* effect : unresolved_) {
        // Repeated only for its exception; the result is dropped. Skipping the caster matches
        // GetDangerZones, which passes over a unit's own effects before reading them.
        if (effect->casterPlayerIdx != unitIndex) AIEstimatorExt::TransformEffectOfFlyingBullet(*effect);
    }
}

}  // namespace Tav::Kel
