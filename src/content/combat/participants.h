// Who takes part in a match: the presets and names that bots are made from.
#pragma once

#include "content/record.h"

namespace Tav::Kel {

struct AIBotPresetRef : EntityRef {
    std::string presetName;  ///< The bot's nickname until it is given a drawn name.
    bool isEnabled = false;
    std::string behaviour;  ///< Resource path of the behaviour asset.

    // The rating band in which the preset is offered, both ends included.
    int64_t minRating = 0;
    int64_t maxRating = 0;
};

/// One name for a bot. There must be at least as many as a match has bots.
struct BotNamesRef : EntityRef {
    std::string botNameVariant;
};

/// Unused.
struct PlayerRef : EntityRef {
    int hp = 0;
    int speed = 0;
};

}  // namespace Tav::Kel
