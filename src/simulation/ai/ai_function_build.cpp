/*
 * Builds the field of one bot for one moment. Whether the bot waits for shots decides which layers
 * carry weight: the shooting ring and the firing line while it fights, the noise and the dips at
 * opponents while it wanders. Danger zones are copied from the pass, which can serve several bots,
 * and then adjusted for this one. Random values come from seeds that hold the bot's index and a
 * time slice, so they hold still between slices.
 */
#include "simulation/ai/ai_function.h"

#include <algorithm>

#include "content/abilities/abilities.h"
#include "content/combat/effects.h"
#include "content/combat/projectile_movers.h"
#include "content/combat/vehicles.h"
#include "simulation/ai/ai_pass_view.h"
#include "simulation/ai/ai_settings.h"
#include "simulation/paths/level_data.h"
#include "simulation/world/randomize.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

constexpr float UnitSpacing = 2.5f;

// The range of the last card's projectile mover, scaled by the launch modifiers in force for this
// player and by one of two settings, depending on whether the shot is a tap.
float PreferredRange(const Player& player, const AIPlayerSettings& settings) {
    const int lastCard = static_cast<int>(player.actions().size()) - 1;
    const LaunchProjectileEffectRef& effect =
        Require(AIEstimatorExt::GetLaunchAbility(player, lastCard).effectRef);
    const float distanceCoef =
        player.world().modifiers().launchProjectileQuery.GetResult(effect.tag, player.index()).distanceCoef;
    const float factor =
        AIMath::IsShootingTap(player, settings) ? settings.shootingTapRange : settings.shootingRange;
    return Require(effect.moverRef).aiShootingRange * distanceCoef * factor;
}

/// The weight of a bouncing runner is drawn again for each time slice, and for each bot.
float RunnerWeight(const Player& player, int64_t instanceId, const AIPlayerSettings& settings) {
    const int slice = AIMath::TimeSlice(player.world(), settings.rethinkInterval);
    const int64_t seed = HelperRandomize::CombineSeed64(player.index(), slice, instanceId);
    // A hit on the ignore chance gives weight 0, so the bot drives as if the zone were not there
    // until the slice ends.
    return HelperRandomize::Chance(static_cast<float>(settings.dangerIgnoreChance), seed) ? 0 : 1;
}

/// The zones of all effects but the unit's own. Throws NullReferenceException for a zone whose record is
/// missing, as the walk over the effects does.
void AddDangers(std::vector<AIDangerElement>& dangers, const Player& player, const AIPlayerSettings& settings,
                AIPassView& pass) {
    pass.RequireRecords(player.index());
    const AIPassView::Dangers& all = pass.DangersFor(settings);
    dangers.reserve(all.elements.size());
    std::vector<size_t> ownZones;
    size_t runStart = 0;
    const auto copyRun = [&](size_t end) {
        dangers.insert(dangers.end(), all.elements.begin() + static_cast<ptrdiff_t>(runStart),
                       all.elements.begin() + static_cast<ptrdiff_t>(end));
    };
    // Copies the stretches between the bot's own zones. With casters 2, 5, 2, 7 and bot 5, it
    // copies index 0, then the last call copies 2 and 3, and `ownZones` holds 1.
    for (size_t index = 0; index < all.casters.size(); ++index) {
        if (all.casters[index] == player.index()) {
            copyRun(index);
            runStart = index + 1;
            ownZones.push_back(index);
        }
    }
    copyRun(all.casters.size());

    for (size_t runner = 0; runner < all.runners.size(); ++runner) {
        const size_t index = all.runners[runner];
        // An own zone has no place in `dangers`; without this check the weight would land on the
        // zone that follows it.
        if (all.casters[index] == player.index()) continue;
        // Each own zone before `index` moved the copy one place forward: in the example above,
        // index 3 becomes 2. The binary search relies on `ownZones` being ascending, which the
        // walk above ensures.
        const auto ownBefore = std::ranges::lower_bound(ownZones, index) - ownZones.begin();
        dangers[index - static_cast<size_t>(ownBefore)].coefficient =
            RunnerWeight(player, all.runnerIds[runner], settings);
    }
}

// Elapsed seconds times a speed drawn for the slice. The second axis also mixes health into its
// seed, so a change of health redraws that speed in the middle of a slice.
UVector2 NoiseDrift(const Player& player, const AIPlayerSettings& settings) {
    const int slice = AIMath::TimeSlice(player.world(), settings.noiseTimeInterval);
    const int healthSalt = ToInt(player.state().health) << 10;
    const auto drift = [&](int32_t seed) {
        return AIMath::ToSeconds(player.world().timestampSimMS()) *
               HelperRandomize::RangeFloat(-settings.noiseSpeed, settings.noiseSpeed, seed);
    };
    return {drift(HelperRandomize::CombineSeed(player.index(), slice)),
            drift(HelperRandomize::CombineSeed(player.index(), slice, healthSalt))};
}

