/*
 * Runs the small passes of a step over the units, commands and effects of the world. What a pass
 * must remember is kept in the world as flags, cleared lists and reset pointers, so work done once
 * is not done again by the next step. Events travel as effects: a pass sends one, and the event
 * pass later moves it into the published list.
 */
#include "simulation/world/bookkeeping_systems.h"

#include "content/combat/effects.h"
#include "runtime/base/format.h"
#include "simulation/ai/ai_queries.h"
#include "simulation/effects/effect_resolution.h"
#include "simulation/effects/effect_states.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

// The result is not normalised: in `Target` mode its length is the distance between the units.
// `None` keeps the direction the unit already has.
UVector3 AimAt(const PlayerState& unit, const PlayerState& target) {
    switch (unit.lookAtMode) {
        case LookAtMode::None: return unit.launchDirection;
        case LookAtMode::Target: return target.position - unit.position;
        case LookAtMode::Forward: return target.forward;
    }
    throw ArgumentOutOfRangeException(Format("Unhandled enum {0}", static_cast<int>(unit.lookAtMode)));
}

}  // namespace

void Simulator_InitialPerks::Simulate(World& world, float /*dt*/) {
    for (Player& player : world.players()) {
        if (std::exchange(player.state().hasInitializedPerks, true)) continue;
        for (const EffectRef* perk : At(playerParameters_, player.index()).effects) {
            const CastContext context{AbilityIds::GenerateId(Require(perk)), player.index()};
            ResolveEffectOnTarget(world, perk, player, UVector3::zero, UVector3::zero, context);
        }
    }
}

void Simulator_InitCommands::Simulate(World& world, float /*dt*/) {
    for (const Ptr<InitCommand>& command : world.state().initCommands) {
        if (const auto* pet = As<PetInitCommand>(command.get())) world.AddPet(pet->casterId, pet->petRef);
    }
    // The whole list goes, so a command of a kind not handled above is dropped too.
    world.state().initCommands.clear();
}

void Simulator_Events::Simulate(World& world, float /*dt*/) {
    // Each pass publishes a list of its own in place of the last one.
    std::vector<Ptr<Event>> events;
    for (const Ptr<IEffectState>& effect : world.activeEffects()) {
        auto* carrier = EffectAs<BroadcastEventEffect>(*effect);
        if (!carrier) continue;
        // The first pass to meet a carrier publishes its event; the next one finds the mark and
        // sets the duration to 0 instead.
        if (std::exchange(carrier->isBroadcasted, true)) {
            carrier->duration = 0;
        } else {
            events.push_back(carrier->ev);
        }
    }
    world.state().events = std::move(events);
}

void Simulator_Spawn::Simulate(World& world, float /*dt*/) {
    for (const auto& [id, unit] : world.state().units) {
        // The comparison is strict: a timestamp of 5000 still holds the unit at 5000 and releases
        // it at 5001.
        if (!unit->spawn || unit->spawn->timestampMS >= world.timestampSimMS()) continue;
        unit->spawn = nullptr;
        auto event = Make<UnitSpawnedEvent>();
        event->unitId = unit->id;
        world.SendEvent(std::move(event));
    }
}

void Simulator_SelectTarget::Simulate(World& world, float /*dt*/) {
    for (Player& unit : world.units()) {
        if (!unit.isRunning()) continue;
        const int lastCard = static_cast<int>(unit.actions().size()) - 1;
        const Player* target = AIEstimatorExt::FindSuitablePlayerForShoot(world, unit, lastCard);
        PlayerState& state = unit.state();
        // The automatic target is updated even while the user aims; only the direction is left
        // alone then.
        state.autoTargetId = target ? target->index() : noUnitId;
        if (target && !state.userControlsAiming) state.launchDirection = AimAt(state, target->state());
    }
}

}  // namespace Tav::Kel
