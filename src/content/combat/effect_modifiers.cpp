/*
 * Registers the record classes for effect modifiers, tying each class and field to the name it has
 * in the data. The base holds the tag that picks the effects to change, and each class derived
 * from it adds the one number it changes them by.
 */
#include "content/combat/effect_modifiers.h"

#include "content/registration/record_class.h"

namespace Tav::Kel {

void RegisterEffectModifierRecords(TypeRegistry& types) {
    RecordClass<EffectModifierRef>(types, "EffectModifierRef")
        .Member<&EffectModifierRef::effectTag>("effectTag");
    RecordClass<DamageEffectModifierRef, EffectModifierRef>(types, "DamageEffectModifierRef")
        .Member<&DamageEffectModifierRef::damageCoef>("damageCoef");
    RecordClass<RadiusEffectModifierRef, EffectModifierRef>(types, "RadiusEffectModifierRef")
        .Member<&RadiusEffectModifierRef::radiusCoef>("radiusCoef");
    RecordClass<TimeEffectModifierRef, EffectModifierRef>(types, "TimeEffectModifierRef")
        .Member<&TimeEffectModifierRef::bonusTime>("bonusTime");
    RecordClass<TimeScaleEffectModifierRef, EffectModifierRef>(types, "TimeScaleEffectModifierRef")
        .Member<&TimeScaleEffectModifierRef::timeScaleCoef>("timeScaleCoef");
    RecordClass<DistanceEffectModiferRef, EffectModifierRef>(types, "DistanceEffectModiferRef")
        .Member<&DistanceEffectModiferRef::distanceCoef>("distanceCoef");
    // An int, unlike the float fields of the other modifiers, so it can hold only whole bounces.
    RecordClass<BounceEffectModifierRef, EffectModifierRef>(types, "BounceEffectModifierRef")
        .Member<&BounceEffectModifierRef::bonusBounce>("bonusBounce");
}

}  // namespace Tav::Kel
