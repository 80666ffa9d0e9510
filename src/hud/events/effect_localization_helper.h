// The text for a supply that was picked up, with the numbers of what it gives. A missing text shows its id.
#pragma once

#include "content/fwd.h"
#include "services/localization/localization.h"

namespace Tav::Kel::EffectLocalizationHelper {

/// Throws unless it gives a card or an effect.
std::string LocalizeSupply(const SupplyDropRef* dropRef, const ILocalization& localization);
std::string LocalizeEffect(const EffectRef* effectRef, const LocalizedStringId& lid,
                           const ILocalization& localization);

}  // namespace Tav::Kel::EffectLocalizationHelper
