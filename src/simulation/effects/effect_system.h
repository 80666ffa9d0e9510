// Drives every effect through its life: start and a first update, one update per step, finish in the step in
// which its time runs out, and removal in the step after. An effect that is removed early never finishes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "simulation/effects/effect_simulation_rules.h"
#include "simulation/world/simulation_parameters.h"
#include "simulation/world/simulator.h"

namespace Tav::Kel {

/// The behaviour of one kind of effect. It holds no state, so one instance serves all effects of the kind.
/// By default it does nothing, which suits the effects that act by merely being there.
class IWorldEffectSimulator {
public:
    virtual ~IWorldEffectSimulator() = default;

    virtual void Start(World&, IEffectState&) const {}
    virtual void Update(World&, IEffectState&, float /*dt*/) const {}
    virtual void Finish(World&, IEffectState&) const {}
};

using WorldEffectSimulatorResolver = std::function<const IWorldEffectSimulator&(const IEffectState&)>;

/// The table from effect kind to simulator.
class WorldEffectSimulatorRegistration : public virtual Object {
public:
    explicit WorldEffectSimulatorRegistration(const Ptr<const EffectSimulationRules>& simRules);

    /// Throws for a kind that has no row.
    const IWorldEffectSimulator& EffectSimulatorResolve(const IEffectState& effect) const;

private:
    template <class TSimulation, class... Args>
    void Add(const Args&... arguments);

    std::vector<std::unique_ptr<const IWorldEffectSimulator>> simulatorsByKind_;
};

/// Effects added during a pass get their first visit in the next.
class Simulator_Effects : public ISimulator {
public:
    Simulator_Effects(WorldEffectSimulatorResolver effectSimulatorResolver,
                      WorldSimulationMode simulationMode)
        : effectSimulatorResolver_(std::move(effectSimulatorResolver)), simulationMode_(simulationMode) {}

    void Simulate(World& world, float dt) override;

private:
    void SimulateRealtime(World& world, float dt) const;

    WorldEffectSimulatorResolver effectSimulatorResolver_;
    WorldSimulationMode simulationMode_;
};

/// Would apply an ability directly. Every ability of this game launches a projectile instead.
class IAbilityApplicator {
public:
    virtual ~IAbilityApplicator() = default;
    virtual void Apply(World& world, Player& caster, int64_t cardInstanceId) = 0;
};

using AbilityApplicatorResolve = std::function<Ptr<IAbilityApplicator>(const AbilityRef&)>;

namespace AbilityApplicatorRegistration {

/// Always throws: no ability has an applicator.
Ptr<IAbilityApplicator> AbilityApplicatorResolve(const AbilityRef& ability);

}  // namespace AbilityApplicatorRegistration

}  // namespace Tav::Kel
