// What a bot works out about the match. Every answer is a function of the world state alone, and changes
// nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "content/fwd.h"
#include "foundation/math/uvector3.h"
#include "simulation/world/simulation_fwd.h"

namespace Tav::Kel {

class LevelManager;
struct AIPlayerSettings;

namespace AIEstimatorExt {

enum class EffectMap { Unknown, RicochetRunnerEffect, LaunchProjectileEffect, ExplosionEffect, AuraEffect };

/// The place that an effect makes dangerous.
struct MapNotSafeArea {
    UVector3 center;
    float radius = 0;
    int64_t instanceId = 0;
    float elapsedTime = 0;
    EffectMap type = EffectMap::Unknown;
};

// Only running units count. A unit is its own teammate.
std::vector<Player*> FindTeammates(World& world, const Player& player);
std::vector<const Player*> FindOpponents(const World& world, const Player& player);

/// The nearest opponent, the earlier one on a tie; null when there is none.
const Player* FindSuitablePlayer(const World& world, const Player& player);
/// The same whatever the card's range, but throws InvalidCastException unless the card launches a projectile.
const Player* FindSuitablePlayerForShoot(const World& world, const Player& player, int actionIdx);
/// The ability of a card of the deck. Throws InvalidCastException when it is of another kind.
const LaunchProjectileAbilityRef& GetLaunchAbility(const Player& player, int actionIdx);

/// The zones of all effects but the unit's own: those of its teammates count.
std::vector<MapNotSafeArea> GetDangerZones(const World& world, const Player& caster);
std::optional<MapNotSafeArea> TransformEffectOfFlyingBullet(const IEffectState& state);

}  // namespace AIEstimatorExt

namespace AIMath {

/// An unwalkable area whose extents are longer than this is a wall of the arena, not something to drive
/// around.
inline constexpr float MaxObstacleExtent = 10;

inline float ToSeconds(int64_t milliseconds) {
    return static_cast<float>(milliseconds) / 1000;
}

/// The number of the slice of `interval` seconds that the simulation is in.
int TimeSlice(const World& world, float interval);

/// True in a wander phase, which lasts a whole time slice.
bool WaitingForShots(const AIPlayerSettings& settings, const Player& player);
/// True while the bot saves up for the charges that it plans for its next burst.
bool WaitingForCharges(const AIPlayerSettings& settings, const Player& player);
/// True throughout a burst that is fired by automatic aim.
bool IsShootingTap(const Player& player, const AIPlayerSettings& settings);

/// Over all the lives that the unit has left.
float GetTotalPlayerHealth(const Player& player);
/// The unit's total health over the mean of its opponents'. NaN when none is running.
float EvaluateDominationCoef(const World& world, const Player& player);

/// An unwalkable area that can block a line of fire, as the sphere that stands for it.
struct FiringLineBlocker {
    UVector3 center;
    float radius = 0;
};
/// In the order of the level's areas.
std::vector<FiringLineBlocker> FindFiringLineBlockers(const LevelManager& levelManager);

// All three test the whole line, behind `origin` too. `direction` is of unit length.
bool TestFiringLineWithEnvironment(const LevelManager& levelManager, UVector3 origin, UVector3 direction);
bool TestFiringLineWithEnvironment(const std::vector<FiringLineBlocker>& blockers, UVector3 origin,
                                   UVector3 direction);
bool TestCircleWithRayIntersection(UVector3 origin, UVector3 direction, UVector3 position, float radius);

/// A plateau of width `w` around 0, whose edges steepen with `k`.
float Frame(float r, float k, float w);

}  // namespace AIMath
}  // namespace Tav::Kel
