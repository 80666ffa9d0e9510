// The effects that act on every unit within a radius.
#include "content/combat/effects.h"
#include "content/combat/vehicles.h"
#include "simulation/effects/effect_resolution.h"
#include "simulation/effects/effect_simulators.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

/// The distance from `point` to the middle of the unit's body, if any of the body is within `radius`.
std::optional<float> DistanceIfReached(const Player& unit, UVector3 point, float radius) {
    // The unit's position is the bottom of its body, so the middle lies one body radius higher.
    // With a body radius of 1 and a radius of 5, a unit is reached up to a distance of 6, and the
    // value returned may therefore exceed `radius`.
    const float bodyRadius = unit.vehicleRef()->radius;
    const float distance = UVector3::Distance(unit.state().position + UVector3::up * bodyRadius, point);
    if (distance > radius + bodyRadius) return std::nullopt;
    return distance;
}

// The push direction runs from the centre to the unit's position, not to the raised middle that
// DistanceIfReached measures.
void ResolveOutwards(World& world, const EffectRef* record, Player& unit, UVector3 center,
                     const CastContext& context) {
    ResolveEffectOnTarget(world, record, unit, center, (unit.state().position - center).normalized(),
                          context);
}

/// The record's share of the damage is dealt everywhere; the rest falls off to nothing at the radius.
float DamageAt(const ExplosionEffect& explosion, float distance) {
    // With damage 100, a share of 0.4 and radius 5, a unit at distance 2.5 takes 40 + 0.5 * 60 =
    // 70, and one at 5 or beyond takes 40.
    const float constantShare = explosion.effectRef->damagePartReducedByRadius;
    // A share above 1 would turn the falloff part negative, so it counts as full damage.
    if (constantShare >= 1) return explosion.damage;
    // The clamp is needed because a unit touched only by its edge has its middle outside the
    // radius. A radius of 0 leaves just the constant share.
    const float closeness = explosion.radius > 0 ? UMathf::Clamp01(1 - distance / explosion.radius) : 0;
    const float constantDamage = explosion.damage * constantShare;
    return constantDamage + closeness * (explosion.damage - constantDamage);
}

/// Takes everything that the aura's cast put on the unit, whether through the aura or not.
void Release(Player& unit, const AuraEffect& aura) {
    unit.RemoveEffectsIf(
        [&](const IEffectOnPlayer& effect) { return effect.sourceAbilityId == aura.sourceAbilityId; });
}

}  // namespace

// Strikes once, when the area starts, and passes over the caster's whole team. `child` advances
// only for units that are hit, which gives each of them its own seed.
void AreaEffectSimulation::OnStart(World& world, State& area) const {
    const int casterTeam = world.GetUnit(area.casterPlayerIdx).state().teamIndex;
    int64_t child = 0;
    for (Player& unit : world.units()) {
        if (unit.state().teamIndex == casterTeam || !DistanceIfReached(unit, area.pos, area.radius)) continue;
        ResolveOutwards(world, area.effectRef->effectRef, unit, area.pos,
                        GetCastContextForChildEffect(area, child++));
    }
}

void ExplosionEffectSimulation::OnStart(World& world, State& explosion) const {
    const ExplosionEffectRef& record = *explosion.effectRef;
    const int casterTeam = world.GetUnit(explosion.casterPlayerIdx).state().teamIndex;
    int64_t child = 0;
    for (Player& unit : world.units()) {
        // With friendly fire on, the caster can be hit by its own explosion as well.
        if (unit.state().teamIndex == casterTeam && !record.friendlyFire) continue;
        const std::optional<float> distance = DistanceIfReached(unit, explosion.pos, explosion.radius);
        if (!distance) continue;
        // Built anew for each unit, because ownership moves into the unit that takes the damage.
        auto damage = Make<DamageEffect>();
        damage->amount = DamageAt(explosion, *distance);
        damage->canCrit = record.canCrit;
        damage->numbersTemplate = record.numbersTemplate;
        damage->pos = unit.state().position;
        damage->effectPlayerAnimation = EffectPlayerAnimations::DoDamageAcceleration;
        unit.AddEffect(std::move(damage), GetCastContextForChildEffect(explosion, child++));
    }
}

void AuraEffectSimulation::OnStart(World& /*world*/, State& aura) const {
    aura.appliedEffects.clear();
}

// Acts only when a unit crosses the edge, by comparing where it is now with the entry kept in
// appliedEffects. A unit that stops running counts as outside and is released. The test uses the
// unit's position alone, without its body radius.
void AuraEffectSimulation::OnUpdate(World& world, State& aura, float /*dt*/) const {
    for (Player& unit : world.units()) {
        const bool isInside =
            unit.isRunning() && UVector3::Distance(unit.state().position, aura.pos) <= aura.radius;
        if (isInside == aura.appliedEffects.contains(unit.index())) continue;
        if (isInside) {
            // childCount lives in the aura's state and only grows, so a unit that leaves and comes
            // back is given a new seed.
            ResolveOutwards(world, aura.effectRef->effectRef, unit, aura.pos,
                            GetCastContextForChildEffect(aura, aura.childCount++));
            aura.appliedEffects[unit.index()] = true;
        } else {
            Release(unit, aura);
            aura.appliedEffects.erase(unit.index());
        }
    }
}

// Releases the units still inside when the aura ends. The map is cleared after the loop, since
// erasing during it would invalidate the iteration.
void AuraEffectSimulation::OnFinish(World& world, State& aura) const {
    for (const auto& [unitId, applied] : aura.appliedEffects) {
        Player& unit = world.GetUnit(unitId);
        if (unit.isRunning()) Release(unit, aura);
    }
    aura.appliedEffects.clear();
}

}  // namespace Tav::Kel
