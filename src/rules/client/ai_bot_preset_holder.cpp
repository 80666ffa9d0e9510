/*
 * Turns a bot tuning template into the plain preset value, and registers both template components
 * and their fields with the type registry under text names.
 */
#include "rules/client/ai_bot_preset_holder.h"

#include "foundation/math/conversions.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

AIBotPreset AIBotPresetHolder::ToPreset() const {
    // The handles are followed without a check of their own: following an empty one is what raises
    // the exception that the header promises.
    return {.normalRange = ToEngineLess(normalRange),
            .losing = losing->settings,
            .neutral = neutral->settings,
            .winning = winning->settings,
            .pvpShootMode = pvpShootMode};
}

void RegisterAIBotPresetHolders(TypeRegistry& types) {
    RegisterAITypes(types);
    types.Class<AIPlayerSettingsHolder, Component>("AIPlayerSettingsHolder")
        .Member<&AIPlayerSettingsHolder::settings>("settings");
    types.Class<AIBotPresetHolder, Component>("AIBotPresetHolder")
        .Member<&AIBotPresetHolder::losing>("losing")
        .Member<&AIBotPresetHolder::neutral>("neutral")
        .Member<&AIBotPresetHolder::winning>("winning")
        .Member<&AIBotPresetHolder::normalRange>("normalRange")
        .Member<&AIBotPresetHolder::pvpShootMode>("pvpShootMode");
}

}  // namespace Tav::Kel
