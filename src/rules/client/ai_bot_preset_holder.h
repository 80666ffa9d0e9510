// Bot tuning as templates, which the match loads by the names that the records give.
#pragma once

#include "engine/scene/component.h"
#include "runtime/math/vector.h"
#include "simulation/ai/ai_settings.h"

namespace Tav::Kel {

class AIPlayerSettingsHolder final : public Component {
public:
    AIPlayerSettings settings;
};

class AIBotPresetHolder final : public Component {
public:
    Handle<AIPlayerSettingsHolder> losing;
    Handle<AIPlayerSettingsHolder> neutral;
    Handle<AIPlayerSettingsHolder> winning;
    Vector2 normalRange;
    bool pvpShootMode = false;

    /// Throws when one of the three tunings is missing.
    AIBotPreset ToPreset() const;
};

void RegisterAIBotPresetHolders(TypeRegistry& types);

}  // namespace Tav::Kel
