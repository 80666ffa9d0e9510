/*
 * Registers the pet record in a single chain that pairs each field's member pointer with a name,
 * from menu texts and price to casting, following and bobbing. The include of supplies.h supplies
 * the full definition of SupplyRef, which pets.h uses only through a pointer.
 */
#include "content/combat/pets.h"

#include "content/combat/effects.h"
#include "content/combat/supplies.h"
#include "content/registration/record_class.h"

namespace Tav::Kel {

void RegisterPetRecords(TypeRegistry& types) {
    // The names are plain strings and not derived from the member pointers. Renaming a field in
    // C++ therefore leaves its registered name as it was, and the compiler does not notice a
    // string that differs from its field. Check both halves of a line when adding one.
    RecordClass<PetRef>(types, "PetRef")
        .Member<&PetRef::lidName>("lidName")
        .Member<&PetRef::lidDescription>("lidDescription")
        .Member<&PetRef::lidPerk>("lidPerk")
        .Member<&PetRef::displayMode>("displayMode")
        .Member<&PetRef::uiModel>("uiModel")
        .Member<&PetRef::uiModelSettings>("uiModelSettings")
        .Member<&PetRef::uiDamage>("uiDamage")
        .Member<&PetRef::uiDPS>("uiDPS")
        .Member<&PetRef::uiAttackSpeed>("uiAttackSpeed")
        .Member<&PetRef::order>("order")
        .Member<&PetRef::price>("price")
        .Member<&PetRef::castEffectRef>("castEffectRef")
        .Member<&PetRef::castInterval>("castInterval")
        .Member<&PetRef::castTarget>("castTarget")
        .Member<&PetRef::castAtBody>("castAtBody")
        .Member<&PetRef::passiveSupplyRef>("passiveSupplyRef")
        .Member<&PetRef::centerOffsetZ>("centerOffsetZ")
        .Member<&PetRef::minFollowDist>("minFollowDist")
        .Member<&PetRef::maxFollowDist>("maxFollowDist")
        .Member<&PetRef::minFollowSpeed>("minFollowSpeed")
        .Member<&PetRef::maxFollowSpeed>("maxFollowSpeed")
        .Member<&PetRef::arrivalDist>("arrivalDist")
        .Member<&PetRef::turnSpeed>("turnSpeed")
        .Member<&PetRef::rotateTowardsNextTargetTime>("rotateTowardsNextTargetTime")
        .Member<&PetRef::lookAtTargetAfterCastTime>("lookAtTargetAfterCastTime")
        .Member<&PetRef::model>("model")
        .Member<&PetRef::offsetY>("offsetY")
        .Member<&PetRef::amplitudeY>("amplitudeY")
        .Member<&PetRef::frequencyY>("frequencyY")
        .Member<&PetRef::icon>("icon");
}

}  // namespace Tav::Kel
