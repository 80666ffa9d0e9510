// The effects that set off others later: triggers and periodic effects.
#include "content/combat/effects.h"
#include "simulation/effects/effect_resolution.h"
#include "simulation/effects/effect_simulators.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

/// Calls `fire(record, context)` for each charge that the trigger's caster had armed under its tag when the
/// step began.
template <class TTrigger, class Fire>
void FireCharges(World& world, const TTrigger& trigger, Fire fire) {
    // A trigger without a caster has nobody whose charges it could fire, so it does nothing.
    const Player* caster = FindCaster(world, trigger.casterPlayerIdx);
    if (!caster) return;
    // Counts only the charges that match, so each one fired gets its own child number: 0, 1, 2 and
    // so on.
    int64_t child = 0;
    for (const Ptr<IEffectOnPlayer>& effect : caster->effects()) {
        const auto* charge = EffectAs<TriggerableEffect>(*effect);
        if (charge && charge->effectRef->tag == trigger.effectRef->tag) {
            fire(charge->effectRef->effectRef, GetCastContextForChildEffect(trigger, child++));
        }
    }
}

template <class TTrigger>
void FireChargesOnOwner(World& world, const TTrigger& trigger) {
    // Two units play a part: the caster holds the charges, while the owner, who carries the
    // trigger, is struck by them.
    Player& owner = world.GetUnit(trigger.ownerPlayerIndex);
    FireCharges(world, trigger, [&](const EffectRef* record, const CastContext& context) {
        ResolveEffectOnTarget(world, record, owner, trigger.sourcePos, trigger.direction, context);
    });
}

/// How often a limited periodic record applies in all.
int64_t ApplicationLimit(const PeriodicEffectRef& record) {
    // Widened before the addition so that the largest int plus one cannot overflow. A record with
    // 5 periods that starts immediately applies 6 times.
    return int64_t{record.periods} + (record.startsImmediately ? 1 : 0);
}

// Gives the total since the start, not the number for this step; OnUpdate takes off what was
// already applied. With an interval of 2, an immediate start and 5 elapsed, the total is 2 + 1 =
// 3.
int64_t ApplicationsDue(const PersistentOnTargetEffect& persistent) {
    const PeriodicEffectRef& record = *persistent.effectRef;
    const bool isLimited = record.periods > 0;
    // Without a limit or a usable interval the effect applies once in each update. Leaving here
    // also keeps such a record away from the division below.
    if (!isLimited && record.interval <= 0) return int64_t{persistent.period} + 1;
    const int64_t intervals = UMathf::FloorToInt(persistent.elapsedTime / record.interval);
    const int64_t due = intervals + (record.startsImmediately ? 1 : 0);
    return isLimited ? std::min(due, ApplicationLimit(record)) : due;
}

}  // namespace

void TriggerAtPointEffectSimulation::OnStart(World& world, State& trigger) const {
    // The charge supplies only the effect to resolve; the points and the direction are the
    // trigger's own.
    FireCharges(world, trigger, [&](const EffectRef* record, const CastContext& context) {
        ResolveEffectAtPoint(world, record, trigger.sourcePos, trigger.targetPos, trigger.direction, context);
    });
}

void TriggerOnTargetEffectSimulation::OnStart(World& world, State& trigger) const {
    FireChargesOnOwner(world, trigger);
}

void SetEffectSimulation::OnStart(World& world, State& set) const {
    FireChargesOnOwner(world, set);
}

void PersistentOnTargetEffectSimulation::OnStart(World& /*world*/, State& persistent) const {
    // The duration does not end this effect; OnUpdate does so once a limited record is used up.
    persistent.duration = endsByItself;
    persistent.period = 0;
}

void PersistentOnTargetEffectSimulation::OnUpdate(World& world, State& persistent, float /*dt*/) const {
    const PeriodicEffectRef& record = *persistent.effectRef;
    const int64_t due = ApplicationsDue(persistent);
    // The new total is stored before any effect is resolved, and the loop catches up on what was
    // missed: a stored 1 and a due 3 apply numbers 1 and 2. The number is also the child number,
    // so it must not repeat.
    for (int64_t period = std::exchange(persistent.period, ToInt(static_cast<double>(due))); period < due;
         ++period) {
        ResolveEffectOnTarget(world, record.effectRef, world.GetUnit(persistent.ownerPlayerIndex),
                              persistent.sourcePos, persistent.direction,
                              GetCastContextForChildEffect(persistent, period));
    }
    // The due count is capped at the limit, so equality is enough to notice the last application.
    // An unlimited record never ends here.
    if (record.periods > 0 && due == ApplicationLimit(record)) persistent.duration = 0;
}

}  // namespace Tav::Kel
