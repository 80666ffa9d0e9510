/*
 * Describes the enums, flag sets and state classes of effects to a `TypeRegistry`, pairing the
 * values and members with the strings they are registered under. `RegisterEffectTypes` is the
 * entry point: it passes one registry through five helpers, from enums and the query to the base
 * states, then the modifier structures, then the concrete effects. Nothing is kept here between
 * calls; the registry is the only shared state. A derived class names its base as the second
 * template argument and lists just its own members. Some strings differ from the C++ member by a
 * leading underscore, so renaming a member and renaming its string are separate changes.
 */
#include "content/combat/effects.h"
#include "content/combat/vehicles.h"
#include "simulation/effects/effect_states.h"
#include "simulation/effects/effects_collection.h"
#include "simulation/world/state_class.h"
#include "simulation/world/state_types.h"

namespace Tav::Kel {
namespace {

// The names come from the list macro `KEL_VFX_NAMES`, which applies the entry macro to its names.
// An entry `Foo` would become `{"Foo", VFXName::Foo},`, so string and enumerator come from one
// token and cannot drift apart, unlike the hand-written lists below.
void RegisterVisualNames(TypeRegistry& types) {
// The entry ends in a comma because the list macro supplies no separators here; a trailing comma
// is legal in a braced list. The macro is undefined right after its single use, so its name does
// not leak into the rest of the file.
#define KEL_VFX_ENTRY(name) {#name, VFXName::name},
    types.Enum<VFXName>(StateTypeName("VFXName"), {KEL_VFX_NAMES(KEL_VFX_ENTRY)});
#undef KEL_VFX_ENTRY
}

// Each enum gets a block of its own because `using enum` brings its enumerators into the scope.
// `EffectAlignment` and `EffectAlignments` both have `Unknown`, for instance, and the two in one
// scope would be a conflict that does not compile.
void RegisterClassification(TypeRegistry& types) {
    {
        using enum EffectAlignment;
        // `Enum` is for types that hold one value at a time, `Flags` for the plural sets further
        // down. The strings are literals, so renaming an enumerator leaves the registered name as
        // it was until the literal is edited too.
        types.Enum<EffectAlignment>(StateTypeName("EffectAlignment"),
                                    {{"Unknown", Unknown}, {"Positive", Positive}, {"Negative", Negative}});
    }
    {
        using enum EffectMechanic;
        // The twelve names here come back in `EffectMechanics`, which adds `None` and `Any`. A new
        // mechanic has to be added to both lists, or one of the two types will not know its name.
        types.Enum<EffectMechanic>(StateTypeName("EffectMechanic"), {{"Unknown", Unknown},
                                                                     {"Invulnerable", Invulnerable},
                                                                     {"Silence", Silence},
                                                                     {"Slow", Slow},
                                                                     {"Haste", Haste},
                                                                     {"TaxesDeath", TaxesDeath},
                                                                     {"Shield", Shield},
                                                                     {"Damnation", Damnation},
                                                                     {"Force", Force},
                                                                     {"Interrupt", Interrupt},
                                                                     {"Root", Root},
                                                                     {"Fire", Fire}});
    }
    {
        using enum EffectLocation;
        // Has no `Unknown` entry, unlike alignment and mechanic.
        types.Enum<EffectLocation>(StateTypeName("EffectLocation"),
                                   {{"Target", Target}, {"Air", Air}, {"Ground", Ground}});
    }
    {
        using enum EffectAlignments;
        // A set rather than a single choice, so combinations need no entry to be valid values of
        // the C++ type. `PositiveOrNegative` and `Any` are still registered by name beside the
        // single alignments.
        types.Flags<EffectAlignments>(StateTypeName("EffectAlignments"),
                                      {{"None", None},
                                       {"Unknown", Unknown},
                                       {"Positive", Positive},
                                       {"Negative", Negative},
                                       {"PositiveOrNegative", PositiveOrNegative},
                                       {"Any", Any}});
    }
    {
        using enum EffectMechanics;
        // Mirrors `EffectMechanic` name for name, in the same order, between `None` and `Any`.
        // Keeping the order equal makes a missing entry easy to spot when the lists are compared.
        types.Flags<EffectMechanics>(StateTypeName("EffectMechanics"), {{"None", None},
                                                                        {"Unknown", Unknown},
                                                                        {"Invulnerable", Invulnerable},
                                                                        {"Silence", Silence},
                                                                        {"Slow", Slow},
                                                                        {"Haste", Haste},
                                                                        {"TaxesDeath", TaxesDeath},
                                                                        {"Shield", Shield},
                                                                        {"Damnation", Damnation},
                                                                        {"Force", Force},
                                                                        {"Interrupt", Interrupt},
                                                                        {"Root", Root},
                                                                        {"Fire", Fire},
                                                                        {"Any", Any}});
    }
    {
        using enum EffectLocations;
        // `World` has no counterpart in `EffectLocation`, so the two lists are not meant to match
        // entry for entry: the single enum stops at `Target`, `Air` and `Ground`.
        types.Flags<EffectLocations>(StateTypeName("EffectLocations"), {{"None", None},
                                                                        {"Target", Target},
                                                                        {"Air", Air},
                                                                        {"Ground", Ground},
                                                                        {"World", World},
                                                                        {"Any", Any}});
    }
    {
        using enum EffectFamilies;
        // The only set in this function without a singular enum registered beside it, so a new
        // family needs a change in this list alone.
        types.Flags<EffectFamilies>(StateTypeName("EffectFamilies"), {{"None", None},
                                                                      {"Unknown", Unknown},
                                                                      {"Buffs", Buffs},
                                                                      {"Debuffs", Debuffs},
                                                                      {"Shields", Shields},
                                                                      {"Any", Any}});
    }
    // The registered strings carry an underscore that the C++ members lack: `alignments` goes in
    // as `_alignments`. Whatever addresses these members by registered name has to use the
    // underscored form.
    StateClass<EffectQuery>(types, "EffectQuery")
        .Member<&EffectQuery::alignments>("_alignments")
        .Member<&EffectQuery::mechanics>("_mechanics")
        .Member<&EffectQuery::locations>("_locations")
        .Member<&EffectQuery::families>("_families");
}

// Registers the two bases that the concrete effects derive from. `BaseEffectState` goes in before
// `BasePlayerEffectState`, which names it as its base, and the enums go in ahead of both.
void RegisterBaseStates(TypeRegistry& types) {
    {
        using enum EffectFlags;
        // One effect can carry several of these at once, for example `Channeling` together with
        // `KeepOnRespawn`. Unlike the query sets, this one registers no `Any`.
        types.Flags<EffectFlags>(StateTypeName("EffectFlags"),
                                 {{"None", None},
                                  {"Channeling", Channeling},
                                  {"IgnoresImmunity", IgnoresImmunity},
                                  {"IgnoresDispel", IgnoresDispel},
                                  {"SingleInstance", SingleInstance},
                                  {"SingleInstanceForWorld", SingleInstanceForWorld},
                                  {"SingleInstanceForWorldByOneCaster", SingleInstanceForWorldByOneCaster},
                                  {"KeepOnRespawn", KeepOnRespawn}});
    }
    {
        using enum EffectPlayerAnimations;
        // Plural in name but registered through `Enum`, so it holds one animation at a time. It
        // opens with `Nope`; there is no `None` entry, and a lookup by that name would find
        // nothing here.
        types.Enum<EffectPlayerAnimations>(StateTypeName("EffectPlayerAnimations"),
                                           {{"Nope", Nope},
                                            {"DoShot", DoShot},
                                            {"DoStopWithDamage", DoStopWithDamage},
                                            {"DoHeal", DoHeal},
                                            {"DoStruggle", DoStruggle},
                                            {"DoDamageDeceleration", DoDamageDeceleration},
                                            {"DoDamageAcceleration", DoDamageAcceleration},
                                            {"DoDamageTaken", DoDamageTaken},
                                            {"StartFastCruise", StartFastCruise},
                                            {"DoDeceleration", DoDeceleration},
                                            {"Charge", Charge},
                                            {"BackPedal", BackPedal},
                                            {"Jump", Jump}});
    }
    {
        using enum EffectFinishFlags;
        types.Enum<EffectFinishFlags>(StateTypeName("EffectFinishFlags"),
                                      {{"None", None}, {"Dispeled", Dispeled}});
    }
    {
        using enum EffectGroupingRules;
        // A single choice, so two rules cannot be combined in one value.
        types.Enum<EffectGroupingRules>(StateTypeName("EffectGroupingRules"),
                                        {{"Sum", Sum}, {"Lowest", Lowest}, {"Highest", Highest}});
    }
    // Couples a group's `id` with its `rules`. `BaseEffectState` registers a `grouping` member of
    // its own, so the grouping belongs to the effect instance and not to the list that holds it.
    StateClass<EffectGrouping>(types, "EffectGrouping")
        .Member<&EffectGrouping::id>("id")
        .Member<&EffectGrouping::rules>("rules");
    // `AddEffect` overwrites `instanceId`, `casterPlayerIdx` and `sourceAbilityId` from the cast
    // context, so values set before adding are lost. The `listSlot_` that the collection keeps in
    // an effect is left out on purpose of this list: it is a position in one particular list, and
    // `Reindex` works it out again.
    StateClass<BaseEffectState>(types, "BaseEffectState")
        .Member<&BaseEffectState::instanceId>("instanceId")
        .Member<&BaseEffectState::elapsedTime>("elapsedTime")
        .Member<&BaseEffectState::duration>("duration")
        .Member<&BaseEffectState::vfxId>("vfxId")
        .Member<&BaseEffectState::casterPlayerIdx>("casterPlayerIdx")
        .Member<&BaseEffectState::sourceAbilityId>("sourceAbilityId")
        .Member<&BaseEffectState::parentAbilityId>("parentAbilityId")
        .Member<&BaseEffectState::grouping>("grouping")
        .Member<&BaseEffectState::power>("power")
        .Member<&BaseEffectState::flags>("flags")
        .Member<&BaseEffectState::effectPlayerAnimation>("effectPlayerAnimation")
        .Member<&BaseEffectState::startTime>("startTime");
    // Adds six members to the twelve of `BaseEffectState`. Those twelve are not repeated here; the
    // second template argument ties the class to them. A member added to either base concerns all
    // effects below that derive from it.
    StateClass<BasePlayerEffectState, BaseEffectState>(types, "BasePlayerEffectState")
        .Member<&BasePlayerEffectState::ownerPlayerIndex>("ownerPlayerIndex")
        .Member<&BasePlayerEffectState::alignment>("alignment")
        .Member<&BasePlayerEffectState::mechanic>("mechanic")
        .Member<&BasePlayerEffectState::location>("location")
        .Member<&BasePlayerEffectState::family>("family")
        .Member<&BasePlayerEffectState::finishFlags>("finishFlags");
    // Registers just the id counter and the list. The slots, the counts per kind, the gaps and the
    // deferred removals are bookkeeping that `Reindex` or a walk sets up again. The member pointer
    // reaches the vector itself and not `activeEffects`, so it does not close gaps, and entries
    // written through it need a `Reindex` before the counts can be relied on.
    StateClass<EffectsCollection>(types, "EffectsCollection")
        .Member<&EffectsCollection::nextInstanceID>("nextInstanceID")
        .Member<&EffectsCollection::effects>("_effects");
}

// These four structures name no base class: they are values and not effects, so they have no
// instance id, duration or caster of their own.
void RegisterModifierResults(TypeRegistry& types) {
    // Both members keep their C++ names as strings; the underscore form does not occur in this
    // function.
    StateClass<AuraModifier>(types, "AuraModifier")
        .Member<&AuraModifier::bonusTime>("bonusTime")
        .Member<&AuraModifier::radiusCoef>("radiusCoef");
    // The projectile flight reads these from `mod`. With a mover's `maxDistance` of 20, a
    // `distanceCoef` of 1.5 gives a reach of 30. `timeScale` multiplies the record's own time
    // coefficient, and `bounceCount` limits the bounces of straight movers; arcs do not use it.
    StateClass<LaunchProjectileModifier>(types, "LaunchProjectileModifier")
        .Member<&LaunchProjectileModifier::timeScale>("timeScale")
        .Member<&LaunchProjectileModifier::landingRadiusCoef>("landingRadiusCoef")
        .Member<&LaunchProjectileModifier::distanceCoef>("distanceCoef")
        .Member<&LaunchProjectileModifier::bounceCount>("bounceCount");
    // The registered string repeats the C++ spelling letter for letter. Anything that looks the
    // type up by name depends on that exact spelling.
    StateClass<ExplosionModifer>(types, "ExplosionModifer")
        .Member<&ExplosionModifer::damageCoef>("damageCoef")
        .Member<&ExplosionModifer::radiusCoef>("radiusCoef");
    // Shares the member name `damageCoef` with `ExplosionModifer`, but the two are separate types
    // and a change to one does not reach the other.
    StateClass<DamageModifer>(types, "DamageModifer").Member<&DamageModifer::damageCoef>("damageCoef");
}

// The base chosen for an effect decides what it carries: `BasePlayerEffectState` brings the owner,
// alignment, mechanic, location, family and finish flags, while `BaseEffectState` brings none of
// them. A new effect lists only the members it adds.
void RegisterStates(TypeRegistry& types) {
    StateClass<DamageEffect, BasePlayerEffectState>(types, "DamageEffect")
        .Member<&DamageEffect::amount>("amount")
        .Member<&DamageEffect::numbersTemplate>("numbersTemplate")
        .Member<&DamageEffect::canCrit>("canCrit")
        .Member<&DamageEffect::pos>("pos");
    // Has no `canCrit` or `numbersTemplate`, which `DamageEffect` registers; the two classes share
    // a base but neither derives from the other.
    StateClass<HealEffect, BasePlayerEffectState>(types, "HealEffect")
        .Member<&HealEffect::amount>("amount")
        .Member<&HealEffect::pos>("pos");
    // Derives from `BaseEffectState`, so it has no owning player; its place is given by `pos`.
    StateClass<AreaEffect, BaseEffectState>(types, "AreaEffect")
        .Member<&AreaEffect::effectRef>("effectRef")
        .Member<&AreaEffect::radius>("radius")
        .Member<&AreaEffect::pos>("pos");
    // Repeats the members of `AreaEffect` and adds `damage`, but does not derive from it, so a
    // member added there has to be added here by hand if both need it.
    StateClass<ExplosionEffect, BaseEffectState>(types, "ExplosionEffect")
        .Member<&ExplosionEffect::effectRef>("effectRef")
        .Member<&ExplosionEffect::radius>("radius")
        .Member<&ExplosionEffect::damage>("damage")
        .Member<&ExplosionEffect::pos>("pos");
    // Mixes both naming forms: `appliedEffects` and `childCount` are registered with an
    // underscore, `pos`, `effectRef` and `radius` without.
    StateClass<AuraEffect, BaseEffectState>(types, "AuraEffect")
        .Member<&AuraEffect::pos>("pos")
        .Member<&AuraEffect::effectRef>("effectRef")
        .Member<&AuraEffect::appliedEffects>("_appliedEffects")
        .Member<&AuraEffect::childCount>("_childCount")
        .Member<&AuraEffect::radius>("radius");
    // The projectile simulation keeps its progress in these members, as its own methods are const
    // and store nothing. `hitPos` and `hitUnitId` mean something only once `hasCollided` is set.
    // `childEffectCount` numbers the effects that the projectile triggers, so losing it would make
    // later children reuse earlier numbers.
    StateClass<LaunchProjectileEffect, BasePlayerEffectState>(types, "LaunchProjectileEffect")
        .Member<&LaunchProjectileEffect::effectRef>("effectRef")
        .Member<&LaunchProjectileEffect::mod>("mod")
        .Member<&LaunchProjectileEffect::sourcePos>("sourcePos")
        .Member<&LaunchProjectileEffect::targetPos>("targetPos")
        .Member<&LaunchProjectileEffect::impactDirection>("impactDirection")
        .Member<&LaunchProjectileEffect::landingRadius>("landingRadius")
        .Member<&LaunchProjectileEffect::estimatedArrivalPos>("estimatedArrivalPos")
        .Member<&LaunchProjectileEffect::currentPos>("_currentPos")
        .Member<&LaunchProjectileEffect::hitPos>("_hitPos")
        .Member<&LaunchProjectileEffect::hitUnitId>("_hitUnitId")
        .Member<&LaunchProjectileEffect::timesBounced>("_timesBounced")
        .Member<&LaunchProjectileEffect::hasCollided>("_hasCollided")
        .Member<&LaunchProjectileEffect::childEffectCount>("_childEffectCount");
    // Registers the inputs of the volley and no progress member, in contrast to
    // `BurstBulletsEffect`.
    StateClass<SideBulletsEffect, BaseEffectState>(types, "SideBulletsEffect")
        .Member<&SideBulletsEffect::effectRef>("effectRef")
        .Member<&SideBulletsEffect::sourcePos>("sourcePos")
        .Member<&SideBulletsEffect::direction>("direction")
        .Member<&SideBulletsEffect::count>("count");
    // Same four members as `SideBulletsEffect`, yet a type of its own: the registered class name
    // is what tells the two apart.
    StateClass<ConeBulletsEffect, BaseEffectState>(types, "ConeBulletsEffect")
        .Member<&ConeBulletsEffect::effectRef>("effectRef")
        .Member<&ConeBulletsEffect::sourcePos>("sourcePos")
        .Member<&ConeBulletsEffect::direction>("direction")
        .Member<&ConeBulletsEffect::count>("count");
    // Adds `numLaunched` to the four members of the other two bullet effects, so how far the burst
    // has come is part of the state.
    StateClass<BurstBulletsEffect, BaseEffectState>(types, "BurstBulletsEffect")
        .Member<&BurstBulletsEffect::effectRef>("effectRef")
        .Member<&BurstBulletsEffect::sourcePos>("sourcePos")
        .Member<&BurstBulletsEffect::direction>("direction")
        .Member<&BurstBulletsEffect::count>("count")
        .Member<&BurstBulletsEffect::numLaunched>("_numLaunched");
    // The limit `bounceCount` is registered under its plain name, the progress in `timesBounced`
    // and `visitedUnits` under underscored ones.
    StateClass<ChainEffect, BaseEffectState>(types, "ChainEffect")
        .Member<&ChainEffect::effectRef>("effectRef")
        .Member<&ChainEffect::bounceCount>("bounceCount")
        .Member<&ChainEffect::sourceUnitId>("sourceUnitId")
        .Member<&ChainEffect::timesBounced>("_timesBounced")
        .Member<&ChainEffect::visitedUnits>("_visitedUnits");
    // All eight strings equal the member names, including `wasChangedDirection`; the underscore is
    // a habit of some classes and not a rule to rely on.
    StateClass<RicochetRunnerEffect, BaseEffectState>(types, "RicochetRunnerEffect")
        .Member<&RicochetRunnerEffect::position>("position")
        .Member<&RicochetRunnerEffect::direction>("direction")
        .Member<&RicochetRunnerEffect::effectRef>("effectRef")
        .Member<&RicochetRunnerEffect::stayAndWaitBlow>("stayAndWaitBlow")
        .Member<&RicochetRunnerEffect::runDuration>("runDuration")
        .Member<&RicochetRunnerEffect::angleDeviation>("angleDeviation")
        .Member<&RicochetRunnerEffect::wasChangedDirection>("wasChangedDirection")
        .Member<&RicochetRunnerEffect::activationRadius>("activationRadius");
    StateClass<TriggerableEffect, BasePlayerEffectState>(types, "TriggerableEffect")
        .Member<&TriggerableEffect::effectRef>("effectRef");
    // Belongs to a point and not to a player, hence the plain base and the explicit `targetPos`.
    StateClass<TriggerAtPointEffect, BaseEffectState>(types, "TriggerAtPointEffect")
        .Member<&TriggerAtPointEffect::effectRef>("effectRef")
        .Member<&TriggerAtPointEffect::sourcePos>("sourcePos")
        .Member<&TriggerAtPointEffect::targetPos>("targetPos")
        .Member<&TriggerAtPointEffect::direction>("direction");
    // Needs no `targetPos` or target id: the base supplies `ownerPlayerIndex`.
    StateClass<TriggerOnTargetEffect, BasePlayerEffectState>(types, "TriggerOnTargetEffect")
        .Member<&TriggerOnTargetEffect::effectRef>("effectRef")
        .Member<&TriggerOnTargetEffect::sourcePos>("sourcePos")
        .Member<&TriggerOnTargetEffect::direction>("direction");
    // Same members as `TriggerOnTargetEffect` plus `period`, which is registered as `_period`.
    StateClass<PersistentOnTargetEffect, BasePlayerEffectState>(types, "PersistentOnTargetEffect")
        .Member<&PersistentOnTargetEffect::effectRef>("effectRef")
        .Member<&PersistentOnTargetEffect::sourcePos>("sourcePos")
        .Member<&PersistentOnTargetEffect::direction>("direction")
        .Member<&PersistentOnTargetEffect::period>("_period");
    // Carries both a `targetPos` and a `targetId`, besides the owner that comes from its base.
    StateClass<SetEffect, BasePlayerEffectState>(types, "SetEffect")
        .Member<&SetEffect::effectRef>("effectRef")
        .Member<&SetEffect::sourcePos>("sourcePos")
        .Member<&SetEffect::targetPos>("targetPos")
        .Member<&SetEffect::direction>("direction")
        .Member<&SetEffect::targetId>("targetId");
    // Holds its percentage in the state itself. The five modifiers that follow register only an
    // `effectRef`, so their amounts are not members listed here.
    StateClass<MaxSpeedModifierEffect, BasePlayerEffectState>(types, "MaxSpeedModifierEffect")
        .Member<&MaxSpeedModifierEffect::percentMaxSpeed>("percentMaxSpeed");
    StateClass<MaxEnergyModifierEffect, BasePlayerEffectState>(types, "MaxEnergyModifierEffect")
        .Member<&MaxEnergyModifierEffect::effectRef>("effectRef");
    StateClass<EnergyPerSecModifierEffect, BasePlayerEffectState>(types, "EnergyPerSecModifierEffect")
        .Member<&EnergyPerSecModifierEffect::effectRef>("effectRef");
    StateClass<ShootRateModifierEffect, BasePlayerEffectState>(types, "ShootRateModifierEffect")
        .Member<&ShootRateModifierEffect::effectRef>("effectRef");
    StateClass<CritChanceModifierEffect, BasePlayerEffectState>(types, "CritChanceModifierEffect")
        .Member<&CritChanceModifierEffect::effectRef>("effectRef");
    StateClass<VampiricModifierEffect, BasePlayerEffectState>(types, "VampiricModifierEffect")
        .Member<&VampiricModifierEffect::effectRef>("effectRef");
    StateClass<ModifyBehaviourEffect, BasePlayerEffectState>(types, "ModifyBehaviourEffect")
        .Member<&ModifyBehaviourEffect::behaviour>("behaviour");
    StateClass<ModifierEffect, BasePlayerEffectState>(types, "ModifierEffect")
        .Member<&ModifierEffect::effectRef>("effectRef");
    // The member is registered as `Ref`, not `effectRef` as in its neighbours, so code that looks
    // for `effectRef` by name will not find it on this class.
    StateClass<DamageModifierEffect, BasePlayerEffectState>(types, "DamageModifierEffect")
        .Member<&DamageModifierEffect::Ref>("Ref");
    // `query` has no underscore here, although the members inside `EffectQuery` do.
    StateClass<ImmunityEffect, BasePlayerEffectState>(types, "ImmunityEffect")
        .Member<&ImmunityEffect::query>("query");
    StateClass<DispelEffect, BasePlayerEffectState>(types, "DispelEffect")
        .Member<&DispelEffect::query>("query");
    // Adds no members, but is registered all the same so that the registry knows the type by name
    // and knows its base.
    StateClass<InterruptCastEffect, BasePlayerEffectState>(types, "InterruptCastEffect");
    StateClass<SummonUnitEffect, BaseEffectState>(types, "SummonUnitEffect")
        .Member<&SummonUnitEffect::effectRef>("effectRef")
        .Member<&SummonUnitEffect::targetPos>("targetPos")
        .Member<&SummonUnitEffect::direction>("direction");
    // Uses `position` and `markerRef` where most effects here say `pos` and `effectRef`.
    StateClass<SpawnMarkerEffect, BaseEffectState>(types, "SpawnMarkerEffect")
        .Member<&SpawnMarkerEffect::delay>("delay")
        .Member<&SpawnMarkerEffect::markerRef>("markerRef")
        .Member<&SpawnMarkerEffect::position>("position");
    StateClass<DummyEffect, BaseEffectState>(types, "DummyEffect").Member<&DummyEffect::pos>("pos");
    StateClass<DummyPlayerEffect, BasePlayerEffectState>(types, "DummyPlayerEffect");
    // `isBroadcasted` is part of the state, so whether the event has gone out travels with the
    // effect.
    StateClass<BroadcastEventEffect, BaseEffectState>(types, "BroadcastEventEffect")
        .Member<&BroadcastEventEffect::ev>("ev")
        .Member<&BroadcastEventEffect::isBroadcasted>("isBroadcasted");
}

}  // namespace

// The order puts both base classes into the registry before `RegisterStates` names them as bases.
// A new base belongs in `RegisterBaseStates`, a new concrete effect in `RegisterStates`.
void RegisterEffectTypes(TypeRegistry& types) {
    RegisterVisualNames(types);
    RegisterClassification(types);
    RegisterBaseStates(types);
    RegisterModifierResults(types);
    RegisterStates(types);
}

}  // namespace Tav::Kel
