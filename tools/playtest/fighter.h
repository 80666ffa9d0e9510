// Plays a match with a gamepad. It reads the world, as a player reads the screen, but never writes to it.
#pragma once

#include "simulation/world/game_result.h"

namespace Tav::Kel {

class Playtester;

/// How the fight is played. The default plays with a gamepad and sees at once what happens.
struct FightStyle {
    /// Seconds from what happens on the field to what the player does about it: each turn acts on what was
    /// seen that long before. A new player takes about half a second.
    double reactionSeconds = 0;
    bool usesKeyboard = false;  ///< Drives with WASD, in eight directions, and fires with Space.
    bool onlyFights = false;    ///< Leaves crates and stars, and stands still to fire at the nearest foe.
};

/// Waits for a match to load, then steers and fires until it is over. Dialogs that come up meanwhile are
/// closed, and a revive is declined. Fails when the time runs out.
GameResultForPlayer Fight(Playtester& player, double seconds, FightStyle style = {});

}  // namespace Tav::Kel
