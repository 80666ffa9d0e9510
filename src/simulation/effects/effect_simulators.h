// The behaviour of each kind of effect; effect_states.h says what each kind does. A simulator ends its effect
// by setting the duration to 0, and numbers the effects it causes from 0 so that their ids differ.
#pragma once

#include <limits>

#include "simulation/effects/effect_states.h"
#include "simulation/effects/effect_system.h"

namespace Tav::Kel {

/// The duration of an effect that only its own simulator ends.
inline constexpr float endsByItself = std::numeric_limits<float>::max();

/// Null for a cast that no unit made. Effects that need the caster's team look it up directly, and throw.
Player* FindCaster(World& world, int casterPlayerIdx);

/// Hands its three operations the state under its own class.
template <class TEffect>
class EffectSimulation : public IWorldEffectSimulator {
public:
    using State = TEffect;

    // The cast is unchecked. It holds because the registration files each simulator under
    // `State::Kind`, the kind that the state class itself reports. The entry points are final, so
    // a simulator fills in the private operations below and leaves the cast alone.
    void Start(World& world, IEffectState& effect) const final {
        OnStart(world, static_cast<State&>(effect));
    }
    void Update(World& world, IEffectState& effect, float dt) const final {
        OnUpdate(world, static_cast<State&>(effect), dt);
    }
    void Finish(World& world, IEffectState& effect) const final {
        OnFinish(world, static_cast<State&>(effect));
    }

private:
    virtual void OnStart(World&, State&) const {}
    // `dt` is cut to the time the effect has left. It is 0 when `OnStart` has just set the
    // duration to 0, as the first update still follows in that step.
    virtual void OnUpdate(World&, State&, float /*dt*/) const {}
    // Runs in the same step in which `OnStart` or `OnUpdate` ends the effect.
    virtual void OnFinish(World&, State&) const {}
};

// Needs no cast, as it leaves the empty defaults in place. `State` is there for the registration,
// which reads the kind from it.
template <class TEffect>
struct StubEffectSimulator : IWorldEffectSimulator {
    using State = TEffect;
};

// unit_effects.cpp

class DamageEffectSimulation : public EffectSimulation<DamageEffect> {
public:
    explicit DamageEffectSimulation(Ptr<const EffectSimulationRules> simRules)
        : simRules_(std::move(simRules)) {}

private:
    void OnStart(World& world, State& damage) const override;

    // Const and shared with the heal simulator, so holding it gives this object no state of its
    // own.
    Ptr<const EffectSimulationRules> simRules_;
};

class HealEffectSimulation : public EffectSimulation<HealEffect> {
public:
    explicit HealEffectSimulation(Ptr<const EffectSimulationRules> simRules)
        : simRules_(std::move(simRules)) {}

private:
    void OnStart(World& world, State& heal) const override;

    Ptr<const EffectSimulationRules> simRules_;
};

// Takes effects away in the middle of a pass, and so relies on the effect system deferring
// removals until the pass ends.
class DispelEffectSimulation : public EffectSimulation<DispelEffect> {
    void OnStart(World& world, State& dispel) const override;
};

class InterruptCastEffectSimulation : public EffectSimulation<InterruptCastEffect> {
    void OnStart(World& world, State& interruption) const override;
};

// circle_effects.cpp

class AreaEffectSimulation : public EffectSimulation<AreaEffect> {
    // Acts at the start alone: a unit that walks in later gets nothing, unlike with an aura.
    void OnStart(World& world, State& area) const override;
};

class ExplosionEffectSimulation : public EffectSimulation<ExplosionEffect> {
    void OnStart(World& world, State& explosion) const override;
};

class AuraEffectSimulation : public EffectSimulation<AuraEffect> {
    void OnStart(World& world, State& aura) const override;
    void OnUpdate(World& world, State& aura, float dt) const override;
    // Reached when the time runs out or the aura's own simulator sets the duration to 0. Taking
    // the aura off the world's list directly skips it.
    void OnFinish(World& world, State& aura) const override;
};

// projectile_effect.cpp

class LaunchProjectileEffectSimulation : public EffectSimulation<LaunchProjectileEffect> {
    void OnStart(World& world, State& projectile) const override;
    void OnUpdate(World& world, State& projectile, float dt) const override;
    void OnFinish(World& world, State& projectile) const override;
};

// bullet_spreads.cpp

class SideBulletEffectSimulation : public EffectSimulation<SideBulletsEffect> {
    // All bullets leave from here, so a rise of `count` matters only if it comes before the
    // effect's first visit.
    void OnStart(World& world, State& spread) const override;
};

class ConeBulletsEffectSimulation : public EffectSimulation<ConeBulletsEffect> {
    void OnStart(World& world, State& cone) const override;
};

// One object serves all bursts at once, so the progress of each has to stay in its state, in
// `numLaunched`.
class BurstBulletsEffectSimulation : public EffectSimulation<BurstBulletsEffect> {
    void OnStart(World& world, State& burst) const override;
    void OnUpdate(World& world, State& burst, float dt) const override;
};

// travelling_effects.cpp

class ChainEffectSimulation : public EffectSimulation<ChainEffect> {
    void OnStart(World& world, State& chain) const override;
    void OnUpdate(World& world, State& chain, float dt) const override;
};

// Has no `OnStart`: the first update comes straight after creation, so whoever makes the state
// must fill in all that the movement needs.
class RicochetRunnerEffectSimulation : public EffectSimulation<RicochetRunnerEffect> {
    void OnUpdate(World& world, State& runner, float dt) const override;
    void OnFinish(World& world, State& runner) const override;
};

// trigger_effects.cpp

class TriggerAtPointEffectSimulation : public EffectSimulation<TriggerAtPointEffect> {
    void OnStart(World& world, State& trigger) const override;
};

class TriggerOnTargetEffectSimulation : public EffectSimulation<TriggerOnTargetEffect> {
    void OnStart(World& world, State& trigger) const override;
};

class SetEffectSimulation : public EffectSimulation<SetEffect> {
    void OnStart(World& world, State& set) const override;
};

class PersistentOnTargetEffectSimulation : public EffectSimulation<PersistentOnTargetEffect> {
    void OnStart(World& world, State& persistent) const override;
    // The first call comes in the same step as `OnStart`; `period` carries the number of
    // applications from one call to the next.
    void OnUpdate(World& world, State& persistent, float dt) const override;
};

// summon_effects.cpp

class SummonUnitEffectSimulation : public EffectSimulation<SummonUnitEffect> {
    void OnStart(World& world, State& summon) const override;
};

class SpawnMarkerEffectSimulator : public EffectSimulation<SpawnMarkerEffect> {
    void OnStart(World& world, State& marker) const override;
    // `elapsedTime` already includes the current step when this is called, which matters when
    // comparing it with `delay`.
    void OnUpdate(World& world, State& marker, float dt) const override;
};

}  // namespace Tav::Kel
