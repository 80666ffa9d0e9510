/*
 * Chooses the numbers for a text by the concrete type of an effect, then puts them into the
 * localized string. `OfEffect` handles effects with a number of their own and passes triggers and
 * modifiers on to two further tables, one level down. A type that no table knows yields no
 * arguments, so its text is formatted without numbers. The public functions differ only in where
 * they enter these tables.
 */
#include "hud/events/effect_localization_helper.h"

#include "content/combat/cards.h"
#include "content/combat/effect_modifiers.h"
#include "content/combat/effects.h"
#include "content/combat/supplies.h"
#include "runtime/base/format.h"

namespace Tav::Kel::EffectLocalizationHelper {
namespace {

using Arguments = std::vector<FormatArg>;

// The order of the arguments is a contract with the texts: for an aura, the radius is {0} and the
// duration {1}. Effects inside a trigger are matched against this table alone, so one that only
// `OfEffect` knows gives no numbers here.
Arguments OfArmedEffect(const EffectRef* effect) {
    if (const auto* ring = As<SideBulletsEffectRef>(effect)) return {ring->count};
    if (const auto* aura = As<AuraEffectRef>(effect)) return {aura->radius, aura->duration};
    if (const auto* speed = As<SpeedModifierEffectRef>(effect)) return {speed->percent};
    if (const auto* chain = As<ChainEffectRef>(effect)) return {chain->bounceCount};
    if (const auto* cone = As<ConeBulletsEffectRef>(effect)) return {cone->count};
    return {};
}

// Coefficients are fractions and are shown as percentages, so 0.25 becomes 25. The bonus time and
// the bonus bounces are passed on as they are.
Arguments OfModifier(const EffectModifierRef* modifier) {
    if (const auto* radius = As<RadiusEffectModifierRef>(modifier)) return {radius->radiusCoef * 100};
    if (const auto* distance = As<DistanceEffectModiferRef>(modifier)) return {distance->distanceCoef * 100};
    if (const auto* pace = As<TimeScaleEffectModifierRef>(modifier)) return {pace->timeScaleCoef * 100};
    if (const auto* time = As<TimeEffectModifierRef>(modifier)) return {time->bonusTime};
    if (const auto* damage = As<DamageEffectModifierRef>(modifier)) return {damage->damageCoef * 100};
    if (const auto* bounce = As<BounceEffectModifierRef>(modifier)) return {bounce->bonusBounce};
    return {};
}

// The first matching type wins, so a type derived from another one listed here would have to be
// tested before it.
Arguments OfEffect(const EffectRef* effect) {
    if (const auto* ammo = As<MaxEnergyModifierEffectRef>(effect)) return {ammo->bonusValue};
    if (const auto* reload = As<EnergyPerSecModifierEffectRef>(effect)) return {reload->bonusPercent};
    if (const auto* speed = As<SpeedModifierEffectRef>(effect)) return {speed->percent};
    if (const auto* rate = As<ShootRateModifierEffectRef>(effect)) return {rate->bonusPercent};
    if (const auto* leech = As<VampiricModifierEffectRef>(effect)) return {leech->bonusPercent};
    if (const auto* crit = As<CritChanceModifierEffectRef>(effect)) return {crit->bonusPercent};
    // A trigger contributes no number of its own; the text describes the effect it fires.
    if (const auto* armed = As<TriggerableEffectRef>(effect)) return OfArmedEffect(armed->effectRef);
    if (const auto* modifier = As<ModifierEffectRef>(effect)) return OfModifier(modifier->modifierRef);
    return {};
}

// The drop must refer to a card. The name is itself looked up by id, so it appears in the same
// language as the text around it.
std::string CardName(const CardSupplyDropRef& drop, const ILocalization& localization) {
    return GetStringSafe(localization, LocalizedStringId(Require(drop.cardRef).locName));
}

}  // namespace

std::string LocalizeSupply(const SupplyDropRef* dropRef, const ILocalization& localization) {
    if (const auto* drop = As<CardSupplyDropRef>(dropRef)) {
        // The card's name is the only argument, so the pick-up text can place it at {0}.
        return Format(localization, LocalizedStringId(drop->lidOnPickedUp),
                      Arguments{CardName(*drop, localization)});
    }
    if (const auto* drop = As<EffectSupplyDropRef>(dropRef))
        return LocalizeEffect(drop->effectRef, LocalizedStringId(drop->lidOnPickedUp), localization);
    throw ArgumentOutOfRangeException("dropRef");
}

std::string LocalizeEffect(const EffectRef* effectRef, const LocalizedStringId& lid,
                           const ILocalization& localization) {
    return Format(localization, lid, OfEffect(effectRef));
}

// Goes straight to the table for fired effects, as the type is already known. A null effect gives
// the text with no arguments.
std::string LocalizeTriggerableEffectSupply(const TriggerableEffectRef* effectRef,
                                            const LocalizedStringId& lid, const ILocalization& localization) {
    return Format(localization, lid, effectRef ? OfArmedEffect(effectRef->effectRef) : Arguments{});
}

// The same shortcut for modifiers, and a null effect is again allowed.
std::string LocalizeModifierEffectSupply(const ModifierEffectRef* effectRef, const LocalizedStringId& lid,
                                         const ILocalization& localization) {
    return Format(localization, lid, effectRef ? OfModifier(effectRef->modifierRef) : Arguments{});
}

// Shares its name with the general `Format`, but takes a localization and a text id first. The
// text is looked up before the arguments are put in, so their places may differ between languages.
std::string Format(const ILocalization& localization, const LocalizedStringId& lid,
                   std::span<const FormatArg> args) {
    return FormatList(GetStringSafe(localization, lid), args);
}

}  // namespace Tav::Kel::EffectLocalizationHelper
