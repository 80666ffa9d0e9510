/*
 * Turns effect records into live effect states, either at a point or on a unit. Each entry
 * function packs its arguments into a PointCast or UnitCast, picks an applier by the record's
 * class and runs the matching Apply, which fills a state and hands it to the world or the unit, or
 * extends a state that is already live. Sets go back through the entry functions once per piece,
 * and some classes cast on a unit are passed on to the point path. The ResolvesAtPoint and
 * ResolvesOnTarget queries consult the same applier tables, so the two stay in step.
 */
#include "simulation/effects/effect_resolution.h"

#include "content/combat/effects.h"
#include "runtime/base/format.h"
#include "simulation/effects/effect_record_class.h"
#include "simulation/effects/effect_simulators.h"
#include "simulation/world/randomize.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

/// Keeps the id of a launch's muzzle cue apart from those of its siblings.
constexpr int64_t muzzleCueSeedOffset = 100000;

// Dereferencing first makes typeid report the record's own class. Null is allowed because the
// error messages below may have to name a missing record.
std::string ClassNameOf(const EffectRef* record) {
    return record ? ShortTypeName(typeid(*record)) : "null";
}

/// A new state that links to its record and shows the record's visual, as far as both have such members.
template <class TEffect, class TRecord>
Ptr<TEffect> MakeFrom(const TRecord& record) {
    auto effect = Make<TEffect>();
    // Stores the address, not a copy, so the record must outlive the state. FindSibling later
    // compares this address. Where the member does not exist, the line is compiled away.
    if constexpr (requires { effect->effectRef; }) effect->effectRef = &record;
    if constexpr (requires { record.vfxName; }) effect->vfxId = VFXNameUtils::Parse(record.vfxName);
    return effect;
}

/// The live effect that the same parent has already made from the same record, however long ago.
template <class TEffect, class Selector = AcceptAll>
TEffect* FindSibling(const World& world, const CastContext& context, const EffectRef& record,
                     Selector selector = {}) {
    for (const Ptr<IEffectState>& effect : world.activeEffects()) {
        auto* sibling = EffectAs<TEffect>(*effect);
        // Records are told apart by address, so two records with equal contents do not match, and
        // the same record under another parent starts a new effect.
        if (sibling && sibling->parentAbilityId == context.parentInstanceId &&
            sibling->effectRef == &record && selector(*sibling)) {
            return sibling;
        }
    }
    return nullptr;
}

/// The nearest projectile in the chain of live effects that caused this cast.
const IEffectState* FindParentProjectile(const World& world, const CastContext& context) {
    const auto& effects = world.activeEffects();
    int64_t parentId = context.parentInstanceId;
    // Ids are not unique, so the chain could loop.
    for (size_t hops = 0; hops < effects.size(); ++hops) {
        const auto parent = std::ranges::find(effects, parentId, &IEffectState::instanceId);
        // A parent that is no longer live ends the search, even if a projectile stood further up.
        if (parent == effects.end()) break;
        if ((*parent)->kind() == EffectKind::LaunchProjectile) return parent->get();
        parentId = (*parent)->parentAbilityId;
    }
    return nullptr;
}

/// One resolution at a point, with an `Apply` for each record class that allows it.
struct PointCast {
    // Holds references to the world and the context, so it must not outlive the call that built
    // it.
    World& world;
    UVector3 sourcePos;
    UVector3 targetPos;
    UVector3 direction;
    const CastContext& context;

    void Apply(const ExplosionEffectRef& record) const {
        // Passing the context rather than a player index selects the modifiers that the cast began
        // with.
        const ExplosionModifer modifier = world.modifiers().explosionQeury.GetResult(record.tag, context);
        auto explosion = MakeFrom<ExplosionEffect>(record);
        // A damage of 40 under two matching modifiers of 0.25 becomes 40 * 1.5 = 60.
        explosion->damage = record.damageAmount * modifier.damageCoef;
        explosion->radius = record.damageWaveRadius * modifier.radiusCoef;
        explosion->pos = sourcePos;
        world.AddEffect(std::move(explosion), context);
    }

    void Apply(const AreaEffectRef& record) const {
        auto area = MakeFrom<AreaEffect>(record);
        // Areas share the explosion query and take just its radius coefficient; a damage modifier
        // with the same tag has no effect here.
        area->radius =
            record.radius * world.modifiers().explosionQeury.GetResult(record.tag, context).radiusCoef;
        area->pos = sourcePos;
        world.AddEffect(std::move(area), context);
    }

