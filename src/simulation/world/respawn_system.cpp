/*
 * Each step visits the units and moves them between alive, waiting and dead, using only timestamps
 * in their state. `LoseLife` either schedules a respawn or marks the unit dead, and `ComeBack`
 * ends a wait once its time is reached. A timestamp of 0 means that nothing is scheduled.
 */
#include "simulation/world/respawn_system.h"

#include "content/combat/missions.h"
#include "simulation/effects/effect_states.h"
#include "simulation/paths/path_manager.h"
#include "simulation/world/randomize.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

/// A respawn moves the unit; a revive leaves it where it fell.
void ComeBack(Player& unit) {
    PlayerState& state = unit.state();
    // Must run before the timestamp is cleared, as only that tells a respawn from a revive.
    if (state.timestampRespawnMS > 0) state.position = Simulator_Respawn::FindRespawnPosForPlayer(unit);
    state.timestampRespawnMS = 0;
    state.timestampReviveMS = 0;
    state.health = state.maxHealth;

    const TrackRef& track = *unit.world().trackRef();
    const CastContext context{
        .abilityId = -1, .casterPlayerIdx = unit.index(), .additionalPerInstanceSeed = 1};
    state.invulnerabilityEffectId =
        unit.AddEffect(MakeProtectionEffect(track, std::trunc(track.invulnerabilityTime)), context);
}

}  // namespace

void Simulator_Respawn::Simulate(World& world, float /*dt*/) {
    const auto isDue = [&](int32_t timeMS) { return timeMS > 0 && timeMS <= world.timestampSyncMS(); };
    for (Player& unit : world.units()) {
        const PlayerState& state = unit.state();
        // This comes before the timers, so a revive takes effect only after `timestampDeadMS` has
        // been reset elsewhere.
        if (state.timestampDeadMS > 0) continue;
        if (state.timestampRespawnMS > 0 || state.timestampReviveMS > 0) {
            // While a timer is pending, zero health does not cost another life.
            if (isDue(state.timestampRespawnMS) || isDue(state.timestampReviveMS)) ComeBack(unit);
        } else if (!(state.health > 0 || state.hasAbandoned)) {
            LoseLife(unit);
        }
    }
}

void Simulator_Respawn::LoseLife(Player& unit) const {
    World& world = unit.world();
    PlayerState& state = unit.state();
    // With 3 lives, the first two losses schedule a respawn and the third is final.
    if (++state.deathCount < state.totalLifeCount) {
        const int32_t delayMS = WrapMul(ToInt(world.trackRef()->respawnTime), 1000);
        // A clock at 10000 and a respawn time of 3 give 13000.
        state.timestampRespawnMS = WrapAdd(world.timestampSyncMS(), delayMS);
        unit.RemoveEffectsIf([](const IEffectOnPlayer& effect) {
            return !HasAnyFlag(effect.flags, EffectFlags::KeepOnRespawn);
        });
        return;
    }

    // The user's unit keeps its effects for a revive, unless it is about to scatter them as supplies.
    if (!state.isSelf || playerLosesSupplyAfterDead_) unit.RemoveAllEffects();
    state.timestampDeadMS = world.timestampSyncMS();
    auto event = Make<UnitDiedEvent>();
    event->unitId = state.id;
    world.SendEvent(std::move(event));
}

UVector3 Simulator_Respawn::FindRespawnPosForPlayer(const Player& player) {
    const World& world = player.world();
    // The sum decides, not the nearest opponent: distances 1 and 20 beat 10 and 10. Without
    // running opponents all sums are 0.
    const auto* safest = MostSuitable(world.levelManager().GetSpawnPoints(), [&](const auto& point) {
        float distances = 0;
        for (const Player& unit : world.units()) {
            if (unit.state().teamIndex == player.state().teamIndex || !unit.isRunning()) continue;
            distances += UVector3::Distance(point.position, unit.state().position);
        }
        return distances;
    });
    return safest ? safest->position : UVector3::zero;
}

}  // namespace Tav::Kel
