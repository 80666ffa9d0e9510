/*
 * Places supplies and mission stars in the world and gives them to the units that come within
 * reach. A supply step first tries the timed drop, then goes through the participants: running
 * ones collect, the others may leave supplies behind. Collected drops are erased only after that
 * loop. The simulators seed their draws with the number of drops spawned so far, so the same
 * course of a match repeats the same drops. Stars need no draw; their creation time and lifetime
 * decide when they appear and vanish.
 */
#include "simulation/world/pickup_systems.h"

#include "content/combat/missions.h"
#include "content/combat/supplies.h"
#include "content/combat/vehicles.h"
#include "simulation/paths/path_manager.h"
#include "simulation/world/randomize.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

using SimulationUtility::SelectElementByWeight;

constexpr int32_t respawnDropDelayMS = 500;
/// How long a collected star stays for its animation.
constexpr int32_t starCollectTimeMS = 200;

bool Reaches(const Player& player, UVector3 position, float catchRadius) {
    // Measured from the vehicle's edge: a catch radius of 1.5 and a vehicle radius of 1 reach 2.5
    // far, the limit included.
    return UVector3::Distance(player.state().position, position) <= catchRadius + player.vehicleRef()->radius;
}

void PickUpDrops(World& world, Player& player, std::vector<Ptr<SupplyDrop>>& pickedUp) {
    for (const Ptr<SupplyDrop>& drop : world.supplyDrops()) {
        // The sum is widened to 64 bits so that it cannot overflow. A drop created at 1000 with a
        // delay of 500 can be taken from 1501 on.
        const bool hasLanded = int64_t{drop->creationTime} + drop->dropDelay < world.timestampSyncMS();
        if (hasLanded && Reaches(player, drop->targetPos, Require(drop->supplyRef).catchRadius)) {
            player.PickupSupplyDrop(drop->supplyRef);
            // Only noted here, since erasing would disturb the loop and take the drop from the
            // participants still to come.
            pickedUp.push_back(drop);
        }
    }
}

std::vector<const SupplyPoint*> FreeSupplyPoints(const World& world) {
    std::vector<const SupplyPoint*> points;
    for (const Ptr<SupplyPoint>& point : world.supplyDropPoints()) {
        const SupplyPointRef* pointRef = &Require(point->pointRef);
        // Compared by the address of the content record. A drop without a point, such as one left
        // by a lost life, keeps no point occupied.
        const auto liesThere = [&](const Ptr<SupplyDrop>& drop) { return drop->pointRef == pointRef; };
        if (std::ranges::none_of(world.supplyDrops(), liesThere)) points.push_back(point.get());
    }
    return points;
}

/// NaN while no boss runs, which is below no threshold.
float BossHealthPercent(const World& world) {
    float health = 0;
    float maxHealth = 0;
    for (const Player& unit : world.units()) {
        const std::optional<std::string>& tag = unit.state().tag;
        // A boss that is not running leaves both sums. Two running bosses with 300 and 100 of 1000
        // each give 20 percent together.
        if (!unit.isRunning() || !tag || tag->find("boss") == std::string::npos) continue;
        health += unit.state().health;
        maxHealth += unit.state().maxHealth;
    }
    return health / maxHealth * 100;
}

bool HasExpired(const SupplyStar& star, int32_t nowMS) {
    // A star that has not appeared cannot expire; otherwise one still waiting with creation time 0
    // would be erased at once.
    return star.appeared && int64_t{star.creationTimeMs} + star.lifeTimeMs < nowMS;
}

void UpdateStar(World& world, SupplyStar& star) {
    const int32_t nowMS = world.timestampSimMS();
    // Creation time 0 means not yet scheduled. The boss threshold sets it once, so a boss that
    // heals later does not take the star back.
    if (star.creationTimeMs == 0 && star.creationBossHpPer > 0 &&
        BossHealthPercent(world) <= static_cast<float>(star.creationBossHpPer)) {
        star.creationTimeMs = nowMS;
    }
    if (star.creationTimeMs == 0 || nowMS < star.creationTimeMs) return;
    star.appeared = true;
    // A collected star stays in the list for its animation and must not be counted again.
    if (HasExpired(star, nowMS) || star.pickedUp) return;
    if (Reaches(world.self(), star.targetPos, Require(star.starRef).catchRadius)) {
        star.pickedUp = true;
        // Expiry is counted from creation, so the time already passed is included: created at 2000
        // and collected at 3500, the star gets a lifetime of 1700 and ends after 3700.
        star.lifeTimeMs = nowMS - star.creationTimeMs + starCollectTimeMS;
        ++world.self().state().stars;
    }
}

}  // namespace

void Simulator_SupplyDrop::Simulate(World& world, float /*dt*/) {
    TryDropNextSupply(world);

    std::vector<Ptr<SupplyDrop>> pickedUp;
    for (Player& player : world.players()) {
        PlayerState& state = player.state();
        if (player.isRunning()) {
            PickUpDrops(world, player, pickedUp);
            // Arms the flag for the next loss. While the player stays down it remains set, so one
            // loss leaves its drops once and not on every step.
            state.hasDroppedSupply = false;
        } else if (playerLosesSupplyAfterDead_ && !state.hasDroppedSupply) {
            state.hasDroppedSupply = true;
            if (player.simulatedActivity() == PlayerActivity::IsRespawning) {
                SpawnDropOnRespawn(world, player);
            } else {
                // Taking the list out empties it, so the same supplies cannot be scattered twice.
                // A player who respawns keeps the list.
                SpawnDropOnDeath(world, player, std::exchange(state.statistics->pickedUpSupplyList, {}));
            }
        }
    }
    // Two players may have noted the same drop; the second erase then finds nothing.
    for (const Ptr<SupplyDrop>& drop : pickedUp) std::erase(world.state().supplyDrops, drop);
}