    void Apply(const AuraEffectRef& record) const {
        // Resolving the same record again under the same parent prolongs the live aura instead of
        // laying a second one over it.
        if (auto* sibling = FindSibling<AuraEffect>(world, context, record)) {
            // Adds the plain duration, without bonus time. With a duration of 3 and a bonus of 1,
            // the first resolution gives 4 and the second makes it 7.
            sibling->duration += record.duration;
            return;
        }
        const AuraModifier modifier = world.modifiers().auraQuery.GetResult(record.tag, context);
        auto aura = MakeFrom<AuraEffect>(record);
        aura->duration = record.duration + modifier.bonusTime;
        aura->radius = record.radius * modifier.radiusCoef;
        // Drops the height, so the aura lies at y = 0 whatever the height of the cast.
        aura->pos = {sourcePos.x, 0, sourcePos.z};
        world.AddEffect(std::move(aura), context);
    }

    void Apply(const RicochetRunnerEffectRef& record) const {
        auto runner = MakeFrom<RicochetRunnerEffect>(record);
        runner->duration = record.duration;
        runner->runDuration = record.runDuration;
        runner->angleDeviation = record.angleDeviation;
        runner->activationRadius = record.activationRadius;
        runner->position = sourcePos;
        runner->direction = direction;
        world.AddEffect(std::move(runner), context);
    }

    // The three bullet classes differ just in the state they create; AddBullets does the rest.
    void Apply(const SideBulletsEffectRef& record) const { AddBullets<SideBulletsEffect>(record); }
    void Apply(const ConeBulletsEffectRef& record) const { AddBullets<ConeBulletsEffect>(record); }
    void Apply(const BurstBulletsEffectRef& record) const { AddBullets<BurstBulletsEffect>(record); }

    void Apply(const TriggerEffectRef& record) const {
        auto trigger = MakeFrom<TriggerAtPointEffect>(record);
        // All three vectors are kept in the state, since the arguments of this call are gone once
        // it returns.
        trigger->sourcePos = sourcePos;
        trigger->targetPos = targetPos;
        trigger->direction = direction;
        world.AddEffect(std::move(trigger), context);
    }

    void Apply(const SetEffectRef& record) const {
        // Numbers the pieces 0, 1, 2 and so on, so that each child context is derived from a
        // different number, even when a set lists the same record twice.
        int64_t child = 0;
        for (const EffectRef* piece : record.effectRefs) {
            // Going through the entry function lets sets nest. A piece that cannot be resolved at
            // a point, or is null, throws; the pieces before it have already been applied and
            // stay.
            ResolveEffectAtPoint(world, piece, sourcePos, targetPos, direction,
                                 GetCastContextForChildEffect(context, record, child++));
        }
    }

    void Apply(const LaunchProjectileEffectRef& record) const {
        auto projectile = MakeFrom<LaunchProjectileEffect>(record);
        // The folded modifiers are stored in the projectile, so modifiers gained or lost during
        // its flight do not alter them.
        projectile->mod = world.modifiers().launchProjectileQuery.GetResult(record.tag, context);
        projectile->sourcePos = sourcePos;
        projectile->targetPos = targetPos;
        projectile->impactDirection = direction;
        // The static type of `&record` selects the projectile overload, which measures the landing
        // effect; the general one would return 0.
        projectile->landingRadius = EffectUtils::DescribeRadius(world, &record, context.casterPlayerIdx);
        projectile->duration = endsByItself;
        if (record.useParentVfx) {
            // Without a projectile among the live ancestors, the visual that MakeFrom took from
            // the record remains.
            if (const auto* parent = FindParentProjectile(world, context)) projectile->vfxId = parent->vfxId;
        }
        world.AddEffect(std::move(projectile), context);
        AddMuzzleCue(record.playMuzzleFlash);
    }

    void Apply(const SummonUnitEffectRef& record) const {
        auto summon = MakeFrom<SummonUnitEffect>(record);
        // The summon goes to the source position of the cast; the cast's own targetPos plays no
        // part.
        summon->targetPos = sourcePos;
        summon->direction = direction;
        world.AddEffect(std::move(summon), context);
    }

    void Apply(const DummyEffectRef& record) const {
        auto visual = MakeFrom<DummyEffect>(record);
        visual->pos = sourcePos;
        world.AddEffect(std::move(visual), context);
    }

