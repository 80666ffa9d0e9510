// The text for a supply that was picked up, with the numbers of what it gives. A missing text shows its id.
#pragma once

#include <span>

#include "content/fwd.h"
#include "runtime/base/format.h"
#include "services/localization/localization.h"

namespace Tav::Kel::EffectLocalizationHelper {

/// Throws unless it gives a card or an effect.
std::string LocalizeSupply(const SupplyDropRef* dropRef, const ILocalization& localization);
std::string LocalizeEffect(const EffectRef* effectRef, const LocalizedStringId& lid,
                           const ILocalization& localization);
/// With the numbers of the effect that the trigger fires.
std::string LocalizeTriggerableEffectSupply(const TriggerableEffectRef* effectRef,
                                            const LocalizedStringId& lid, const ILocalization& localization);
/// With the numbers of the modifier that the effect applies.
std::string LocalizeModifierEffectSupply(const ModifierEffectRef* effectRef, const LocalizedStringId& lid,
                                         const ILocalization& localization);
/// The text of `lid` with `args` in its places.
std::string Format(const ILocalization& localization, const LocalizedStringId& lid,
                   std::span<const FormatArg> args);

}  // namespace Tav::Kel::EffectLocalizationHelper
