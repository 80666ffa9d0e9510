/*
 * Finds the simulator for each effect and moves the effect's clock forward, one pass over the
 * world's list per call. The registration keeps simulators in a table indexed by the number of the
 * kind, while the pass asks the resolver function given to its constructor. A visit has a fixed
 * order: expiry check, start, clock, update, finish. `elapsedTime` and `duration` are all that
 * tells the pass where an effect is in its life, so a simulator steers it by writing to them.
 */
#include "simulation/effects/effect_system.h"

#include "content/abilities/abilities.h"
#include "simulation/effects/effect_simulators.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

constexpr float timeTolerance = 0.00001f;

bool IsOver(const IEffectState& effect) {
    // Beyond 256 s a float no longer resolves the tolerance, and only the second test can hold.
    return effect.elapsedTime > effect.duration - timeTolerance || effect.elapsedTime >= effect.duration;
}

}  // namespace

// The kind's number is the row, so the order of the calls does not matter, and a second simulator
// for a kind would replace the first. Numbers without a simulator, such as 32 to 39, stay null.
template <class TSimulation, class... Args>
void WorldEffectSimulatorRegistration::Add(const Args&... arguments) {
    const auto row = static_cast<size_t>(TSimulation::State::Kind);
    if (row >= simulatorsByKind_.size()) simulatorsByKind_.resize(row + 1);
    simulatorsByKind_[row] = std::make_unique<TSimulation>(arguments...);
}

WorldEffectSimulatorRegistration::WorldEffectSimulatorRegistration(
    const Ptr<const EffectSimulationRules>& simRules) {
    Add<DamageEffectSimulation>(simRules);
    Add<HealEffectSimulation>(simRules);
    Add<DispelEffectSimulation>();
    Add<InterruptCastEffectSimulation>();
    Add<AreaEffectSimulation>();
    Add<ExplosionEffectSimulation>();
    Add<AuraEffectSimulation>();
    Add<LaunchProjectileEffectSimulation>();
    Add<SideBulletEffectSimulation>();
    Add<ConeBulletsEffectSimulation>();
    Add<BurstBulletsEffectSimulation>();
    Add<ChainEffectSimulation>();
    Add<RicochetRunnerEffectSimulation>();
    Add<TriggerAtPointEffectSimulation>();
    Add<TriggerOnTargetEffectSimulation>();
    Add<PersistentOnTargetEffectSimulation>();
    Add<SummonUnitEffectSimulation>();
    Add<SpawnMarkerEffectSimulator>();

    // These kinds need a row although nothing is done for them: the pass resolves an effect before
    // it advances the clock, and would throw instead of letting them expire.
    Add<StubEffectSimulator<BroadcastEventEffect>>();
    Add<StubEffectSimulator<CritChanceModifierEffect>>();
    Add<StubEffectSimulator<DamageModifierEffect>>();
    Add<StubEffectSimulator<DummyEffect>>();
    Add<StubEffectSimulator<DummyPlayerEffect>>();
    Add<StubEffectSimulator<EnergyPerSecModifierEffect>>();
    Add<StubEffectSimulator<ImmunityEffect>>();
    Add<StubEffectSimulator<MaxEnergyModifierEffect>>();
    Add<StubEffectSimulator<MaxSpeedModifierEffect>>();
    Add<StubEffectSimulator<ModifierEffect>>();
    Add<StubEffectSimulator<ModifyBehaviourEffect>>();
    Add<StubEffectSimulator<ShootRateModifierEffect>>();
    Add<StubEffectSimulator<TriggerableEffect>>();
    Add<StubEffectSimulator<VampiricModifierEffect>>();
}

const IWorldEffectSimulator& WorldEffectSimulatorRegistration::EffectSimulatorResolve(
    const IEffectState& effect) const {
    const auto row = static_cast<size_t>(effect.kind());
    if (row >= simulatorsByKind_.size() || !simulatorsByKind_[row]) {
        throw ArgumentException("Unknown type of effect " + ShortTypeName(typeid(effect)));
    }
    return *simulatorsByKind_[row];
}

void Simulator_Effects::Simulate(World& world, float dt) {
    switch (simulationMode_) {
        case WorldSimulationMode::Realtime: return SimulateRealtime(world, dt);
        case WorldSimulationMode::RoundBased:
            throw NotSupportedException("Effects cannot be simulated round by round");
    }
    // Reached only by a value outside the enum.
    throw ArgumentOutOfRangeException("_simulationMode");
}

void Simulator_Effects::SimulateRealtime(World& world, float dt) const {
    // What the walk removes lives on until it ends, so the snapshot need not own its effects.
    const EffectsCollection::DeferredRemovals deferred(world.state().effects);
    // Simulators may add effects while the pass runs, which can move the list's storage; walking a
    // copy of the pointers avoids that and leaves the newcomers for the next pass.
    const std::vector<Ptr<IEffectState>>& listed = world.activeEffects();
    std::vector<IEffectState*> snapshot(listed.size());
    std::ranges::transform(listed, snapshot.begin(), &Ptr<IEffectState>::get);
    for (IEffectState* entry : snapshot) {
        IEffectState& effect = *entry;
        // An effect created with a duration of 0 is already over here and goes without being
        // started, so even one that acts at once needs a positive duration.
        if (IsOver(effect)) {
            world.RemoveEffect(effect);
            continue;
        }
        const IWorldEffectSimulator& simulator = effectSimulatorResolver_(effect);
        // A clock still at zero marks a new effect. A step shorter than the tolerance would leave
        // it there, and the effect would start again in the next pass.
        if (UMathf::Abs(effect.elapsedTime) < timeTolerance) simulator.Start(world, effect);
        // Computed after the start, which may change the duration. With 0.95 of 1 s gone and a
        // `dt` of 0.1, the step is 0.05 and the clock stops at 1.
        const float step = UMathf::Min(dt, effect.duration - effect.elapsedTime);
        effect.elapsedTime += step;
        simulator.Update(world, effect, step);
        if (IsOver(effect)) simulator.Finish(world, effect);
    }
}

Ptr<IAbilityApplicator> AbilityApplicatorRegistration::AbilityApplicatorResolve(const AbilityRef& ability) {
    throw ArgumentException("Invalid abilityRolling type " + ShortTypeName(typeid(ability)));
}

}  // namespace Tav::Kel