    template <class TEffect, class TRecord>
    void AddBullets(const TRecord& record) const {
        // A record with a count of 2, resolved twice under one parent, leaves one effect with a
        // count of 4. It keeps the position and direction of the first resolution.
        if (auto* sibling = FindSibling<TEffect>(world, context, record)) {
            sibling->count += record.count;
            return;
        }
        auto bullets = MakeFrom<TEffect>(record);
        bullets->sourcePos = sourcePos;
        bullets->direction = direction;
        bullets->count = record.count;
        world.AddEffect(std::move(bullets), context);
    }

    void AddMuzzleCue(bool playMuzzleFlash) const {
        Player* caster = FindCaster(world, context.casterPlayerIdx);
        // The projectile has been added by now, so a missing caster costs just the cue.
        if (!caster) return;
        auto cue = Make<DummyPlayerEffect>();
        // The cue is added either way; the flag decides only whether it plays the shot animation.
        if (playMuzzleFlash) cue->effectPlayerAnimation = EffectPlayerAnimations::DoShot;
        // The context is shared and const, so the seed is changed in a copy. Adding the offset,
        // instead of assigning it, keeps the differences between sibling launches.
        CastContext cueContext = context;
        cueContext.additionalPerInstanceSeed += muzzleCueSeedOffset;
        caster->AddEffect(std::move(cue), cueContext);
    }
};

/// A status that lasts for its record's duration, through respawns.
template <class TEffect, class TRecord>
Ptr<TEffect> MakePerk(const TRecord& record, EffectGrouping grouping) {
    auto perk = MakeFrom<TEffect>(record);
    perk->duration = record.duration;
    perk->grouping = grouping;
    perk->flags = EffectFlags::KeepOnRespawn;
    return perk;
}

constexpr EffectGrouping ungrouped{};
constexpr EffectGrouping summed = EffectGroupings::BasedOnRules(EffectGroupingRules::Sum);
constexpr EffectGrouping highest = EffectGroupings::BasedOnRules(EffectGroupingRules::Highest);

/// One resolution on a unit, with an `Apply` for each record class that acts on the unit itself.
struct UnitCast {
    // Carries no target position: ApplyAtSource reads it from the unit when a record needs one.
    World& world;
    Player& target;
    UVector3 sourcePos;
    UVector3 direction;
    const CastContext& context;

    void Add(Ptr<IEffectOnPlayer> effect) const { target.AddEffect(std::move(effect), context); }

    void Apply(const DamageEffectRef& record) const {
        auto damage = MakeFrom<DamageEffect>(record);
        // Scaled once, here, with the modifiers that the cast began with; the state stores the
        // finished amount.
        damage->amount =
            record.amount * world.modifiers().damageQeury.GetResult(record.tag, context).damageCoef;
        damage->canCrit = record.canCrit;
        damage->numbersTemplate = record.numbersTemplate;
        damage->pos = sourcePos;
        Add(std::move(damage));
    }

    void Apply(const HealEffectRef& record) const {
        auto heal = MakeFrom<HealEffect>(record);
        // Taken as the record gives it: no modifier query applies to healing.
        heal->amount = record.amount;
        heal->pos = sourcePos;
        Add(std::move(heal));
    }

    void Apply(const SetEffectRef& record) const {
        int64_t child = 0;
        for (const EffectRef* piece : record.effectRefs) {
            // Pieces must be resolvable on a unit. A cone of bullets inside a set works at a point
            // but throws here.
            ResolveEffectOnTarget(world, piece, target, sourcePos, direction,
                                  GetCastContextForChildEffect(context, record, child++));
        }
    }

    void Apply(const ChainEffectRef& record) const {
        // Narrows the sibling search to chains that start at this unit, so hitting two units with
        // one record gives two chains.
        const auto startsHere = [&](const ChainEffect& chain) {
            return chain.sourceUnitId == target.index();
        };
        if (auto* sibling = FindSibling<ChainEffect>(world, context, record, startsHere)) {
            // With a bounceCount of 3, a second resolution on the same unit leaves one chain of 6.
            sibling->bounceCount += record.bounceCount;
            return;
        }
        auto chain = MakeFrom<ChainEffect>(record);
        chain->bounceCount = record.bounceCount;
        chain->sourceUnitId = target.index();
        // A chain belongs to the world and remembers its first unit by index, unlike the states
        // that Add gives to the unit.
        world.AddEffect(std::move(chain), context);
    }

