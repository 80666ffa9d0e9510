// The flight of a projectile. Units are tested only where each step ends, obstacles along the whole step.
#include "simulation/effects/projectile_effect.h"

#include "content/combat/effects.h"
#include "content/combat/projectile_movers.h"
#include "content/combat/vehicles.h"
#include "simulation/effects/effect_resolution.h"
#include "simulation/effects/effect_simulators.h"
#include "simulation/paths/path_manager.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

/// The first running enemy whose body, an upright cylinder as high as it is wide, contains the point.
const Player* CheckCollisionWithPlayers(const World& world, const LaunchProjectileEffect& projectile,
                                        UVector3 point) {
    // Comparing teams also excludes the caster, who is on their own team.
    const int casterTeam = world.GetUnit(projectile.casterPlayerIdx).state().teamIndex;
    for (const Player& unit : world.units()) {
        if (unit.state().teamIndex == casterTeam || !unit.isRunning()) continue;
        const float radius = unit.vehicleRef()->radius;
        const float height = radius + radius;
        const UVector3 bottom = unit.state().position;
        // The test takes squared sizes: a radius of 2 gives a height of 4, passed as 16, and a
        // squared radius of 4.
        if (PhysUtils::TestPointCylinderIntersection(bottom, bottom + UVector3::up * height, height * height,
                                                     radius * radius, point)) {
            return &unit;
        }
    }
    return nullptr;
}

/// Moves to `next`, unless a unit or an obstacle ends the flight or the projectile uses up a bounce instead.
void Advance(const World& world, LaunchProjectileEffect& projectile, UVector3 next, bool canBounce) {
    // Without `canCollide` neither units nor obstacles are tested, and the flight ends by time
    // alone.
    if (!projectile.effectRef->canCollide) {
        projectile.currentPos = next;
    } else if (const Player* unit = CheckCollisionWithPlayers(world, projectile, next)) {
        projectile.currentPos = next;
        projectile.hitPos = next;
        projectile.hitUnitId = unit->index();
        projectile.hasCollided = true;
        // A duration of zero ends the flight, and `hasCollided` makes `OnFinish` choose the hit
        // effects.
        projectile.duration = 0;
    } else if (HitInfo hit; !world.pathManager().Check3DCollision(projectile.currentPos, next, hit)) {
        projectile.currentPos = next;
    } else if (canBounce) {
        // `currentPos` stays where it was, so a bounce costs this step's movement and the next
        // step leaves from the same point. A direction of (1, 0, 0) against a normal of (-1, 0, 0)
        // becomes (-1, 0, 0).
        projectile.impactDirection =
            UVector3::Reflect(projectile.impactDirection, hit.hitNormal).normalized();
        ++projectile.timesBounced;
    } else {
        // Stops at the obstacle and leaves `hasCollided` false, so `OnFinish` treats this as a
        // miss.
        projectile.currentPos = hit.hitPos;
        projectile.duration = 0;
    }
}

// The two factors multiply: a record coefficient of 0.5 and a modifier of 2 give normal speed.
float TimeScaleOf(const LaunchProjectileEffect& projectile) {
    return projectile.effectRef->simulationTimeCoef * projectile.mod.timeScale;
}

// Plans the whole path anew from `sourcePos` and reads the position off it by elapsed time, so
// errors do not add up from step to step.
void MoveArc(const World& world, LaunchProjectileEffect& projectile, const ArcProjectileMoverRef& mover) {
    const LaunchData path =
        PlanArc(mover, projectile.sourcePos, projectile.targetPos, projectile.mod.distanceCoef);
    float time = projectile.elapsedTime * TimeScaleOf(projectile);
    // Past the arrival time the position is held at the end of the path, so a long last step does
    // not overshoot the landing point.
    if (path.arrivalTime < time) {
        projectile.duration = 0;
        time = path.arrivalTime;
    }
    // Arcs pass false: a position computed from time alone could not follow a changed direction.
    Advance(world, projectile, Ballistics::GetPositionAlongPath(path, time), false);
    projectile.estimatedArrivalPos = Ballistics::GetPositionAlongPath(path, path.arrivalTime);
}

// Unlike the arc, builds on `currentPos` step by step, which is what lets a bounce redirect the
// flight.
void MoveStraight(const World& world, LaunchProjectileEffect& projectile,
                  const StraightProjectileMoverRef& mover, float dt) {
    const float timeScale = TimeScaleOf(projectile);
    const float maxTime = mover.maxDistance * projectile.mod.distanceCoef / mover.speed;
    // The projectile still makes this step's move and can still hit a unit with it.
    if (projectile.elapsedTime * timeScale > maxTime) projectile.duration = 0;
    const UVector3 next = projectile.currentPos + projectile.impactDirection * mover.speed * dt * timeScale;
    // With a `bounceCount` of 2, bounces are allowed at 0 and 1 used; the next obstacle ends the
    // flight.
    Advance(world, projectile, next, projectile.timesBounced < projectile.mod.bounceCount);
    projectile.estimatedArrivalPos =
        projectile.currentPos + projectile.impactDirection * mover.speed * (maxTime - projectile.elapsedTime);
}