AIFiringLineElement MakeFiringLine(float coefficient, const Player& player, const AILevelView& level) {
    const PlayerState& state = player.state();
    // Without a target the line stays unblocked, and its profile is 0 everywhere.
    if (state.autoTargetId == noUnitId) return {.coefficient = coefficient};

    const UVector3 direction =
        (player.world().GetUnit(state.autoTargetId).state().position - state.position).normalized();
    // `sideways` is the direction turned a quarter in the horizontal plane: (0, 0, 1) gives (-1,
    // 0, 0). The width is the vehicle's diameter, so on level ground the profile gains 1 for each
    // diameter the bot moves off the line.
    return {.coefficient = coefficient,
            .isBlocked = AIMath::TestFiringLineWithEnvironment(level.blockers, state.position, direction),
            .origin = state.position,
            .sideways = {-direction.z, 0, direction.x},
            .width = 2 * Require(state.vehicleRef).radius};
}

bool IsOpponentOf(const Player& player, const Player& unit) {
    return unit.state().teamIndex != player.state().teamIndex && unit.isRunning();
}

}  // namespace

AILevelView::AILevelView(const LevelManager& levelManager)
    : blockers(AIMath::FindFiringLineBlockers(levelManager)) {
    for (const LevelData::Area& area : levelManager.GetAreas()) {
        // Areas at or above the size limit get no dip. The test counts height, but the width does
        // not: extents of 3 and 4 along x and z give 5.
        if (area.type == LevelData::AreaType::Unwalkable &&
            area.extents.magnitude() < AIMath::MaxObstacleExtent) {
            obstacles.push_back({1, area.center, UVector3(area.extents.x, 0, area.extents.z).magnitude()});
        }
    }
}

// Works out the level view and the pass for this call alone; a caller with several bots saves work
// by keeping both and using the other overload.
AIFunction CreateAIFunction(const World& world, const Player& player, const AIPlayerSettings& settings,
                            const CheatAIPlayerSettingsOverride& cheatSettings,
                            const LevelManager& levelManager) {
    AIPassView pass(world);
    return CreateAIFunction(world, player, settings, cheatSettings, AILevelView(levelManager), pass);
}

AIFunction CreateAIFunction(const World& world, const Player& player, const AIPlayerSettings& settings,
                            const CheatAIPlayerSettingsOverride& cheatSettings, const AILevelView& level,
                            AIPassView& pass) {
    const bool isWandering = AIMath::WaitingForShots(settings, player);
    const float whileWandering = isWandering ? 1 : 0;
    const float whileFighting = 1 - whileWandering;

    // Layers given only a weight start empty and are filled below. `arenaEdge` is not named and
    // keeps its default coefficient of 1.
    AIFunction field{
        .shooting = {settings.layerShootingWeight * whileFighting},
        .danger = {settings.layerDangerWeight},
        .avoidPlayer = {settings.layerAvoidTeammateWeight},
        .avoidOpponent = {settings.layerAvoidOpponentWeight},
        .noise = {settings.layerNoiseWeight, {{whileWandering, NoiseDrift(player, settings)}}},
        .supplyDrop = {settings.layerSupplyDropWeight * cheatSettings.layerSupplyDropWeight},
        .environmentCollision = {settings.layerEnvironmentCollisionWeight, level.obstacles},
        .firingLine = {settings.layerFiringLine, {MakeFiringLine(whileFighting, player, level)}},
    };

    float range = 0;
    for (const Player& unit : world.units()) {
        if (!IsOpponentOf(player, unit)) continue;
        // An empty ring layer marks the first opponent, so the range is worked out once, and not
        // at all without opponents. This has to stay ahead of the push below.
        if (field.shooting.elements.empty()) range = PreferredRange(player, settings);
        const UVector3 position = unit.state().position;
        field.shooting.elements.push_back({1, position, range});
        // Half the radius, because the dip is a bell: with a radius of 10 the width is 5, and at
        // distance 10 the profile is already 1 - exp(-4), about 0.98.
        field.avoidOpponent.elements.push_back(
            {whileWandering, position, settings.avoidOpponentRadius * 0.5f});
    }
    AddDangers(field.danger.elements, player, settings, pass);
    field.avoidPlayer.elements.reserve(world.state().players.size() + world.state().units.size());
    // The bot's own dip needs no filter: it is symmetric, so it adds no slope when sampled around
    // the bot's position.
    for (const Player& unit : world.units()) {
        field.avoidPlayer.elements.push_back({1, unit.state().position, UnitSpacing});
    }
    for (const Ptr<SupplyDrop>& drop : world.supplyDrops()) {
        // The comparison is strict: a drop created at 1000 with a delay of 500 counts only once
        // the clock has passed 1500.
        const bool hasLanded = WrapAdd(drop->creationTime, drop->dropDelay) < world.timestampSimMS();
        if (hasLanded) {
            field.supplyDrop.elements.push_back({isWandering ? 2.5f : 2, drop->targetPos});
        }
    }
    return field;
}
}  // namespace Tav::Kel