    void Apply(const TriggerEffectRef& record) const { AddRelay<TriggerOnTargetEffect>(record); }
    void Apply(const PeriodicEffectRef& record) const { AddRelay<PersistentOnTargetEffect>(record); }

    void Apply(const InvulnerabilityEffectRef& record) const {
        // Built without MakePerk, so KeepOnRespawn is not set here as it is for the perks below.
        auto invulnerability = MakeFrom<ModifyBehaviourEffect>(record);
        invulnerability->behaviour = PlayerBehaviourFlags::Invulnerable;
        invulnerability->duration = record.duration;
        invulnerability->grouping = summed;
        Add(std::move(invulnerability));
    }

    void Apply(const SpeedModifierEffectRef& record) const {
        auto speed = MakePerk<MaxSpeedModifierEffect>(record, summed);
        // Set before the move into Add, after which `speed` is empty.
        speed->percentMaxSpeed = record.percent;
        Add(std::move(speed));
    }

    void Apply(const MaxEnergyModifierEffectRef& record) const {
        Add(MakePerk<MaxEnergyModifierEffect>(record, summed));
    }
    void Apply(const CritChanceModifierEffectRef& record) const {
        Add(MakePerk<CritChanceModifierEffect>(record, summed));
    }
    void Apply(const EnergyPerSecModifierEffectRef& record) const {
        Add(MakePerk<EnergyPerSecModifierEffect>(record, summed));
    }
    void Apply(const VampiricModifierEffectRef& record) const {
        Add(MakePerk<VampiricModifierEffect>(record, summed));
    }
    void Apply(const ShootRateModifierEffectRef& record) const {
        Add(MakePerk<ShootRateModifierEffect>(record, ungrouped));
    }
    // EffectModifierCache finds this state among the live effects and reads the modifier through
    // its record link. Casts that already hold a snapshot do not see it.
    void Apply(const ModifierEffectRef& record) const { Add(MakePerk<ModifierEffect>(record, ungrouped)); }
    void Apply(const TriggerableEffectRef& record) const {
        Add(MakePerk<TriggerableEffect>(record, highest));
    }

    /// A state that passes this cast's position and direction on to the effects it causes.
    template <class TEffect, class TRecord>
    void AddRelay(const TRecord& record) const {
        auto relay = MakeFrom<TEffect>(record);
        relay->sourcePos = sourcePos;
        relay->direction = direction;
        Add(std::move(relay));
    }
};

// Gives all Apply overloads one plain function signature, so that a switch can return any of them.
// The cast is unchecked and holds only because the applier was chosen by the record's exact class.
// TCast is deduced from the Applier type that the switch returns.
template <class TRecord, class TCast>
void ApplyAs(const TCast& cast, const EffectRef* record) {
    cast.Apply(*static_cast<const TRecord*>(record));
}

// ClassOf needs an object, so null is treated as Plain. Neither switch lists Plain, so both end in
// the entry function's exception.
EffectRecordClass ClassOrPlain(const EffectRef* record) {
    return record ? ClassOf(*record) : EffectRecordClass::Plain;
}

template <class TCast>
using Applier = void (*)(const TCast&, const EffectRef*);

void ApplyAtSource(const UnitCast& cast, const EffectRef* record) {
    // The record acts at the source position, not at the unit: an explosion cast on a unit goes
    // off at sourcePos, and the unit's present position is passed along as the target.
    ResolveEffectAtPoint(cast.world, record, cast.sourcePos, cast.target.state().position, cast.direction,
                         cast.context);
}

/// Null for a record that cannot be applied at a point.
Applier<PointCast> PointApplierOf(const EffectRef* effectRef) {
    using enum EffectRecordClass;
    // clang-format off
    switch (ClassOrPlain(effectRef)) {
        // An entry compiles only if PointCast has an Apply for that record class, so the two must
        // be extended together.
        case Area:             return &ApplyAs<AreaEffectRef>;
        case Aura:             return &ApplyAs<AuraEffectRef>;
        case BurstBullets:     return &ApplyAs<BurstBulletsEffectRef>;
        case ConeBullets:      return &ApplyAs<ConeBulletsEffectRef>;
        case Dummy:            return &ApplyAs<DummyEffectRef>;
        case Explosion:        return &ApplyAs<ExplosionEffectRef>;
        case LaunchProjectile: return &ApplyAs<LaunchProjectileEffectRef>;
        case RicochetRunner:   return &ApplyAs<RicochetRunnerEffectRef>;
        case Set:              return &ApplyAs<SetEffectRef>;
        case SideBullets:      return &ApplyAs<SideBulletsEffectRef>;
        case SummonUnit:       return &ApplyAs<SummonUnitEffectRef>;
        case Trigger:          return &ApplyAs<TriggerEffectRef>;
        // Takes in null, plain records and those that need a unit, such as damage and healing.
        default:               return nullptr;
    }
    // clang-format on
}

