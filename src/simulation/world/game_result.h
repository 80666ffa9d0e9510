// How a match ended for one participant. The simulation decides the place; the rules add rating and rewards.
#pragma once

#include <string>

#include "content/amounts.h"
#include "content/fwd.h"
#include "content/nullable.h"
#include "runtime/base/date_time.h"
#include "runtime/base/object.h"

namespace Tav::Kel {

struct GameStatisticsForPlayer;

enum class RaceOutcome { Undefined, Finished, Eliminated, Abandoned, Destroyer };

struct GameResultForPlayer {
    std::string raceId;
    DateTime creationTime;
    int playerWorldIndex = 0;  ///< The participant's unit id.
    int place = 0;             ///< 1 for the winner.
    int mmrDelta = 0;          ///< The change of rating.
    int stars = 0;
    RaceOutcome outcome = RaceOutcome::Undefined;
    Nullable<Amounts> rewardsRecieved;  ///< A result without rewards, not even empty ones, is never applied.
    Nullable<Amounts> offersRecieved;
    const MissionRef* missionRef = nullptr;   ///< Null outside missions.
    Ptr<GameStatisticsForPlayer> statistics;  ///< The participant's live record.
};

}  // namespace Tav::Kel
