// Plays a match with a gamepad. It reads the world, as a player reads the screen, but never writes to it.
#pragma once

#include "simulation/world/game_result.h"

namespace Tav::Kel {

class Playtester;

/// Waits for a match to load, then steers and fires until it is over. Dialogs that come up meanwhile are
/// closed, and a revive is declined. Fails when the time runs out.
GameResultForPlayer Fight(Playtester& player, double seconds);

}  // namespace Tav::Kel
