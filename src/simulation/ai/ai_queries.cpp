/*
 * Answers the questions a bot asks about the match: who its opponents are, which effects endanger
 * it, whether to wait, and how its health compares with theirs. The functions keep no state and
 * work from the world and player passed in. Those that involve chance derive their seed from that
 * state, so the tap choice and the planned charges hold for a whole burst, and the noise for a
 * time slice. The geometry helpers at the end work on plain vectors and numbers.
 */
#include "simulation/ai/ai_queries.h"

#include <algorithm>
#include <numeric>

#include "content/abilities/abilities.h"
#include "content/combat/cards.h"
#include "content/combat/effects.h"
#include "simulation/ai/ai_settings.h"
#include "simulation/effects/effect_states.h"
#include "simulation/paths/level_data.h"
#include "simulation/world/randomize.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

// The team test also rules out the player itself.
bool IsOpponentOf(const Player& player, const Player& other) {
    return other.state().teamIndex != player.state().teamIndex && other.isRunning();
}

/// Stays the same for a whole burst.
int32_t BurstSeed(const Player& player) {
    return HelperRandomize::CombineSeed(player.state().shotSession, player.index(),
                                        player.world().createdTimeMS());
}

/// 0 when the draw asks for more than `capacity`.
int PlanCharges(const std::vector<int>& weights, int capacity, int32_t seed) {
    // Walks the weights until the draw is used up. With weights 5, 3 and 2, a draw of 7 leaves 2
    // after the first and -1 after the second, so two charges are planned.
    int draw = HelperRandomize::Range(1, std::accumulate(weights.begin(), weights.end(), 0), seed);
    for (int charges = 1; charges <= capacity; ++charges) {
        draw -= At(weights, charges - 1);
        if (draw < 1) return charges;
    }
    return 0;
}

}  // namespace

namespace AIEstimatorExt {

std::vector<Player*> FindTeammates(World& world, const Player& player) {
    std::vector<Player*> teammates;
    for (Player& unit : world.units()) {
        // The player itself is in the result while it is running, as nothing here leaves it out.
        if (unit.state().teamIndex == player.state().teamIndex && unit.isRunning()) {
            teammates.push_back(&unit);
        }
    }
    return teammates;
}

std::vector<const Player*> FindOpponents(const World& world, const Player& player) {
    std::vector<const Player*> opponents;
    for (const Player& unit : world.units()) {
        if (IsOpponentOf(player, unit)) {
            opponents.push_back(&unit);
        }
    }
    return opponents;
}

// The nearest running unit of another team by straight distance, whatever stands between them.
const Player* FindSuitablePlayer(const World& world, const Player& player) {
    return MostSuitable(
        world.units(),
        [&](const Player& unit) {
            return UVector3::Distance(unit.state().position, player.state().position);
        },
        std::less(), [&](const Player& unit) { return IsOpponentOf(player, unit); });
}

const Player* FindSuitablePlayerForShoot(const World& world, const Player& player, int actionIdx) {
    // Called for its checks of the index and the card; the result is unused, and the card has no
    // say in who is chosen.
    GetLaunchAbility(player, actionIdx);
    return FindSuitablePlayer(world, player);
}

const LaunchProjectileAbilityRef& GetLaunchAbility(const Player& player, int actionIdx) {
    const Card& card = At(player.actions(), actionIdx);
    return *Cast<LaunchProjectileAbilityRef>(Require(card.cardRef).GetAbilityByLevel(card.level));
}

std::vector<MapNotSafeArea> GetDangerZones(const World& world, const Player& caster) {
    std::vector<MapNotSafeArea> zones;
    for (const Ptr<IEffectState>& effect : world.activeEffects()) {
        // Skipped before the effect is read, so a missing record on the unit's own effect does not
        // stop it.
        if (effect->casterPlayerIdx == caster.index()) continue;
        if (const auto zone = TransformEffectOfFlyingBullet(*effect)) {
            zones.push_back(*zone);
        }
    }
    return zones;
}

// The first matching kind decides, and other effects give no zone. A projectile carries its
// landing radius in its state; the other three take theirs from the effect's record, so they fail
// when it is missing.
std::optional<MapNotSafeArea> TransformEffectOfFlyingBullet(const IEffectState& state) {
    const auto zone = [&](UVector3 center, float radius, EffectMap type) {
        return MapNotSafeArea{center, radius, state.instanceId, state.elapsedTime, type};
    };
    if (const auto* projectile = EffectAs<LaunchProjectileEffect>(state)) {
        return zone(projectile->currentPos, projectile->landingRadius, EffectMap::LaunchProjectileEffect);
    }
    if (const auto* aura = EffectAs<AuraEffect>(state)) {
        return zone(aura->pos, Require(aura->effectRef).radius, EffectMap::AuraEffect);
    }
    if (const auto* runner = EffectAs<RicochetRunnerEffect>(state)) {
        return zone(runner->position, Require(runner->effectRef).activationRadius,
                    EffectMap::RicochetRunnerEffect);
    }
    if (const auto* explosion = EffectAs<ExplosionEffect>(state)) {
        return zone(explosion->pos, Require(explosion->effectRef).damageWaveRadius,
                    EffectMap::ExplosionEffect);
    }
    return std::nullopt;
}

}  // namespace AIEstimatorExt