void Simulator_SupplyDrop::TryDropNextSupply(World& world) {
    WorldState& state = world.state();
    if (state.timestampSimMS < state.nextDropTime) return;
    std::optional<SupplyDropInfo> info = GetNextDrop(world, state.spawnedSupplyDropCount);
    // `nextDropTime` is left alone, so the next step tries again until a point becomes free. The
    // first-drop flag also survives.
    if (!info) return;
    if (std::exchange(state.isFirstSupplyDrop, false)) {
        info->dropDelay = WrapAdd(info->dropDelay, ToInt(info->supplyRef->firstSpawnDelay * 1000));
    }
    world.SpawnSupplyDrop(*info, SupplySource::Timer);
    // One delay serves both the drop and the wait for the next: at 10000 with a delay of 4000, the
    // next attempt comes at 14000.
    state.nextDropTime = WrapAdd(state.timestampSimMS, info->dropDelay);
}

std::optional<SupplyDropInfo> Simulator_SupplyDrop::GetNextDrop(const World& world, int seed) {
    std::vector<const SupplyPoint*> points = FreeSupplyPoints(world);
    const auto groupOf = [](const SupplyPoint* point) -> const std::string& {
        return point->pointRef->groupTag;
    };
    std::vector<const SupplyRef*> candidates;
    // Supplies without a free point are left out before the draw, so they take no share of the
    // weights.
    for (const SupplyRef* supply : world.supplyDropRefs()) {
        if (std::ranges::count(points, supply->groupTag, groupOf) > 0) candidates.push_back(supply);
    }
    const SupplyRef* supply = SelectElementByWeight(candidates, &SupplyRef::weight, seed);
    if (!supply) return std::nullopt;

    std::erase_if(points, [&](const SupplyPoint* point) { return groupOf(point) != supply->groupTag; });
    const SupplyPoint* point =
        SelectElementByWeight(points, [](const SupplyPoint* free) { return free->pointRef->weight; }, seed);
    if (!point) return std::nullopt;

    const int32_t delayMS = HelperRandomize::Range(UMathf::CeilToInt(supply->spawnDelayMin * 1000),
                                                   UMathf::CeilToInt(supply->spawnDelayMax * 1000), seed);
    return SupplyDropInfo{supply, point->pointRef, delayMS, point->position, point->position};
}

void Simulator_SupplyDrop::SpawnDropOnRespawn(World& world, const Player& player) {
    // Respawn drops have weights of their own and ignore groups, as they lie where the player is
    // and not on a point.
    const SupplyRef* supply = SelectElementByWeight(world.supplyDropRefs(), &SupplyRef::weightRespawn,
                                                    world.state().spawnedSupplyDropCount);
    if (!supply) return;
    const UVector3 position = player.state().position;
    world.SpawnSupplyDrop({supply, nullptr, respawnDropDelayMS, position, position},
                          SupplySource::PlayerRespawn);
}

void Simulator_SupplyDrop::SpawnDropOnDeath(World& world, const Player& player,
                                            const std::vector<const SupplyRef*>& supplyList) {
    const UVector3 source = player.state().position;
    for (size_t i = 0; i < supplyList.size(); ++i) {
        const int seed = world.state().spawnedSupplyDropCount;
        // Four supplies go to 0, 90, 180 and 270 degrees. Dividing as floats keeps the fraction
        // for counts such as 7.
        const float angle = static_cast<float>(i) * 360 / static_cast<float>(supplyList.size());
        const UVector3 direction = UQuaternion::AngleAxis(angle, UVector3::up) * UVector3::forward;
        UVector3 target = source + direction * HelperRandomize::RangeFloat(2, 6, seed);
        if (HitInfo hit; world.pathManager().Check3DCollision(source, target, hit)) {
            // Stops one unit before the obstacle: a hit 4 away puts the supply at 3.
            target = hit.hitPos - (target - source).normalized();
        }
        world.SpawnSupplyDrop(
            {supplyList[i], nullptr, HelperRandomize::Range(100, 1000, seed), source, target},
            SupplySource::PlayerDeath);
    }
}

void Simulator_Stars::Simulate(World& world, float /*dt*/) {
    std::vector<Ptr<SupplyStar>>& stars = world.state().supplyStars;
    if (stars.empty() || !world.self().isRunning()) return;
    for (const Ptr<SupplyStar>& star : stars) UpdateStar(world, *star);
    // Time runs on while the user's unit is down, so a star whose life ended meanwhile is erased
    // on the first running step, uncollected.
    std::erase_if(stars,
                  [&](const Ptr<SupplyStar>& star) { return HasExpired(*star, world.timestampSimMS()); });
}

}  // namespace Tav::Kel
