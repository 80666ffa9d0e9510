// Plays a match with a gamepad. It reads the world, as a player reads the screen, but never writes to it.
#pragma once

#include "simulation/world/game_result.h"

namespace Tav::Kel {

class Playtester;

/// How the fight is played. The default plays with a gamepad and sees at once what happens.
struct FightStyle {
    /// Seconds from what happens on the field to what the player does about it: each turn acts on what was
    /// seen that long before. A new player takes most of a second.
    double reactionSeconds = 0;
    bool usesKeyboard = false;  ///< Drives with WASD, in eight directions, and fires with Space.
    /// Leaves crates and stars and dodges nothing: drives at the nearest foe across the open, stands still
    /// once it is close, and fires at it while it is in range, even into the cover it stands behind. Only
    /// after a while of hitting nothing does it drive on until it sees the foe.
    bool onlyFights = false;
    /// How fast the drive turns round to a new heading, in degrees a second; 0 turns at once.
    float turnDegreesPerSecond = 0;
    /// How far the heading the drive turns to misses the one it means, at most, in degrees.
    float steeringErrorDegrees = 0;
    unsigned seed = 0;  ///< For the steering's errors.
};

/// Waits for a match to load, then steers and fires until it is over. Dialogs that come up meanwhile are
/// closed, and a revive is declined. Fails when the time runs out.
GameResultForPlayer Fight(Playtester& player, double seconds, FightStyle style = {});

}  // namespace Tav::Kel