// A null record does nothing and uses up no child number. Otherwise the counter rises by one, so
// successive children get different cast contexts.
void TryTriggerEffect(World& world, LaunchProjectileEffect& projectile, const EffectRef* record) {
    if (!record) return;
    ResolveEffectAtPoint(world, record, projectile.currentPos, projectile.currentPos,
                         projectile.impactDirection,
                         GetCastContextForChildEffect(projectile, projectile.childEffectCount++));
}

// Call only after a collision, since `hitUnitId` and `hitPos` are set there. Shares the child
// counter with `TryTriggerEffect`.
void TryTriggerEffectOnUnit(World& world, LaunchProjectileEffect& projectile, const EffectRef* record) {
    if (!record) return;
    ResolveEffectOnTarget(world, record, world.GetUnit(projectile.hitUnitId), projectile.hitPos,
                          projectile.impactDirection,
                          GetCastContextForChildEffect(projectile, projectile.childEffectCount++));
}

}  // namespace

// A target beyond reach is pulled back along the line: with a reach of 20, one at 30 lands at 20
// with the full `maxArc`. The height grows with distance, so arcs of 1 to 5 give 3 at a distance
// of 10.
LaunchData PlanArc(const ArcProjectileMoverRef& mover, UVector3 from, UVector3 to, float distanceCoef) {
    const float maxDistance = mover.maxDistance * distanceCoef;
    float distance = UVector3::Distance(from, to);
    if (distance > maxDistance) {
        to = from + (to - from).normalized() * maxDistance;
        distance = maxDistance;
    }
    const float height =
        mover.minArc + (mover.maxArc - mover.minArc) * UMathf::Min(distance / maxDistance, 1.0f);
    return Ballistics::CalculatePath(from, to, height, mover.gravity);
}

void LaunchProjectileEffectSimulation::OnStart(World& world, State& projectile) const {
    // Set before the start effect, which is resolved at `currentPos`.
    projectile.currentPos = projectile.sourcePos;
    TryTriggerEffect(world, projectile, projectile.effectRef->onStartEffectRef);

    auto event = Make<ProjectileLaunchedEvent>();
    event->casterId = projectile.casterPlayerIdx;
    event->effectRef = projectile.effectRef;
    world.SendEvent(std::move(event));
}

void LaunchProjectileEffectSimulation::OnUpdate(World& world, State& projectile, float dt) const {
    const ProjectileMoverRef* mover = projectile.effectRef->moverRef;
    if (const auto* straight = As<StraightProjectileMoverRef>(mover)) {
        MoveStraight(world, projectile, *straight, dt);
    } else if (const auto* arc = As<ArcProjectileMoverRef>(mover)) {
        MoveArc(world, projectile, *arc);
    } else {
        // The null test comes first because `typeid` on a dereferenced null pointer to a
        // polymorphic type throws an exception of its own.
        const std::string className = mover ? ShortTypeName(typeid(*mover)) : "null";
        throw ArgumentOutOfRangeException("Couldn't resolve moverRef of type '" + className + "'");
    }
}

// Runs the hit effect, then the post-hit effect, or else the miss effect; the completion effect
// follows in both cases. The order also fixes which child number goes to which effect.
void LaunchProjectileEffectSimulation::OnFinish(World& world, State& projectile) const {
    const LaunchProjectileEffectRef& record = *projectile.effectRef;
    if (projectile.hasCollided) {
        TryTriggerEffectOnUnit(world, projectile, record.onHitEffectRef);
        TryTriggerEffectOnUnit(world, projectile, record.onHitPostEffectRef);
    } else {
        TryTriggerEffect(world, projectile, record.onMissEffectRef);
    }
    TryTriggerEffect(world, projectile, record.onCompleteEffectRef);

    // Sent after a miss too, so receivers cannot take it as proof that a unit was hit.
    auto event = Make<ProjectileCollidedEvent>();
    event->casterId = projectile.casterPlayerIdx;
    event->effectRef = &record;
    event->hitPos = projectile.currentPos;
    event->hitDirection = projectile.impactDirection;
    world.SendEvent(std::move(event));
}

}  // namespace Tav::Kel