/// Null for a record that cannot be applied on a unit.
Applier<UnitCast> UnitApplierOf(const EffectRef* effectRef) {
    using enum EffectRecordClass;
    // clang-format off
    switch (ClassOrPlain(effectRef)) {
        case Chain:                return &ApplyAs<ChainEffectRef>;
        case CritChanceModifier:   return &ApplyAs<CritChanceModifierEffectRef>;
        case Damage:               return &ApplyAs<DamageEffectRef>;
        case EnergyPerSecModifier: return &ApplyAs<EnergyPerSecModifierEffectRef>;
        case Heal:                 return &ApplyAs<HealEffectRef>;
        case Invulnerability:      return &ApplyAs<InvulnerabilityEffectRef>;
        case MaxEnergyModifier:    return &ApplyAs<MaxEnergyModifierEffectRef>;
        case Modifier:             return &ApplyAs<ModifierEffectRef>;
        case Periodic:             return &ApplyAs<PeriodicEffectRef>;
        // Sets and triggers appear in both tables, each time with the Apply of the cast in
        // question.
        case Set:                  return &ApplyAs<SetEffectRef>;
        case ShootRateModifier:    return &ApplyAs<ShootRateModifierEffectRef>;
        case SpeedModifier:        return &ApplyAs<SpeedModifierEffectRef>;
        case Trigger:              return &ApplyAs<TriggerEffectRef>;
        case Triggerable:          return &ApplyAs<TriggerableEffectRef>;
        case VampiricModifier:     return &ApplyAs<VampiricModifierEffectRef>;
        // These four have no Apply in UnitCast and are handed to the point path.
        case Area:
        case Explosion:
        case LaunchProjectile:
        case SummonUnit:           return &ApplyAtSource;
        // Auras, bullets, ricochet runners and dummies end here too, although they resolve at a
        // point.
        default:                   return nullptr;
    }
    // clang-format on
}

}  // namespace

void ResolveEffectAtPoint(World& world, const EffectRef* effectRef, UVector3 sourcePos, UVector3 targetPos,
                          UVector3 impactDirection, const CastContext& castContext) {
    const PointCast cast{world, sourcePos, targetPos, impactDirection, castContext};
    // The applier runs before `cast` leaves scope, so its references stay valid throughout.
    if (const auto apply = PointApplierOf(effectRef)) return apply(cast, effectRef);
    throw ArgumentException(Format("Couldn't resolve {0}\ncasterId={1}\nsourcePos={2}",
                                   ClassNameOf(effectRef), castContext.casterPlayerIdx, sourcePos));
}

void ResolveEffectOnTarget(World& world, const EffectRef* effectRef, Player& target, UVector3 sourcePos,
                           UVector3 impactDirection, const CastContext& castContext) {
    const UnitCast cast{world, target, sourcePos, impactDirection, castContext};
    // A null applier means that nothing has been added for this record when the exception is
    // thrown.
    if (const auto apply = UnitApplierOf(effectRef)) return apply(cast, effectRef);
    throw ArgumentException(Format("Couldn't resolve effectRef of type '{0}' on target player '{1}'",
                                   ClassNameOf(effectRef), target.index()));
}

bool ResolvesAtPoint(const EffectRef& effectRef) {
    // Looks at the record's own class only. A set counts as resolvable whatever its pieces are, so
    // resolving it may still throw.
    return PointApplierOf(&effectRef) != nullptr;
}

bool ResolvesOnTarget(const EffectRef& effectRef) {
    // Also true for the classes that ApplyAtSource forwards, such as explosions, although they do
    // not act on the unit itself.
    return UnitApplierOf(&effectRef) != nullptr;
}

}  // namespace Tav::Kel
