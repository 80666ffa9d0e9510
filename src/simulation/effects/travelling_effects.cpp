// The effects that move from place to place without flying: chains and runners.
#include "content/combat/effects.h"
#include "content/combat/vehicles.h"
#include "foundation/math/uquaternion.h"
#include "simulation/effects/effect_resolution.h"
#include "simulation/effects/effect_simulators.h"
#include "simulation/paths/path_manager.h"
#include "simulation/world/randomize.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

/// Runners feel for obstacles this far above the ground.
constexpr UVector3 runnerLift{0, 0.5f, 0};

// Ranks the running units of other teams by distance and takes the nearest one within
// searchRadius, or returns null when none is left. Visited units are left out, so a chain strikes
// no unit twice and never returns to its source.
Player* FindNextLink(World& world, const ChainEffect& chain, int casterTeam) {
    // The search starts from the last unit reached, not from the caster. OnStart puts the source
    // in the list, so there is a last entry even before the first jump.
    const UVector3 from =
        world.GetUnit(At(chain.visitedUnits, std::ssize(chain.visitedUnits) - 1)).state().position;
    const auto distanceTo = [&](const Player& unit) {
        return UVector3::Distance(unit.state().position, from);
    };
    return MostSuitable(world.units(), distanceTo, std::less<>(), [&](const Player& unit) {
        return unit.isRunning() && unit.state().teamIndex != casterTeam &&
               std::ranges::count(chain.visitedUnits, unit.index()) == 0 &&
               distanceTo(unit) <= chain.effectRef->searchRadius;
    });
}

bool IsAnyUnitInReach(const World& world, UVector3 position, float activationRadius) {
    return std::ranges::any_of(world.units(), [&](const Player& unit) {
        // The two radii add up: a unit of radius 1 and an activationRadius of 2 meet at a distance
        // of 3 or less. Teams are not compared, so the caster's own side counts too.
        return unit.isRunning() && unit.vehicleRef()->radius >=
                                       UVector3::Distance(unit.state().position, position) - activationRadius;
    });
}

// Takes the whole step or none of it: a blocked runner stays where it is and only turns, then
// tries the new direction in the next update.
void Run(const World& world, RicochetRunnerEffect& runner, UVector3 next) {
    HitInfo hit;
    // Both ends are lifted for the test alone; the stored position stays unlifted.
    if (!world.pathManager().Check3DCollision(runner.position + runnerLift, next + runnerLift, hit)) {
        runner.position = next;
        runner.wasChangedDirection = false;
        return;
    }
    // Turning in two steps running means that it is stuck.
    if (std::exchange(runner.wasChangedDirection, true)) runner.elapsedTime = runner.duration;
    const float deviation =
        HelperRandomize::RangeFloat(-runner.angleDeviation, runner.angleDeviation, world.timestampSyncMS());
    const UVector3 reflected = UVector3::Reflect(runner.direction, hit.hitNormal);
    // Normalized because OnUpdate multiplies the direction by speed and time, so any other length
    // would change the runner's pace.
    runner.direction = (UQuaternion::AngleAxis(deviation, UVector3::up) * reflected).normalized();
}

}  // namespace

void ChainEffectSimulation::OnStart(World& /*world*/, State& chain) const {
    chain.duration = endsByItself;
    chain.timesBounced = 0;
    chain.visitedUnits = {chain.sourceUnitId};
}

// Works out how many jumps should have happened by now and makes those still open. With an
// interval of 0.5 and 1.2 elapsed, 2 are due; if 1 was made before, only jump 1 runs now. A long
// step can make several jumps.
void ChainEffectSimulation::OnUpdate(World& world, State& chain, float /*dt*/) const {
    const PlayerState& caster = world.GetUnit(chain.casterPlayerIdx).state();
    const int due =
        std::min(UMathf::FloorToInt(chain.elapsedTime / chain.effectRef->interval), chain.bounceCount);
    // All due jumps are booked before the search, so one that finds no link is spent and not tried
    // again. Jumps that fall due later still search.
    for (int jump = std::exchange(chain.timesBounced, due); jump < due; ++jump) {
        Player* link = FindNextLink(world, chain, caster.teamIndex);
        if (!link) break;
        // The blow's direction points from the caster to the link, even when the chain came from
        // another unit.
        const UVector3 position = link->state().position;
        ResolveEffectOnTarget(world, chain.effectRef->effectRef, *link, position,
                              (position - caster.position).normalized(),
                              GetCastContextForChildEffect(chain, jump));
        chain.visitedUnits.push_back(link->index());
    }
    // Counts booked jumps, not hits, so the chain also ends when its last jumps found nobody.
    if (chain.timesBounced == chain.bounceCount) chain.duration = 0;
}

void RicochetRunnerEffectSimulation::OnUpdate(World& world, State& runner, float dt) const {
    const UVector3 next = runner.position + runner.direction * runner.effectRef->speed * dt;
    // Looks at the place the runner is about to enter. Setting the elapsed time to the full
    // duration marks it as done, yet the move below is still made, so the explosion in OnFinish
    // lies one step further on if the way is free.
    if (IsAnyUnitInReach(world, next, runner.activationRadius)) runner.elapsedTime = runner.duration;
    if (!runner.stayAndWaitBlow) Run(world, runner, next);
    // From the next update on the runner stands still but keeps checking for units in reach.
    if (runner.elapsedTime > runner.runDuration) runner.stayAndWaitBlow = true;
}

void RicochetRunnerEffectSimulation::OnFinish(World& world, State& runner) const {
    ResolveEffectAtPoint(world, runner.effectRef->explosionEffectRef, runner.position, runner.position,
                         runner.direction, GetCastContextForChildEffect(runner, 0));
}

}  // namespace Tav::Kel
