/*
 * Hands the type registry a description of the named ability records and holds the one method any
 * of them has. Each record is described by its own statement that pairs field pointers with text
 * names; the statements pass nothing to one another, and the only thing they share is the registry
 * they are given. The method serves AbilityCloneRef: it turns a card's rarity into a level and
 * lets that card find its own ability. It therefore relies on CardRef::CacheReference having
 * filled the source card's ability list beforehand.
 */
#include "content/abilities/named_abilities.h"

#include "content/combat/cards.h"
#include "content/registration/record_class.h"

namespace Tav::Kel {

// Goes in three steps: the source card gives its rarity, the rarity id gives a level through
// clonedCardLevel, and the source card gives the ability at that level. The result is one of the
// source card's own abilities, never one of the clone card's, because CardRef::CacheReference
// collects only abilities whose cardRef is that card. The clone's own level, maxCardCost,
// additionalCost and the copied...Level fields play no part here.
const AbilityRef* AbilityCloneRef::GetCloneAbilityRefByCardRef(const CardRef& sourceCardRef) const {
    // The map is keyed by the id of the rarity record, not by its sortIndex, so the card must have
    // a rarity before any level can be looked up. Require comes first because the id is read
    // through that pointer.
    const EntityRefId& rarityId = Require(sourceCardRef.rarityRef).id;
    // If the map holds 3 for this rarity, GetAbilityByLevel(3) returns the third ability of the
    // source card's sorted list. A listed level of 0, or one beyond the end of that list, ends in
    // the ArgumentOutOfRangeException thrown there. The same happens for every level while the
    // source card's list is still empty, that is, before its CacheReference has run.
    return sourceCardRef.GetAbilityByLevel(ValueAt(clonedCardLevel, rarityId));
}

// The records stand in alphabetical order, and so do the fields within each one, matching the
// header. Keeping that order makes it easy to compare the two files when a field is added, since a
// field without a Member call here is simply not passed on.
void RegisterNamedAbilityRecords(TypeRegistry& types) {
    // The pattern for the whole list: the template arguments are the record and its base, the text
    // is the record's name, and each Member call ties a field pointer to a name. The compiler
    // checks that the pointer exists but cannot check the text, so renaming a field in the header
    // leaves the registered name as it was. Inherited fields such as cardRef and level are not
    // repeated here.
    RecordClass<AbilityAbsorberRef, AbilityRef>(types, "AbilityAbsorberRef")
        .Member<&AbilityAbsorberRef::absorbDamageAmount>("absorbDamageAmount")
        .Member<&AbilityAbsorberRef::explosionRadius>("explosionRadius");
    // A Member call names only the pointer, and the field's type follows from it. That is how the
    // int missileCount, the bool isTutorialBehavior and the floats can be listed alike.
    RecordClass<AbilityAngryBeesRef, AbilityRef>(types, "AbilityAngryBeesRef")
        .Member<&AbilityAngryBeesRef::damageAmount>("damageAmount")
        .Member<&AbilityAngryBeesRef::deliveryTime>("deliveryTime")
        .Member<&AbilityAngryBeesRef::isTutorialBehavior>("isTutorialBehavior")
        .Member<&AbilityAngryBeesRef::missileCount>("missileCount")
        .Member<&AbilityAngryBeesRef::missileTimeInterval>("missileTimeInterval");
    // Mixes three flags with two floats; the flags start as false and the numbers as 0 in a newly
    // built record.
    RecordClass<AbilityAnvilRef, AbilityRef>(types, "AbilityAnvilRef")
        .Member<&AbilityAnvilRef::canBeSelfTarget>("canBeSelfTarget")
        .Member<&AbilityAnvilRef::damagePercent>("damagePercent")
        .Member<&AbilityAnvilRef::deliveryTime>("deliveryTime")
        .Member<&AbilityAnvilRef::isRelativeEvaluation>("isRelativeEvaluation")
        .Member<&AbilityAnvilRef::needInterrupt>("needInterrupt");
    // The reduction carries the Percent suffix here, while AbilityBulwarkRef and AbilityFortifyRef
    // register damageReduction without it. The names are not interchangeable.
    RecordClass<AbilityArmorRef, AbilityRef>(types, "AbilityArmorRef")
        .Member<&AbilityArmorRef::damageReductionPercent>("damageReductionPercent")
        .Member<&AbilityArmorRef::maxSpeedModifierPercent>("maxSpeedModifierPercent");
    // Registers the same three field names as AbilityChargeRef. The pointers still have to be
    // qualified with this struct, as the two records are unrelated apart from their base.
    RecordClass<AbilityBackPedalRef, AbilityRef>(types, "AbilityBackPedalRef")
        .Member<&AbilityBackPedalRef::impactDamage>("impactDamage")
        .Member<&AbilityBackPedalRef::impactRadius>("impactRadius")
        .Member<&AbilityBackPedalRef::speed>("speed");
    // The critical values are separate fields beside the plain ones, so damage and criticalDamage,
    // or slowPercent and criticalSlowPercent, are each set on their own.
    RecordClass<AbilityBatAssaultRef, AbilityRef>(types, "AbilityBatAssaultRef")
        .Member<&AbilityBatAssaultRef::criticalDamage>("criticalDamage")
        .Member<&AbilityBatAssaultRef::criticalSlowPercent>("criticalSlowPercent")
        .Member<&AbilityBatAssaultRef::damage>("damage")
        .Member<&AbilityBatAssaultRef::silenceDuration>("silenceDuration")
        .Member<&AbilityBatAssaultRef::slowPercent>("slowPercent");
    RecordClass<AbilityBerserkRef, AbilityRef>(types, "AbilityBerserkRef")
        .Member<&AbilityBerserkRef::incomingDamageModifierPercent>("incomingDamageModifierPercent")
        .Member<&AbilityBerserkRef::outgoingDamageModifierPercent>("outgoingDamageModifierPercent");
    // All five fields are floats, so a pointer paired with a neighbour's text would still compile.
    // Pointer and text have to be compared by eye.
    RecordClass<AbilityBlasterRef, AbilityRef>(types, "AbilityBlasterRef")
        .Member<&AbilityBlasterRef::actionDuration>("actionDuration")
        .Member<&AbilityBlasterRef::additionalForwardDamage>("additionalForwardDamage")
        .Member<&AbilityBlasterRef::damageAmount>("damageAmount")
        .Member<&AbilityBlasterRef::forceAmount>("forceAmount")
        .Member<&AbilityBlasterRef::forceDuration>("forceDuration");
    // The pair partDamageFrequency and totalDamage also appears in AbilityHurricaneRef, as
    // separate fields of a separate struct.
    RecordClass<AbilityBlazeRef, AbilityRef>(types, "AbilityBlazeRef")
        .Member<&AbilityBlazeRef::fireTrailTotalDuration>("fireTrailTotalDuration")
        .Member<&AbilityBlazeRef::maxSpeedModifierPercent>("maxSpeedModifierPercent")
        .Member<&AbilityBlazeRef::partDamageFrequency>("partDamageFrequency")
        .Member<&AbilityBlazeRef::totalDamage>("totalDamage");
    RecordClass<AbilityBlessRef, AbilityRef>(types, "AbilityBlessRef")
        .Member<&AbilityBlessRef::immunityDuration>("immunityDuration");
    // The slowing field is speedSlowDownPercent, spelled as in AbilitySpiritsRef;
    // AbilityHurricaneRef and AbilityMegawattMineRef each use another spelling.
    RecordClass<AbilityBombardmentRef, AbilityRef>(types, "AbilityBombardmentRef")
        .Member<&AbilityBombardmentRef::canBeSelfTarget>("canBeSelfTarget")
        .Member<&AbilityBombardmentRef::damageAmount>("damageAmount")
        .Member<&AbilityBombardmentRef::deliveryTime>("deliveryTime")
        .Member<&AbilityBombardmentRef::forceAmount>("forceAmount")
        .Member<&AbilityBombardmentRef::forceDuration>("forceDuration")
        .Member<&AbilityBombardmentRef::speedSlowDownPercent>("speedSlowDownPercent");
    RecordClass<AbilityBristleRef, AbilityRef>(types, "AbilityBristleRef")
        .Member<&AbilityBristleRef::reflectDamagePercent>("reflectDamagePercent")
        .Member<&AbilityBristleRef::totalDamageReflection>("totalDamageReflection");
    // The field here is maxSpeedModifierDuration, whereas AbilityArmorRef, AbilityBlazeRef and
    // AbilityFortifyRef have maxSpeedModifierPercent. Both are floats, so only the suffix tells
    // them apart.
    RecordClass<AbilityBulwarkRef, AbilityRef>(types, "AbilityBulwarkRef")
        .Member<&AbilityBulwarkRef::damageReduction>("damageReduction")
        .Member<&AbilityBulwarkRef::instantSlowPercent>("instantSlowPercent")
        .Member<&AbilityBulwarkRef::maxSpeedModifierDuration>("maxSpeedModifierDuration");
    // Only the record name sets this apart from AbilityBackPedalRef in the registry call, as the
    // field names are the same.
    RecordClass<AbilityChargeRef, AbilityRef>(types, "AbilityChargeRef")
        .Member<&AbilityChargeRef::impactDamage>("impactDamage")
        .Member<&AbilityChargeRef::impactRadius>("impactRadius")
        .Member<&AbilityChargeRef::speed>("speed");
    RecordClass<AbilityClapRef, AbilityRef>(types, "AbilityClapRef")
        .Member<&AbilityClapRef::damageAmount>("damageAmount")
        .Member<&AbilityClapRef::waveRadius>("waveRadius");
    // clonedCardLevel is the only map among these records and the only field that
    // GetCloneAbilityRefByCardRef reads. The other six are plain ints, four of which spell a
    // rarity into their own names instead of using a rarity id as a key.
    RecordClass<AbilityCloneRef, AbilityRef>(types, "AbilityCloneRef")
        .Member<&AbilityCloneRef::additionalCost>("additionalCost")
        .Member<&AbilityCloneRef::clonedCardLevel>("clonedCardLevel")
        .Member<&AbilityCloneRef::copiedCommonLevel>("copiedCommonLevel")
        .Member<&AbilityCloneRef::copiedEpicLevel>("copiedEpicLevel")
        .Member<&AbilityCloneRef::copiedLegendaryLevel>("copiedLegendaryLevel")
        .Member<&AbilityCloneRef::copiedRareLevel>("copiedRareLevel")
        .Member<&AbilityCloneRef::maxCardCost>("maxCardCost");
    RecordClass<AbilityDamnationRef, AbilityRef>(types, "AbilityDamnationRef")
        .Member<&AbilityDamnationRef::damageMultiplierPercent>("damageMultiplierPercent");
    // Named stepHealing here but healingStep in AbilityPitStopRef; each text follows the spelling
    // of its own field.
    RecordClass<AbilityEatMyDustRef, AbilityRef>(types, "AbilityEatMyDustRef")
        .Member<&AbilityEatMyDustRef::instantHealingAmount>("instantHealingAmount")
        .Member<&AbilityEatMyDustRef::maxSpeedModifierPercent>("maxSpeedModifierPercent")
        .Member<&AbilityEatMyDustRef::stepHealing>("stepHealing")
        .Member<&AbilityEatMyDustRef::totalOvertimeHealingAmount>("totalOvertimeHealingAmount");
    // Ten floats in a row, among them three speed values and two scan shifts. Swapping two
    // pointers would give no compile error and would silently exchange the values of those fields.
    RecordClass<AbilityFireTyreRef, AbilityRef>(types, "AbilityFireTyreRef")
        .Member<&AbilityFireTyreRef::acceleration>("acceleration")
        .Member<&AbilityFireTyreRef::activationRadius>("activationRadius")
        .Member<&AbilityFireTyreRef::deliveryTime>("deliveryTime")
        .Member<&AbilityFireTyreRef::fireDuration>("fireDuration")
        .Member<&AbilityFireTyreRef::forwardScanShift>("forwardScanShift")
        .Member<&AbilityFireTyreRef::forwardScanShiftGrowth>("forwardScanShiftGrowth")
        .Member<&AbilityFireTyreRef::instantDamage>("instantDamage")
        .Member<&AbilityFireTyreRef::maxSpeed>("maxSpeed")
        .Member<&AbilityFireTyreRef::startSpeed>("startSpeed")
        .Member<&AbilityFireTyreRef::totalFireDamage>("totalFireDamage");
    // Two parallel groups, one prefixed impact and one prefixed zone, each with a duration, a
    // percentage and a radius for the slowing. The impact group also has impactInstantSlowPercent,
    // which is easily confused with impactSlowPercent.
    RecordClass<AbilityFlyingPianoRef, AbilityRef>(types, "AbilityFlyingPianoRef")
        .Member<&AbilityFlyingPianoRef::impactDamage>("impactDamage")
        .Member<&AbilityFlyingPianoRef::impactDelay>("impactDelay")
        .Member<&AbilityFlyingPianoRef::impactInstantSlowPercent>("impactInstantSlowPercent")
        .Member<&AbilityFlyingPianoRef::impactSlowDuration>("impactSlowDuration")
        .Member<&AbilityFlyingPianoRef::impactSlowPercent>("impactSlowPercent")
        .Member<&AbilityFlyingPianoRef::impactSlowRadius>("impactSlowRadius")
        .Member<&AbilityFlyingPianoRef::zoneSlowDuration>("zoneSlowDuration")
        .Member<&AbilityFlyingPianoRef::zoneSlowPercent>("zoneSlowPercent")
        .Member<&AbilityFlyingPianoRef::zoneSlowRadius>("zoneSlowRadius");
    RecordClass<AbilityForceShieldRef, AbilityRef>(types, "AbilityForceShieldRef")
        .Member<&AbilityForceShieldRef::strength>("strength");
    RecordClass<AbilityFortifyRef, AbilityRef>(types, "AbilityFortifyRef")
        .Member<&AbilityFortifyRef::damageReduction>("damageReduction")
        .Member<&AbilityFortifyRef::maxSpeedModifierPercent>("maxSpeedModifierPercent");
    RecordClass<AbilityHitMeHarderRef, AbilityRef>(types, "AbilityHitMeHarderRef")
        .Member<&AbilityHitMeHarderRef::damageCapacity>("damageCapacity");
    // Caster and target have matching duration and percentage fields. The flag is spelled
    // useChanelling in the field and in the text, and the same spelling recurs in three other
    // records.
    RecordClass<AbilityHugTimeRef, AbilityRef>(types, "AbilityHugTimeRef")
        .Member<&AbilityHugTimeRef::casterMaxSpeedDuration>("casterMaxSpeedDuration")
        .Member<&AbilityHugTimeRef::casterMaxSpeedPercent>("casterMaxSpeedPercent")
        .Member<&AbilityHugTimeRef::targetMaxSpeedDuration>("targetMaxSpeedDuration")
        .Member<&AbilityHugTimeRef::targetMaxSpeedPercent>("targetMaxSpeedPercent")
        .Member<&AbilityHugTimeRef::useChanelling>("useChanelling");
    RecordClass<AbilityHurricaneRef, AbilityRef>(types, "AbilityHurricaneRef")
        .Member<&AbilityHurricaneRef::canBeSelfTarget>("canBeSelfTarget")
        .Member<&AbilityHurricaneRef::maxSpeedSlowDownPercent>("maxSpeedSlowDownPercent")
        .Member<&AbilityHurricaneRef::partDamageFrequency>("partDamageFrequency")
        .Member<&AbilityHurricaneRef::totalDamage>("totalDamage");
    // Shares three field names with AbilityAngryBeesRef but has no missileTimeInterval, so that
    // value cannot be given for this record.
    RecordClass<AbilityLuckyTrioRef, AbilityRef>(types, "AbilityLuckyTrioRef")
        .Member<&AbilityLuckyTrioRef::damageAmount>("damageAmount")
        .Member<&AbilityLuckyTrioRef::deliveryTime>("deliveryTime")
        .Member<&AbilityLuckyTrioRef::missileCount>("missileCount");
    // The struct adds no fields, hence no Member calls. The statement is still needed, because it
    // is what makes the record's name known to the registry.
    RecordClass<AbilityMaladyRef, AbilityRef>(types, "AbilityMaladyRef");
    RecordClass<AbilityMedkitRef, AbilityRef>(types, "AbilityMedkitRef")
        .Member<&AbilityMedkitRef::healingAmount>("healingAmount")
        .Member<&AbilityMedkitRef::useChanelling>("useChanelling");
    // The words run slowSpeedDown in this record, unlike speedSlowDownPercent elsewhere. Making
    // them uniform would change the registered names too.
    RecordClass<AbilityMegawattMineRef, AbilityRef>(types, "AbilityMegawattMineRef")
        .Member<&AbilityMegawattMineRef::activationRadius>("activationRadius")
        .Member<&AbilityMegawattMineRef::silenceDuration>("silenceDuration")
        .Member<&AbilityMegawattMineRef::slowSpeedDownDuration>("slowSpeedDownDuration")
        .Member<&AbilityMegawattMineRef::slowSpeedDownPercent>("slowSpeedDownPercent");
    // These six field names all occur again in AbilityRunChickRef, but nothing is shared through a
    // common base, so a field added here does not appear there.
    RecordClass<AbilityMineRef, AbilityRef>(types, "AbilityMineRef")
        .Member<&AbilityMineRef::activationRadius>("activationRadius")
        .Member<&AbilityMineRef::canBeSelfTarget>("canBeSelfTarget")
        .Member<&AbilityMineRef::damageAmount>("damageAmount")
        .Member<&AbilityMineRef::damageWaveRadius>("damageWaveRadius")
        .Member<&AbilityMineRef::forceAmount>("forceAmount")
        .Member<&AbilityMineRef::forceDuration>("forceDuration");
    // The two reduce... fields are spelled as in AbilityPitStopRef.
    RecordClass<AbilityOilPuddleRef, AbilityRef>(types, "AbilityOilPuddleRef")
        .Member<&AbilityOilPuddleRef::radius>("radius")
        .Member<&AbilityOilPuddleRef::reduceAccelerationPercent>("reduceAccelerationPercent")
        .Member<&AbilityOilPuddleRef::reduceSpeedPercent>("reduceSpeedPercent");
    RecordClass<AbilityPainkillersRef, AbilityRef>(types, "AbilityPainkillersRef")
        .Member<&AbilityPainkillersRef::healingAmount>("healingAmount");
    // Painkillers, Panacea and RainOfLife each register a lone healingAmount. They remain distinct
    // types, so a record's name decides which struct it belongs to.
    RecordClass<AbilityPanaceaRef, AbilityRef>(types, "AbilityPanaceaRef")
        .Member<&AbilityPanaceaRef::healingAmount>("healingAmount");
    RecordClass<AbilityPitStopRef, AbilityRef>(types, "AbilityPitStopRef")
        .Member<&AbilityPitStopRef::healingAmount>("healingAmount")
        .Member<&AbilityPitStopRef::healingStep>("healingStep")
        .Member<&AbilityPitStopRef::reduceAccelerationPercent>("reduceAccelerationPercent")
        .Member<&AbilityPitStopRef::reduceSpeedPercent>("reduceSpeedPercent")
        .Member<&AbilityPitStopRef::slowDuration>("slowDuration")
        .Member<&AbilityPitStopRef::useChanelling>("useChanelling");
    // Has no fields beyond the inherited ones, like AbilityMaladyRef.
    RecordClass<AbilityPlanarShiftRef, AbilityRef>(types, "AbilityPlanarShiftRef");
    RecordClass<AbilityPurgeRef, AbilityRef>(types, "AbilityPurgeRef")
        .Member<&AbilityPurgeRef::silenceDuration>("silenceDuration");
    RecordClass<AbilityRainOfLifeRef, AbilityRef>(types, "AbilityRainOfLifeRef")
        .Member<&AbilityRainOfLifeRef::healingAmount>("healingAmount");
    // The amount is called healthTotalAmount here, not healingAmount as in the other healing
    // records.
    RecordClass<AbilityRejuvenateRef, AbilityRef>(types, "AbilityRejuvenateRef")
        .Member<&AbilityRejuvenateRef::healthTotalAmount>("healthTotalAmount");
    // The longest list, with eleven fields. The force values come twice, once with the caster
    // prefix and once without, and maxCollisions is the only int.
    RecordClass<AbilityRollingBoulderRef, AbilityRef>(types, "AbilityRollingBoulderRef")
        .Member<&AbilityRollingBoulderRef::acceleration>("acceleration")
        .Member<&AbilityRollingBoulderRef::casterForceAmount>("casterForceAmount")
        .Member<&AbilityRollingBoulderRef::casterForceDuration>("casterForceDuration")
        .Member<&AbilityRollingBoulderRef::damageAmount>("damageAmount")
        .Member<&AbilityRollingBoulderRef::forceAmount>("forceAmount")
        .Member<&AbilityRollingBoulderRef::forceDuration>("forceDuration")
        .Member<&AbilityRollingBoulderRef::maxCollisions>("maxCollisions")
        .Member<&AbilityRollingBoulderRef::maxSpeed>("maxSpeed")
        .Member<&AbilityRollingBoulderRef::radius>("radius")
        .Member<&AbilityRollingBoulderRef::speedLoss>("speedLoss")
        .Member<&AbilityRollingBoulderRef::startSpeed>("startSpeed");
    // Holds the six fields of AbilityMineRef plus acceleration and maxSpeed.
    RecordClass<AbilityRunChickRef, AbilityRef>(types, "AbilityRunChickRef")
        .Member<&AbilityRunChickRef::acceleration>("acceleration")
        .Member<&AbilityRunChickRef::activationRadius>("activationRadius")
        .Member<&AbilityRunChickRef::canBeSelfTarget>("canBeSelfTarget")
        .Member<&AbilityRunChickRef::damageAmount>("damageAmount")
        .Member<&AbilityRunChickRef::damageWaveRadius>("damageWaveRadius")
        .Member<&AbilityRunChickRef::forceAmount>("forceAmount")
        .Member<&AbilityRunChickRef::forceDuration>("forceDuration")
        .Member<&AbilityRunChickRef::maxSpeed>("maxSpeed");
    RecordClass<AbilityShatterRef, AbilityRef>(types, "AbilityShatterRef")
        .Member<&AbilityShatterRef::damageAmount>("damageAmount");
    RecordClass<AbilityShieldArrayRef, AbilityRef>(types, "AbilityShieldArrayRef")
        .Member<&AbilityShieldArrayRef::layerCount>("layerCount");
    RecordClass<AbilitySpiritsRef, AbilityRef>(types, "AbilitySpiritsRef")
        .Member<&AbilitySpiritsRef::canBeSelfTarget>("canBeSelfTarget")
        .Member<&AbilitySpiritsRef::speedSlowDownPercent>("speedSlowDownPercent")
        .Member<&AbilitySpiritsRef::totalDamage>("totalDamage");
    // Slowdown is written as one word here, so impactSlowdownPercent is a different name from the
    // impactSlowPercent of AbilityFlyingPianoRef.
    RecordClass<AbilityStompRef, AbilityRef>(types, "AbilityStompRef")
        .Member<&AbilityStompRef::flightSpeed>("flightSpeed")
        .Member<&AbilityStompRef::impactDamage>("impactDamage")
        .Member<&AbilityStompRef::impactRadius>("impactRadius")
        .Member<&AbilityStompRef::impactSlowdownDuration>("impactSlowdownDuration")
        .Member<&AbilityStompRef::impactSlowdownPercent>("impactSlowdownPercent")
        .Member<&AbilityStompRef::jumpDelay>("jumpDelay");
    // selfDamageAmount is set independently of damageAmount; neither is derived from the other
    // here.
    RecordClass<AbilitySupernovaRef, AbilityRef>(types, "AbilitySupernovaRef")
        .Member<&AbilitySupernovaRef::damageAmount>("damageAmount")
        .Member<&AbilitySupernovaRef::damageWaveRadius>("damageWaveRadius")
        .Member<&AbilitySupernovaRef::forceAmount>("forceAmount")
        .Member<&AbilitySupernovaRef::forceDuration>("forceDuration")
        .Member<&AbilitySupernovaRef::selfDamageAmount>("selfDamageAmount");
    // additionalCost and maxCardCost are ints under the same names as in AbilityCloneRef, yet this
    // record has no level map and no lookup method.
    RecordClass<AbilityTaxesDeathRef, AbilityRef>(types, "AbilityTaxesDeathRef")
        .Member<&AbilityTaxesDeathRef::additionalCost>("additionalCost")
        .Member<&AbilityTaxesDeathRef::maxCardCost>("maxCardCost")
        .Member<&AbilityTaxesDeathRef::useChanelling>("useChanelling");
    // The same six names are registered for AbilityTornadoRef. A field meant for both needs a line
    // in each statement.
    RecordClass<AbilityTempestRef, AbilityRef>(types, "AbilityTempestRef")
        .Member<&AbilityTempestRef::damageAmount>("damageAmount")
        .Member<&AbilityTempestRef::forceAmount>("forceAmount")
        .Member<&AbilityTempestRef::forceDuration>("forceDuration")
        .Member<&AbilityTempestRef::needInterrupt>("needInterrupt")
        .Member<&AbilityTempestRef::periodCount>("periodCount")
        .Member<&AbilityTempestRef::periodDuration>("periodDuration");
    // deliveryTime and deliveryDeltaTime are both floats, so their pointers and texts must be kept
    // paired with care.
    RecordClass<AbilityTheGiftRef, AbilityRef>(types, "AbilityTheGiftRef")
        .Member<&AbilityTheGiftRef::canBeSelfTarget>("canBeSelfTarget")
        .Member<&AbilityTheGiftRef::damageAmount>("damageAmount")
        .Member<&AbilityTheGiftRef::deliveryDeltaTime>("deliveryDeltaTime")
        .Member<&AbilityTheGiftRef::deliveryTime>("deliveryTime")
        .Member<&AbilityTheGiftRef::stunDuration>("stunDuration");
    RecordClass<AbilityTornadoRef, AbilityRef>(types, "AbilityTornadoRef")
        .Member<&AbilityTornadoRef::damageAmount>("damageAmount")
        .Member<&AbilityTornadoRef::forceAmount>("forceAmount")
        .Member<&AbilityTornadoRef::forceDuration>("forceDuration")
        .Member<&AbilityTornadoRef::needInterrupt>("needInterrupt")
        .Member<&AbilityTornadoRef::periodCount>("periodCount")
        .Member<&AbilityTornadoRef::periodDuration>("periodDuration");
    // Takes one percentage and one capacity, both floats, so here too only the names tell them
    // apart.
    RecordClass<AbilityVampiricRef, AbilityRef>(types, "AbilityVampiricRef")
        .Member<&AbilityVampiricRef::damageConversionPercent>("damageConversionPercent")
        .Member<&AbilityVampiricRef::healCapacity>("healCapacity");
}

}  // namespace Tav::Kel
