// The effects that bring a new unit into the match and announce it.
#include "content/combat/effects.h"
#include "content/combat/vehicles.h"
#include "runtime/base/format.h"
#include "simulation/effects/effect_resolution.h"
#include "simulation/effects/effect_simulators.h"
#include "simulation/paths/path_manager.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

/// A summoned unit is as strong as its summoner; a scripted summoner's strength includes the mission's.
float SummonStrength(const Player& caster) {
    // The multiplier is a percentage: 200 gives a strength of 2.
    const float strength = caster.upgradeRef().baseDamageMultiplier / 100;
    const World& world = caster.world();
    // For a caster that is no player, 200 percent and a pveStatsCoeff of 3 give 6.
    return world.IsPlayer(caster.index()) ? strength : strength * world.state().pveStatsCoeff;
}

}  // namespace

void SummonUnitEffectSimulation::OnStart(World& world, State& summon) const {
    const SummonUnitEffectRef& record = *summon.effectRef;
    // Start and end are the same point, so this asks only whether the target spot itself is
    // blocked. If it is, the failed effect, where there is one, takes the summon's place and no
    // unit appears.
    if (HitInfo hit; world.pathManager().Check3DCollision(summon.targetPos, summon.targetPos, hit)) {
        if (record.failedEffectRef) {
            ResolveEffectAtPoint(world, record.failedEffectRef, summon.targetPos, summon.targetPos,
                                 UVector3::zero, GetCastContextForChildEffect(summon, 0));
        }
        return;
    }

    // A summon needs a real caster here, since the team and the strength are both read from it.
    const Player& caster = world.GetUnit(summon.casterPlayerIdx);
    const int teamIndex = caster.state().teamIndex;
    // The choice goes by team number and not by who is watching: team 0 gets the ally data, every
    // other team the enemy data.
    const std::string& path = teamIndex == 0 ? record.allyUnitData : record.enemyUnitData;
    const SimulationSeams& seams = world.seams();
    // Tested only after the blocked spot, so a match without these hooks can still play the failed
    // effect.
    if (!seams.loadUnitData || !seams.spawnUnit)
        throw InvalidOperationException("This match cannot summon units");
    Ptr<Object> unitData = seams.loadUnitData(path);
    if (!unitData) throw ArgumentException(Format("Couldn't load unit data '{0}'", path));
    // The delay is not waited out here but handed to the spawner, and an empty tag is passed on as
    // no tag at all.
    seams.spawnUnit({.delay = record.delay,
                     .unitData = std::move(unitData),
                     .teamIndex = teamIndex,
                     .tag = record.tag.empty() ? std::nullopt : std::optional(record.tag),
                     .position = summon.targetPos,
                     .direction = summon.direction,
                     .statsCoeff = SummonStrength(caster)});
}

void SpawnMarkerEffectSimulator::OnStart(World& /*world*/, State& marker) const {
    marker.duration = endsByItself;
}

void SpawnMarkerEffectSimulator::OnUpdate(World& world, State& marker, float /*dt*/) const {
    // With a delay of 2 nothing shows at 1.9, and the first update at 2 or later shows the marker.
    if (marker.elapsedTime < marker.delay) return;
    const SpawnMarkerRef& record = Require(marker.markerRef);
    auto visual = Make<DummyEffect>();
    visual->duration = record.duration;
    visual->pos = marker.position;
    visual->vfxId = VFXNameUtils::Parse(record.vfxName);
    world.AddEffect(std::move(visual), GetCastContextForChildEffect(marker, 0));
    // The visual lives on by its own duration. Were the marker not ended here, the next update
    // would add a second visual, because the delay stays passed.
    marker.duration = 0;
}

}  // namespace Tav::Kel
