#include "simulation/ai/ai_function.h"

#include "content/abilities/abilities.h"
#include "content/combat/effects.h"
#include "content/combat/projectile_movers.h"
#include "content/combat/vehicles.h"
#include "simulation/ai/ai_queries.h"
#include "simulation/ai/ai_settings.h"
#include "simulation/paths/level_data.h"
#include "simulation/world/randomize.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

using AIEstimatorExt::MapNotSafeArea;

constexpr float UnitSpacing = 2.5f;
constexpr float ShootingRingWidth = 6;
constexpr float DangerStretch = 1.5f;
constexpr float ArenaRadius = 18.5f;

float Bell(float x) {
    return UMathf::Exp(-(x * x));
}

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

/// 0 for a zone that the bot ignores or has not noticed yet.
float DangerCoefficient(const Player& player, const MapNotSafeArea& zone, const AIPlayerSettings& settings) {
    if (zone.type == AIEstimatorExt::EffectMap::RicochetRunnerEffect) {
        const int slice = AIMath::TimeSlice(player.world(), settings.rethinkInterval);
        const int64_t seed = HelperRandomize::CombineSeed64(player.index(), slice, zone.instanceId);
        return HelperRandomize::Chance(static_cast<float>(settings.dangerIgnoreChance), seed) ? 0 : 1;
    }
    const float reactionDelay = HelperRandomize::RangeFloat(settings.dangerDelayReactionMin,
                                                            settings.dangerDelayReactionMax, zone.instanceId);
    const bool isIgnored = HelperRandomize::Range(0, 100, zone.instanceId) <= settings.dangerIgnoreChance;
    return isIgnored || zone.elapsedTime < reactionDelay ? 0 : 1.5f;
}

AIDangerElement MakeDanger(const Player& player, const MapNotSafeArea& zone,
                           const AIPlayerSettings& settings) {
    return {.coefficient = DangerCoefficient(player, zone, settings),
            .center = zone.center,
            .along = zone.center.normalized(),
            .across = UVector3(-zone.center.z, 0, zone.center.x).normalized(),
            .radius = zone.radius * settings.dangerRadiusMultiplier};
}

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

std::vector<AIAvoidElement> MakeObstacles(const LevelManager& levelManager) {
    std::vector<AIAvoidElement> obstacles;
    for (const LevelData::Area& area : levelManager.GetAreas()) {
        if (area.type == LevelData::AreaType::Unwalkable &&
            area.extents.magnitude() < AIMath::MaxObstacleExtent) {
            obstacles.push_back({1, area.center, UVector3(area.extents.x, 0, area.extents.z).magnitude()});
        }
    }
    return obstacles;
}

AIFiringLineElement MakeFiringLine(float coefficient, const Player& player,
                                   const LevelManager& levelManager) {
    const PlayerState& state = player.state();
    if (state.autoTargetId == noUnitId) return {.coefficient = coefficient};

    const UVector3 direction =
        (player.world().GetUnit(state.autoTargetId).state().position - state.position).normalized();
    return {.coefficient = coefficient,
            .isBlocked = AIMath::TestFiringLineWithEnvironment(levelManager, state.position, direction),
            .origin = state.position,
            .sideways = {-direction.z, 0, direction.x},
            .width = 2 * Require(state.vehicleRef).radius};
}

}  // namespace

float AIShootingElement::Profile(UVector3 position) const {
    return Bell((UVector3::Distance(position, opponent) - range - ShootingRingWidth) / ShootingRingWidth);
}

float AIDangerElement::Profile(UVector3 position) const {
    const UVector3 offset = position - center;
    const UVector3 inEllipse(UVector3::Dot(along, offset) / DangerStretch, 0, UVector3::Dot(across, offset));
    return UMathf::Clamp01(inEllipse.magnitude() / radius);
}

float AIAvoidElement::Profile(UVector3 position) const {
    // From here on the dip is too shallow to change a float, which spares most elements the exponential.
    constexpr float flatBeyond = 4.25f;
    const float widths = UVector3::Distance(position, center) / width;
    return widths > flatBeyond ? 1 : 1 - Bell(widths);
}

float AINoiseElement::Profile(UVector3 position) const {
    constexpr float period = 32;
    constexpr float turn = 6.283186f;
    return UMathf::Sin((position.x + drift.x) * turn / period) *
           UMathf::Cos((position.z + drift.y) * turn / period);
}

