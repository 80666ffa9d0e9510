#include "simulation/world/actions_system.h"

#include <limits>

#include "content/combat/cards.h"
#include "content/combat/vehicles.h"
#include "simulation/effects/effect_resolution.h"
#include "simulation/paths/path_manager.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

/// The share of the step's own velocity in the smoothed one.
constexpr float velocitySmoothing = 0.2f;

bool HasLength(UVector3 vector) {
    return vector.magnitude() > std::numeric_limits<float>::denorm_min();
}

/// The user's unit keeps its full speed along a wall; others keep only the part that runs along it.
float SlidingVelocity(const PlayerState& unit, float alongWall) {
    if (!unit.isSelf || alongWall == 0) return alongWall;
    return UMathf::Sign(alongWall) * unit.desiredSpeed;
}

/// The axes are tested one at a time, so a diagonal move can clip a corner by less than one step.
UVector3 Move(const World& world, const PlayerState& unit, UVector3 velocity, float dt) {
    const auto isBlocked = [&](UVector3 position) {
        return Simulator_ActionsSync::TestIntersection(world, position, unit.vehicleRef->radius);
    };
    const UVector3 start = unit.position;
    const UVector3 next = start + velocity * dt;
    const UVector3 halted{start.x, next.y, start.z};

    UVector3 slid = halted;
    if (isBlocked({next.x, start.y, start.z})) {
        slid.z += SlidingVelocity(unit, velocity.z) * dt;
    } else if (isBlocked({start.x, start.y, next.z})) {
        slid.x += SlidingVelocity(unit, velocity.x) * dt;
    } else {
        return next;
    }
    return isBlocked(slid) ? halted : slid;
}

/// A session ends when the energy no longer pays for the main attack. The bots plan their bursts by it.
void CountShot(PlayerState& unit) {
    ++unit.shotsCounter;
    if (unit.energy < static_cast<float>(Require(At(unit.actions, 0).cardRef).cost)) {
        ++unit.shotSession;
        unit.shotsCounter = 0;
    }
}

}  // namespace

void Simulator_ActionsSync::Simulate(World& world, float dt) {
    for (Player& unit : world.units()) {
        if (unit.state().health <= 0) continue;
        for (const Ptr<IInputCommand>& command : unit.state().commands) {
            if (const auto* launch = As<LaunchProjectileCommand>(command.get())) Launch(world, unit, *launch);
        }
        unit.state().commands.clear();
    }
    for (Player& unit : world.units()) {
        if (unit.isRunning()) ProcessMovableSimulation(world, dt, unit);
    }
}

void Simulator_ActionsSync::Launch(World& world, Player& unit, const LaunchProjectileCommand& command) const {
    CountShot(unit.state());
    const CastContext context{unit.GenerateChildId(), unit.index(), command.instanceId};
    const UVector3 position = unit.state().position;
    const UVector3 direction = command.worldPoint - position;
    const UVector3 muzzle = tanksData_->GetLaunchPosition(*unit.vehicleRef(), position, direction);
    ResolveEffectAtPoint(world, command.effectRef, muzzle, command.worldPoint, direction.normalized(),
                         context);
}

void Simulator_ActionsSync::ProcessMovableSimulation(const World& world, float dt, Player& player) {
    PlayerState& unit = player.state();
    const UVector3 start = unit.position;
    const UVector3 velocity = unit.moveInput.normalized() * unit.desiredSpeed;
    if (HasLength(velocity)) {
        unit.position = Move(world, unit, velocity, dt);
        unit.forward = velocity.normalized();
    }
    unit.smoothedVelocity =
        UVector3::Lerp(unit.smoothedVelocity, (unit.position - start) / dt, velocitySmoothing);
}

bool Simulator_ActionsSync::TestIntersection(const World& world, UVector3 nextPos, float radius) {
    const UVector3 halfSize = UVector3::one * radius;
    const UVector3 min = nextPos - halfSize;
    const UVector3 max = nextPos + halfSize;
    return std::ranges::any_of(world.pathManager().GetColliders(), [&](const auto& obstacle) {
        return PhysUtils::TestAABBsIntersection(min, max, obstacle->center - obstacle->extents,
                                                obstacle->center + obstacle->extents);
    });
}

}  // namespace Tav::Kel
