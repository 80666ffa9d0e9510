/*
 * Describes the ability records to the type registry, pairing each listed field with a string
 * name. AbilityRef comes first, followed by the two classes that name it as their base, and
 * AbilityVisualDataRef stands apart without one.
 */
#include "content/abilities/abilities.h"

#include "content/combat/cards.h"
#include "content/combat/effects.h"
#include "content/registration/record_class.h"

namespace Tav::Kel {

void RegisterAbilityRecords(TypeRegistry& types) {
    // Each string is written by hand beside its member pointer. The compiler rejects a wrong
    // pointer but not a mistyped string, so renaming a field means checking both.
    RecordClass<AbilityRef>(types, "AbilityRef")
        .Member<&AbilityRef::cardRef>("cardRef")
        .Member<&AbilityRef::level>("level")
        .Member<&AbilityRef::castTime>("castTime")
        .Member<&AbilityRef::duration>("duration")
        .Member<&AbilityRef::ui_field1>("ui_field1")
        .Member<&AbilityRef::ui_field2>("ui_field2")
        .Member<&AbilityRef::ui_field3>("ui_field3")
        .Member<&AbilityRef::ui_field4>("ui_field4")
        .Member<&AbilityRef::ui_field5>("ui_field5")
        .Member<&AbilityRef::ui_field6>("ui_field6")
        .Member<&AbilityRef::ui_field7>("ui_field7")
        .Member<&AbilityRef::ui_field8>("ui_field8");
    // Only the fields that this class adds are listed. Those of AbilityRef are registered above,
    // and the second template argument names it as the base.
    RecordClass<LaunchProjectileAbilityRef, AbilityRef>(types, "LaunchProjectileAbilityRef")
        .Member<&LaunchProjectileAbilityRef::effectRef>("effectRef")
        .Member<&LaunchProjectileAbilityRef::hudTemplate>("hudTemplate")
        .Member<&LaunchProjectileAbilityRef::launchImmediately>("launchImmediately");
    RecordClass<MovementTanksAbilityRef, AbilityRef>(types, "MovementTanksAbilityRef")
        .Member<&MovementTanksAbilityRef::limitDistance>("limitDistance");
    RecordClass<AbilityVisualDataRef>(types, "AbilityVisualDataRef")
        .Member<&AbilityVisualDataRef::locName>("locName")
        .Member<&AbilityVisualDataRef::locDescription>("locDescription")
        .Member<&AbilityVisualDataRef::icon>("icon")
        .Member<&AbilityVisualDataRef::iconType>("iconType")
        .Member<&AbilityVisualDataRef::field_name>("field_name")
        .Member<&AbilityVisualDataRef::locNumberFormat>("locNumberFormat")
        .Member<&AbilityVisualDataRef::locDeltaFormat>("locDeltaFormat")
        .Member<&AbilityVisualDataRef::gameplayHudTip>("gameplayHudTip")
        .Member<&AbilityVisualDataRef::order>("order")
        .Member<&AbilityVisualDataRef::cardId>("cardId");
}

}  // namespace Tav::Kel
