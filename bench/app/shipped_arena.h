// The shipped content as the benchmarks of whole matches play it: campaign stages in the real game, and
// headless matches made as the game makes them.
#pragma once

#include <string>

#include "match/runtime/gameplay.h"

namespace Tav {
class Engine;
}

namespace Tav::Kel {

class Career;

namespace ShippedArena {

/// On foundry, the busiest arena: its four cargo stacks see the largest campaign waves (stage 79), the bosses
/// of the second region and three against three with three lives each (arc 6). Only orchard has more cover,
/// and no trial of three against three is played there.
constexpr int kBusiestStage = 79;
inline constexpr char kTeamMission[] = "id_mission_arc_6";

/// Nobody can fall, so that the waves pile up. Returns how many units there are.
int KeepEverybodyAlive();

/// One frame, drawn, in which nobody can fall and the own tank drives in a circle, firing as often as it can.
void PlayDrawnFrame(Engine& engine, int frame);

/// Begins the campaign stage, nobody falling, and plays until its last wave has arrived and closed in.
void PlayUntilBusy(Career& career, int stage);

/// Sends a wave of the five common enemy kinds, as the mission script does, that brings the enemies up to
/// that number.
void SendEnemiesUntil(int enemies);

/// What the game hands a match of that mission, with the player at that level, and the records it refers
/// to. The player's seat has no bot.
struct Startup {
    Ptr<IReference> reference;
    GameplayStartupParameters parameters;
};
Startup SetUp(const std::string& missionId, int playerLevel);

}  // namespace ShippedArena
}  // namespace Tav::Kel
