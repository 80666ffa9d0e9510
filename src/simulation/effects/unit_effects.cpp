// The effects that act once on the unit that carries them.
#include "simulation/effects/effect_simulators.h"
#include "simulation/world/world.h"

namespace Tav::Kel {

// Null stands for an effect that nobody cast, so callers must be ready for it. Every other index
// is looked up as a unit.
Player* FindCaster(World& world, int casterPlayerIdx) {
    return casterPlayerIdx == noUnitId ? nullptr : &world.GetUnit(casterPlayerIdx);
}

void DamageEffectSimulation::OnStart(World& world, State& damage) const {
    Player& target = world.GetUnit(damage.ownerPlayerIndex);
    Player* caster = FindCaster(world, damage.casterPlayerIdx);
    // The flag only permits a critical hit; whether one happens is left to DealDamage.
    const auto flags = damage.canCrit ? DamageEffectFlags::CanCrit : DamageEffectFlags::None;

    auto event = Make<UnitDamageReceivedEvent>();
    // The event carries the raw index, which is noUnitId when there is no caster.
    event->casterId = damage.casterPlayerIdx;
    event->targetId = target.index();
    // The damage is dealt before the event is sent, because the event reports its result.
    event->result = simRules_->DealDamage(target, caster, damage.amount, damage.instanceId, flags);
    event->numbersTemplate = damage.numbersTemplate;
    world.SendEvent(std::move(event));
}

void HealEffectSimulation::OnStart(World& world, State& heal) const {
    Player& target = world.GetUnit(heal.ownerPlayerIndex);
    simRules_->ApplyHeal(target, FindCaster(world, heal.casterPlayerIdx), heal.amount);
}

void DispelEffectSimulation::OnStart(World& world, State& dispel) const {
    Player& owner = world.GetUnit(dispel.ownerPlayerIndex);
    // Effects are removed during the walk, so effects() must stay iterable while RemoveEffect
    // runs.
    for (const Ptr<IEffectOnPlayer>& effect : owner.effects()) {
        // This flag outranks the query: a matching effect that carries it stays.
        if (HasAnyFlag(effect->flags, EffectFlags::IgnoresDispel)) continue;
        if (!dispel.query.Match(effect->GetClassification())) continue;
        // Set before the removal, so that the effect already carries its reason when it is taken
        // off.
        effect->finishFlags = EffectFinishFlags::Dispeled;
        owner.RemoveEffect(*effect);
    }
}

void InterruptCastEffectSimulation::OnStart(World& world, State& interruption) const {
    world.GetUnit(interruption.ownerPlayerIndex).InterruptCast();
}

}  // namespace Tav::Kel