float AISupplyDropElement::Profile(UVector3 position) const {
    const float distance = UVector3::Distance(position, center);
    return (Bell(distance / 2.5f) + Bell(distance / 12.5f)) * 0.5f;
}

float AIEnvironmentFieldCircle::Profile(UVector3 position) const {
    return UMathf::Exp(-UMathf::Pow(position.magnitude() / ArenaRadius, 36)) - 1;
}

float AIEnvironmentFieldCapsule::Profile(UVector3 position) const {
    constexpr float halfLength = 16;
    constexpr float radius = 9;
    position.z -= UMathf::Clamp(position.z, -halfLength, halfLength);
    return 1 - UMathf::Clamp01(position.magnitude() - radius);
}

float AIFiringLineElement::Profile(UVector3 position) const {
    return isBlocked ? UMathf::Abs(UVector3::Dot(sideways, position - origin)) / width : 0;
}

float AIFunction::Evaluate(UVector3 position) const {
    // One running sum, and no skipping of what weighs nothing: order and NaNs both show in the result.
    float sum = 0;
    const auto addElement = [&](float layerCoefficient, const auto& element) {
        sum += layerCoefficient * element.coefficient * element.Profile(position);
    };
    const auto addLayer = [&](const auto& layer) {
        for (const auto& element : layer.elements) {
            addElement(layer.coefficient, element);
        }
    };
    addLayer(shooting);
    addLayer(danger);
    addLayer(avoidPlayer);
    addLayer(avoidOpponent);
    addLayer(noise);
    addLayer(supplyDrop);
    addLayer(environmentCollision);
    addElement(environmentCollision.coefficient, arenaEdge);
    addLayer(firingLine);
    return sum / LayerCount;
}

AIFunction CreateAIFunction(const World& world, const Player& player, const AIPlayerSettings& settings,
                            const CheatAIPlayerSettingsOverride& cheatSettings,
                            const LevelManager& levelManager) {
    const bool isWandering = AIMath::WaitingForShots(settings, player);
    const float whileWandering = isWandering ? 1 : 0;
    const float whileFighting = 1 - whileWandering;

    AIFunction field{
        .shooting = {settings.layerShootingWeight * whileFighting},
        .danger = {settings.layerDangerWeight},
        .avoidPlayer = {settings.layerAvoidTeammateWeight},
        .avoidOpponent = {settings.layerAvoidOpponentWeight},
        .noise = {settings.layerNoiseWeight, {{whileWandering, NoiseDrift(player, settings)}}},
        .supplyDrop = {settings.layerSupplyDropWeight * cheatSettings.layerSupplyDropWeight},
        .environmentCollision = {settings.layerEnvironmentCollisionWeight, MakeObstacles(levelManager)},
        .firingLine = {settings.layerFiringLine, {MakeFiringLine(whileFighting, player, levelManager)}},
    };

    const std::vector<const Player*> opponents = AIEstimatorExt::FindOpponents(world, player);
    const float range = opponents.empty() ? 0 : PreferredRange(player, settings);
    for (const Player* opponent : opponents) {
        const UVector3 position = opponent->state().position;
        field.shooting.elements.push_back({1, position, range});
        field.avoidOpponent.elements.push_back(
            {whileWandering, position, settings.avoidOpponentRadius * 0.5f});
    }
    const std::vector<MapNotSafeArea> zones = AIEstimatorExt::GetDangerZones(world, player);
    field.danger.elements.reserve(zones.size());
    for (const MapNotSafeArea& zone : zones) {
        field.danger.elements.push_back(MakeDanger(player, zone, settings));
    }
    for (const Player& unit : world.units()) {
        field.avoidPlayer.elements.push_back({1, unit.state().position, UnitSpacing});
    }
    for (const Ptr<SupplyDrop>& drop : world.supplyDrops()) {
        const bool hasLanded = WrapAdd(drop->creationTime, drop->dropDelay) < world.timestampSimMS();
        if (hasLanded) {
            field.supplyDrop.elements.push_back({isWandering ? 2.5f : 2, drop->targetPos});
        }
    }
    return field;
}

UVector3 GetGradientDirection(const AIPlayerSettings& settings, UVector3 position, const AIFunction& field) {
    const float step = settings.playerStepSize;
    const auto slope = [&](UVector3 offset) {
        return (field.Evaluate(position + offset) - field.Evaluate(position - offset)) / (step + step);
    };
    return {slope({step, 0, 0}), 0, slope({0, 0, step})};
}

}  // namespace Tav::Kel