namespace AIMath {

int TimeSlice(const World& world, float interval) {
    // The number changes once per interval: with 0.5 s, 1200 ms and 1500 ms both fall in slice 3,
    // and 1600 ms in slice 4. The interval must be above zero.
    return UMathf::CeilToInt(ToSeconds(world.timestampSimMS()) / interval);
}

bool WaitingForShots(const AIPlayerSettings& settings, const Player& player) {
    const int slice = TimeSlice(player.world(), settings.noiseTimeInterval);
    // One draw per unit and slice, so the answer cannot flicker between thinks of the same slice.
    return HelperRandomize::Chance(settings.noiseChanceInterval,
                                   HelperRandomize::CombineSeed(player.index(), slice));
}

bool WaitingForCharges(const AIPlayerSettings& settings, const Player& player) {
    const PlayerState& state = player.state();
    const std::vector<int>& weights =
        IsShootingTap(player, settings) ? settings.shootingTapWeight : settings.shootingWeight;
    // The cost of the first card stands for a charge, whichever card is cast later.
    const int cost = Require(At(player.actions(), 0).cardRef).cost;
    const int capacity = UMathf::FloorToInt(state.maxEnergy / static_cast<float>(cost));
    // The full energy bar must cover the whole table of weights: a maximum of 6 at cost 2 makes
    // three charges, so with four weights the bot keeps waiting.
    if (capacity < std::ssize(weights)) return true;

    const int planned = PlanCharges(weights, capacity, BurstSeed(player));
    // Two planned charges at cost 2 hold the bot until it has 4 energy. Once shotsCounter is above
    // 0 the plan no longer holds it back, so the burst can go on with less.
    return state.energy < static_cast<float>(planned * cost) && state.shotsCounter == 0;
}

bool IsShootingTap(const Player& player, const AIPlayerSettings& settings) {
    return HelperRandomize::Chance(settings.tapShotChance, BurstSeed(player));
}

float GetTotalPlayerHealth(const Player& player) {
    const PlayerState& state = player.state();
    // Lives still in reserve count as full: 40 health of 100, three lives and one death make 40 +
    // 100 * 1 = 140.
    return state.health + state.maxHealth * static_cast<float>(state.totalLifeCount - state.deathCount - 1);
}

float EvaluateDominationCoef(const World& world, const Player& player) {
    float sum = 0;
    float count = 0;
    for (const Player& unit : world.units()) {
        if (IsOpponentOf(player, unit)) {
            sum += GetTotalPlayerHealth(unit);
            ++count;
        }
    }
    // Own health over the opponents' average: 150 against 100 and 200 gives 1. Without opponents
    // this is 0 times infinity, a NaN, which GetCurrentSettings relies on.
    return GetTotalPlayerHealth(player) / (sum * (1 / count));
}

std::vector<FiringLineBlocker> FindFiringLineBlockers(const LevelManager& levelManager) {
    std::vector<FiringLineBlocker> blockers;
    for (const LevelData::Area& area : levelManager.GetAreas()) {
        // The circle reaches as far as the extents are long, so (3, 0, 4) gives 5. Areas above
        // MaxObstacleExtent are left out.
        const float radius = area.extents.magnitude();
        if (area.type == LevelData::AreaType::Unwalkable && radius <= MaxObstacleExtent) {
            blockers.push_back({area.center, radius});
        }
    }
    return blockers;
}

bool TestFiringLineWithEnvironment(const LevelManager& levelManager, UVector3 origin, UVector3 direction) {
    // Collects the blockers anew on each call; repeated tests should keep the list and use the
    // overload below.
    return TestFiringLineWithEnvironment(FindFiringLineBlockers(levelManager), origin, direction);
}

bool TestFiringLineWithEnvironment(const std::vector<FiringLineBlocker>& blockers, UVector3 origin,
                                   UVector3 direction) {
    return std::ranges::any_of(blockers, [&](const FiringLineBlocker& blocker) {
        return TestCircleWithRayIntersection(origin, direction, blocker.center, blocker.radius);
    });
}

bool TestCircleWithRayIntersection(UVector3 origin, UVector3 direction, UVector3 position, float radius) {
    // The point of the line nearest to the circle's centre. The direction must have unit length,
    // as the dot product serves as a distance. From the origin along x, a centre at (5, 0, 2)
    // gives (5, 0, 0), 2 away, and a radius of 2 counts as a hit.
    const UVector3 closest = origin + direction * UVector3::Dot(direction, position - origin);
    return UVector3::Distance(closest, position) - radius <= 0;
}

float Frame(float r, float k, float w) {
    // A bell with a flat top: 1 at r = 0 and about 0.37 at r = w / 2 for any positive k, which
    // only sets how steep the edge is. With w = 4 and k = 2, r = 1 still gives about 0.94.
    return UMathf::Exp(-UMathf::Pow(r / (w * 0.5f), k + k));
}

}  // namespace AIMath
}  // namespace Tav::Kel
