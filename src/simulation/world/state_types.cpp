/*
 * Describes the match state to the type registry: which classes, enums and flags exist, under
 * which names, and which fields they have. `RegisterWorldTypes` passes one registry through a
 * function per area, and each entry starts with `StateClass`, whose builder then takes the members
 * one after another. The compiler checks that a listed field exists, but not that its text name
 * matches, nor that a field added to a struct is listed here at all. A base class is registered
 * above the classes that name it, within the same function.
 */
#include "simulation/world/state_types.h"
#include "content/abilities/abilities.h"
#include "content/combat/cards.h"
#include "content/combat/effect_modifiers.h"
#include "content/combat/effects.h"
#include "content/combat/missions.h"
#include "content/combat/pets.h"
#include "content/combat/supplies.h"
#include "content/combat/vehicles.h"
#include "simulation/world/state_class.h"
#include "simulation/world/tanks_data.h"
#include "simulation/world/world_state.h"

namespace Tav::Kel {
namespace {

// Covers what stands on the field: units, players, pets, and the smaller records that belong to
// them. Each enum sits in its own block because `using enum` brings its enumerators into scope,
// and both enums here have a `None`; in one shared scope the two would collide.
void RegisterUnits(TypeRegistry& types) {
    {
        using enum PlayerBehaviourFlags;
        // Registered as flags rather than as an enum because the values can be combined: a unit
        // may be silenced and rooted at once. Only the single flags and `None` are named; a
        // combination has no entry of its own.
        types.Flags<PlayerBehaviourFlags>(StateTypeName("PlayerBehaviourFlags"),
                                          {{"None", None},
                                           {"Invulnerable", Invulnerable},
                                           {"Immaterial", Immaterial},
                                           {"Silenced", Silenced},
                                           {"Rooted", Rooted},
                                           {"Charged", Charged}});
    }
    {
        using enum LookAtMode;
        // A plain enum, as a unit has one look mode at a time.
        types.Enum<LookAtMode>(StateTypeName("LookAtMode"),
                               {{"None", None}, {"Target", Target}, {"Forward", Forward}});
    }
    // The first argument becomes a full type name through `StateTypeName`, here
    // "Tav.Kel.Game.Simulation.Card". The member names get no prefix.
    StateClass<Card>(types, "Card").Member<&Card::cardRef>("cardRef").Member<&Card::level>("level");
    // Names need to differ only within one class: `health` and `actions` also appear in
    // `UnitState`, but these entries point to the fields of the statistics record.
    StateClass<GameStatisticsForPlayer>(types, "GameStatisticsForPlayer")
        .Member<&GameStatisticsForPlayer::cardsPlayed>("cardsPlayed")
        .Member<&GameStatisticsForPlayer::usedScooter>("usedScooter")
        .Member<&GameStatisticsForPlayer::topWaySelectCount>("topWaySelectCount")
        .Member<&GameStatisticsForPlayer::middleWaySelectCount>("middleWaySelectCount")
        .Member<&GameStatisticsForPlayer::bottomWaySelectCount>("bottomWaySelectCount")
        .Member<&GameStatisticsForPlayer::health>("health")
        .Member<&GameStatisticsForPlayer::totalDamageDealt>("totalDamageDealt")
        .Member<&GameStatisticsForPlayer::totalDamageBlocked>("totalDamageBlocked")
        .Member<&GameStatisticsForPlayer::totalKillCount>("totalKillCount")
        .Member<&GameStatisticsForPlayer::reviveUsed>("reviveUsed")
        .Member<&GameStatisticsForPlayer::timeSpentMS>("timeSpentMS")
        .Member<&GameStatisticsForPlayer::pickedUpSupplyList>("pickedUpSupplyList")
        .Member<&GameStatisticsForPlayer::actions>("actions");
    StateClass<SpawnComponent>(types, "SpawnComponent").Member<&SpawnComponent::timestampMS>("timestampMS");
    // The life cycle fields near the end matter to `Simulator_Respawn`, which keeps no timers of
    // its own. If a state came back without `timestampRespawnMS`, a waiting unit with no health
    // would look freshly killed and lose a second life. Values with a `base` twin, such as `speed`
    // and `baseSpeed`, are listed as both, so neither has to be worked out from the other. The two
    // calls behind `effects` belong to that entry: they exclude it from the JSON and the sync
    // output, and a member inserted between would come under them instead.
    StateClass<UnitState>(types, "UnitState")
        .Member<&UnitState::id>("id")
        .Member<&UnitState::teamIndex>("teamIndex")
        .Member<&UnitState::actions>("actions")
        .Member<&UnitState::radius>("radius")
        .Member<&UnitState::health>("health")
        .Member<&UnitState::maxHealth>("maxHealth")
        .Member<&UnitState::baseSpeed>("baseSpeed")
        .Member<&UnitState::minSpeed>("minSpeed")
        .Member<&UnitState::maxSpeed>("maxSpeed")
        .Member<&UnitState::speed>("speed")
        .Member<&UnitState::desiredSpeed>("desiredSpeed")
        .Member<&UnitState::energy>("energy")
        .Member<&UnitState::energyPerSec>("energyPerSec")
        .Member<&UnitState::baseEnergyPerSec>("baseEnergyPerSec")
        .Member<&UnitState::maxEnergy>("maxEnergy")
        .Member<&UnitState::baseMaxEnergy>("baseMaxEnergy")
        .Member<&UnitState::vampiricCoeff>("vampiricCoeff")
        .Member<&UnitState::baseCritChance>("baseCritChance")
        .Member<&UnitState::critChance>("critChance")
        .Member<&UnitState::baseCritCoeff>("baseCritCoeff")
        .Member<&UnitState::critCoeff>("critCoeff")
        .Member<&UnitState::delayBetweenShot>("delayBetweenShot")
        .Member<&UnitState::baseDelayBetweenShot>("baseDelayBetweenShot")
        .Member<&UnitState::behaviour>("behaviour")
        .Member<&UnitState::mechanics>("mechanics")
        .Member<&UnitState::deathCount>("deathCount")
        .Member<&UnitState::totalLifeCount>("totalLifeCount")
        .Member<&UnitState::moveInput>("moveInput")
        .Member<&UnitState::commands>("commands")
        .Member<&UnitState::position>("position")
        .Member<&UnitState::forward>("forward")
        .Member<&UnitState::launchDirection>("launchDirection")
        .Member<&UnitState::lookAtMode>("lookAtMode")
        .Member<&UnitState::cardCastCount>("cardCastCount")
        .Member<&UnitState::childIdCounter>("childIdCounter")
        .Member<&UnitState::effects>("effects")
        .NotInJson()
        .NotInSync()
        .Member<&UnitState::smoothedVelocity>("smoothedVelocity")
        .Member<&UnitState::timeStampLastTimeManaRegenStop>("timeStampLastTimeManaRegenStop")
        .Member<&UnitState::manaRegenStopDelay>("manaRegenStopDelay")
        .Member<&UnitState::timeStampManaRegenStart>("timeStampManaRegenStart")
        .Member<&UnitState::autoTargetId>("autoTargetId")
        .Member<&UnitState::shotsCounter>("shotsCounter")
        .Member<&UnitState::shotSession>("shotSession")
        .Member<&UnitState::autoCastSeriesLength>("autoCastSeriesLength")
        .Member<&UnitState::lastAutoCastTimestampMS>("lastAutoCastTimestampMS")
        .Member<&UnitState::invulnerabilityEffectId>("invulnerabilityEffectId")
        .Member<&UnitState::timestampDeadMS>("timestampDeadMS")
        .Member<&UnitState::timestampRespawnMS>("timestampRespawnMS")
        .Member<&UnitState::timestampReviveMS>("timestampReviveMS")
        .Member<&UnitState::spawn>("spawn")
        .Member<&UnitState::damageBonuses>("damageBonuses")
        .Member<&UnitState::tag>("tag");
    // Naming `UnitState` as the base brings in its members, so none of them is repeated here and a
    // new name must not clash with one of them. `index` is a different number from the inherited
    // `id`; events use one or the other. `hasAbandoned` and `isSelf` also steer the respawn
    // system: the first keeps a unit without health from losing a life, the second decides whether
    // its effects survive its death.
    StateClass<PlayerState, UnitState>(types, "PlayerState")
        .Member<&PlayerState::timestampFinishMS>("timestampFinishMS")
        .Member<&PlayerState::timestampKilledAllMS>("timestampKilledAllMS")
        .Member<&PlayerState::timestampInputMS>("timestampInputMS")
        .Member<&PlayerState::timestampLastShotMS>("timestampLastShotMS")
        .Member<&PlayerState::index>("index")
        .Member<&PlayerState::stars>("stars")
        .Member<&PlayerState::isSelf>("isSelf")
        .Member<&PlayerState::nickName>("nickName")
        .Member<&PlayerState::hasAbandoned>("hasAbandoned")
        .Member<&PlayerState::hasRevive>("hasRevive")
        .Member<&PlayerState::vehicleRef>("vehicleRef")
        .Member<&PlayerState::level>("level")
        .Member<&PlayerState::statistics>("statistics")
        .Member<&PlayerState::userControlsAiming>("userControlsAiming")
        .Member<&PlayerState::isInversePosition>("isInversePosition")
        .Member<&PlayerState::pickedUpSupplyCount>("pickedUpSupplyCount")
        .Member<&PlayerState::hasDroppedSupply>("hasDroppedSupply")
        .Member<&PlayerState::hasInitializedPerks>("hasInitializedPerks")
        .Member<&PlayerState::extraCvaDamageBonus>("extraCvaDamageBonus");
    // A pet is no `UnitState`, so it lists an `id` and a `forward` of its own. Its position goes
    // by `pos`, not `position`, and the text names follow that spelling.
    StateClass<PetState>(types, "PetState")
        .Member<&PetState::id>("id")
        .Member<&PetState::casterId>("casterId")
        .Member<&PetState::petRef>("petRef")
        .Member<&PetState::pos>("pos")
        .Member<&PetState::posOffset>("posOffset")
        .Member<&PetState::desiredPos>("desiredPos")
        .Member<&PetState::forward>("forward")
        .Member<&PetState::nextActionTimestampMS>("nextActionTimestampMS")
        .Member<&PetState::lastActionTimestampMS>("lastActionTimestampMS");
}

// Supplies come in separate records without a common base: the places, the drops and the stars.
// Their shared field names, such as `instanceId` and `targetPos`, are therefore listed once for
// each class.
void RegisterSupplies(TypeRegistry& types) {
    {
        using enum SupplySource;
        // One drop has one source, so this is an enum and not a set of flags.
        types.Enum<SupplySource>(StateTypeName("SupplySource"), {{"Timer", Timer},
                                                                 {"PlayerRespawn", PlayerRespawn},
                                                                 {"PlayerDeath", PlayerDeath},
                                                                 {"Manual", Manual}});
    }
    StateClass<SupplyPoint>(types, "SupplyPoint")
        .Member<&SupplyPoint::pointRef>("pointRef")
        .Member<&SupplyPoint::position>("position");
    // `pointRef` appears here as well as in `SupplyPoint`, so a drop can be traced to its kind of
    // point without searching the list of points.
    StateClass<SupplyDrop>(types, "SupplyDrop")
        .Member<&SupplyDrop::supplyRef>("supplyRef")
        .Member<&SupplyDrop::pointRef>("pointRef")
        .Member<&SupplyDrop::dropDelay>("dropDelay")
        .Member<&SupplyDrop::creationTime>("creationTime")
        .Member<&SupplyDrop::sourcePos>("sourcePos")
        .Member<&SupplyDrop::targetPos>("targetPos")
        .Member<&SupplyDrop::instanceId>("instanceId")
        .Member<&SupplyDrop::source>("source");
    // The time fields end in `Ms` here and in `MS` in most other classes. The text has to follow
    // the field of its own class, so the two spellings should not be evened out.
    StateClass<SupplyStar>(types, "SupplyStar")
        .Member<&SupplyStar::starRef>("starRef")
        .Member<&SupplyStar::creationTimeMs>("creationTimeMs")
        .Member<&SupplyStar::creationBossHpPer>("creationBossHpPer")
        .Member<&SupplyStar::lifeTimeMs>("lifeTimeMs")
        .Member<&SupplyStar::targetPos>("targetPos")
        .Member<&SupplyStar::appeared>("appeared")
        .Member<&SupplyStar::pickedUp>("pickedUp")
        .Member<&SupplyStar::instanceId>("instanceId");
}

// Two families of commands, each with its base first, and one input record that stands apart from
// both.
void RegisterCommands(TypeRegistry& types) {
    // Lists no members, yet has to be registered: `PetInitCommand` names it as its base.
    StateClass<InitCommand>(types, "InitCommand");
    StateClass<PetInitCommand, InitCommand>(types, "PetInitCommand")
        .Member<&PetInitCommand::casterId>("casterId")
        .Member<&PetInitCommand::petRef>("petRef");
    // Also without members. Its `id()` is a virtual method, not a field, and a command answers it
    // from its own data, as `MoveCommand` does with `instanceId`.
    StateClass<IInputCommand>(types, "IInputCommand");
    // `instanceId` is listed here because the base has no field for it.
    StateClass<LaunchProjectileCommand, IInputCommand>(types, "LaunchProjectileCommand")
        .Member<&LaunchProjectileCommand::instanceId>("instanceId")
        .Member<&LaunchProjectileCommand::worldPoint>("worldPoint")
        .Member<&LaunchProjectileCommand::effectRef>("effectRef");
    // Has no base, so it cannot be used where an `IInputCommand` is expected.
    StateClass<SyncCommandInput>(types, "SyncCommandInput")
        .Member<&SyncCommandInput::move>("move")
        .Member<&SyncCommandInput::lookAt>("lookAt");
}

// Events refer to units and pets by number and not by pointer, so a reader has to look them up and
// may find that the unit is already gone. Results come before the events that report them, and
// `Event` comes before everything derived from it.
void RegisterEvents(TypeRegistry& types) {
    {
        using enum DamageResultFlags;
        // `Invulnerable` exists in `PlayerBehaviourFlags` too. They are different types with
        // separate names in the registry, so their values must not be mixed.
        types.Flags<DamageResultFlags>(
            StateTypeName("DamageResultFlags"),
            {{"None", None}, {"Invulnerable", Invulnerable}, {"Critical", Critical}});
    }
    // Keeps two amounts. The second is `actualAmount` here but `effectiveAmount` in `HealResult`,
    // so code that handles both results cannot use one name.
    StateClass<DamageResult>(types, "DamageResult")
        .Member<&DamageResult::amount>("amount")
        .Member<&DamageResult::actualAmount>("actualAmount")
        .Member<&DamageResult::flags>("flags");
    StateClass<HealResult>(types, "HealResult")
        .Member<&HealResult::amount>("amount")
        .Member<&HealResult::effectiveAmount>("effectiveAmount");
    // The `id` is that of the event itself; who is concerned is told by the fields of the derived
    // classes, which inherit this one.
    StateClass<Event>(types, "Event").Member<&Event::id>("id");
    // `LoseLife` sets only `unitId` before it sends this event, and sends it only for the final
    // death, not for a loss that leads to a respawn.
    StateClass<UnitDiedEvent, Event>(types, "UnitDiedEvent").Member<&UnitDiedEvent::unitId>("unitId");
    // Has the same single field as `UnitDiedEvent`, so only the type tells the two apart.
    StateClass<UnitSpawnedEvent, Event>(types, "UnitSpawnedEvent")
        .Member<&UnitSpawnedEvent::unitId>("unitId");
    // Who caused the damage and who received it are separate ids.
    StateClass<UnitDamageReceivedEvent, Event>(types, "UnitDamageReceivedEvent")
        .Member<&UnitDamageReceivedEvent::casterId>("casterId")
        .Member<&UnitDamageReceivedEvent::targetId>("targetId")
        .Member<&UnitDamageReceivedEvent::result>("result")
        .Member<&UnitDamageReceivedEvent::numbersTemplate>("numbersTemplate");
    // Built like the damage event, but without `numbersTemplate`.
    StateClass<UnitHealReceivedEvent, Event>(types, "UnitHealReceivedEvent")
        .Member<&UnitHealReceivedEvent::casterId>("casterId")
        .Member<&UnitHealReceivedEvent::targetId>("targetId")
        .Member<&UnitHealReceivedEvent::result>("result");
    StateClass<UnitInputCommandEvent, Event>(types, "UnitInputCommandEvent")
        .Member<&UnitInputCommandEvent::casterId>("casterId")
        .Member<&UnitInputCommandEvent::inputTapTap>("inputTapTap")
        .Member<&UnitInputCommandEvent::launchProjectileRef>("launchProjectileRef");
    // Goes by `playerIndex`, where the unit events use ids. The value belongs with
    // `PlayerState::index`; looking it up as a unit id could find the wrong unit.
    StateClass<PlayerPickedUpSupplyEvent, Event>(types, "PlayerPickedUpSupplyEvent")
        .Member<&PlayerPickedUpSupplyEvent::playerIndex>("playerIndex")
        .Member<&PlayerPickedUpSupplyEvent::supplyRef>("supplyRef");
    StateClass<ProjectileLaunchedEvent, Event>(types, "ProjectileLaunchedEvent")
        .Member<&ProjectileLaunchedEvent::casterId>("casterId")
        .Member<&ProjectileLaunchedEvent::effectRef>("effectRef");
    // Starts with the same two fields as the launch event and adds where and in which direction
    // the projectile hit.
    StateClass<ProjectileCollidedEvent, Event>(types, "ProjectileCollidedEvent")
        .Member<&ProjectileCollidedEvent::casterId>("casterId")
        .Member<&ProjectileCollidedEvent::effectRef>("effectRef")
        .Member<&ProjectileCollidedEvent::hitPos>("hitPos")
        .Member<&ProjectileCollidedEvent::hitDirection>("hitDirection");
    // Carries only the id; the details of the pet are in its `PetState`.
    StateClass<PetAddedEvent, Event>(types, "PetAddedEvent").Member<&PetAddedEvent::petId>("petId");
    StateClass<PetRemovedEvent, Event>(types, "PetRemovedEvent").Member<&PetRemovedEvent::petId>("petId");
    StateClass<PetCastedEffectAtPointEvent, Event>(types, "PetCastedEffectAtPointEvent")
        .Member<&PetCastedEffectAtPointEvent::petId>("petId")
        .Member<&PetCastedEffectAtPointEvent::sourcePos>("sourcePos")
        .Member<&PetCastedEffectAtPointEvent::targetPos>("targetPos");
    // Differs from the cast at a point by `targetId`. The target's position is sent along, so the
    // end point is known without looking up the target.
    StateClass<PetCastedEffectOnTargetEvent, Event>(types, "PetCastedEffectOnTargetEvent")
        .Member<&PetCastedEffectOnTargetEvent::petId>("petId")
        .Member<&PetCastedEffectOnTargetEvent::targetId>("targetId")
        .Member<&PetCastedEffectOnTargetEvent::sourcePos>("sourcePos")
        .Member<&PetCastedEffectOnTargetEvent::targetPos>("targetPos");
}

// The root of the state and what hangs directly on it. `ModifiersRecord` comes before
// `WorldState`, which lists `modifierRecords`.
void RegisterWorld(TypeRegistry& types) {
    // `refCount` is stored along with the modifiers it counts for; nothing here derives it again.
    StateClass<ModifiersRecord>(types, "ModifiersRecord")
        .Member<&ModifiersRecord::id>("id")
        .Member<&ModifiersRecord::playerIndex>("playerIndex")
        .Member<&ModifiersRecord::refCount>("refCount")
        .Member<&ModifiersRecord::modifiers>("modifiers");
    // `timestampSyncMS` is the clock that respawn and revive times are compared with. Those times
    // are absolute, so they make sense only together with it: a unit due at 13000 returns in the
    // first step in which the clock shows 13000 or more. Unlike the `effects` of a unit, the
    // `effects` listed here have no call that excludes them from an output.
    StateClass<WorldState>(types, "WorldState")
        .Member<&WorldState::timestampSimMS>("timestampSimMS")
        .Member<&WorldState::timestampSyncMS>("timestampSyncMS")
        .Member<&WorldState::timestampCreatedMS>("timestampCreatedMS")
        .Member<&WorldState::players>("players")
        .Member<&WorldState::units>("units")
        .Member<&WorldState::initCommands>("initCommands")
        .Member<&WorldState::pets>("pets")
        .Member<&WorldState::effects>("effects")
        .Member<&WorldState::entityIdCounter>("entityIdCounter")
        .Member<&WorldState::raceStartTimeMS>("raceStartTimeMS")
        .Member<&WorldState::raceFinishTimeMS>("raceFinishTimeMS")
        .Member<&WorldState::prestartAnimationSkipIntervalMS>("prestartAnimationSkipIntervalMS")
        .Member<&WorldState::supplyPoints>("supplyPoints")
        .Member<&WorldState::isFirstSupplyDrop>("isFirstSupplyDrop")
        .Member<&WorldState::nextDropTime>("nextDropTime")
        .Member<&WorldState::supplyDropRefs>("supplyDropRefs")
        .Member<&WorldState::supplyDrops>("supplyDrops")
        .Member<&WorldState::supplyStars>("supplyStars")
        .Member<&WorldState::spawnedSupplyDropCount>("spawnedSupplyDropCount")
        .Member<&WorldState::modifierRecords>("modifierRecords")
        .Member<&WorldState::flowCompleted>("flowCompleted")
        .Member<&WorldState::eventCounter>("eventCounter")
        .Member<&WorldState::events>("events")
        .Member<&WorldState::pveStatsCoeff>("pveStatsCoeff");
    // The standings are a class of their own and not a member of `WorldState`.
    StateClass<RaceStandings>(types, "RaceStandings")
        .Member<&RaceStandings::standingIndices>("standingIndices");
}

// Goes from the inside out: the node, the tank that has one as its `gunHole`, then the collection
// of tanks.
void RegisterTanksData(TypeRegistry& types) {
    // The dot in the name stands for the nesting in C++. It is typed by hand, so renaming the
    // outer struct would not change it.
    StateClass<TankData::Node>(types, "TankData.Node")
        .Member<&TankData::Node::position>("position")
        .Member<&TankData::Node::rotation>("rotation");
    StateClass<TankData>(types, "TankData").Member<&TankData::gunHole>("gunHole");
    StateClass<TanksData>(types, "TanksData").Member<&TanksData::tanks>("tanks");
}

}  // namespace

// The only function here that other code can call; the rest are local to this source. No class
// names a base from another group, so inheritance does not depend on the order of these calls. A
// new area needs its own function and a call here, otherwise its types stay unknown to the
// registry.
void RegisterWorldTypes(TypeRegistry& types) {
    RegisterUnits(types);
    RegisterSupplies(types);
    RegisterCommands(types);
    RegisterEvents(types);
    RegisterWorld(types);
    RegisterTanksData(types);
}

}  // namespace Tav::Kel
