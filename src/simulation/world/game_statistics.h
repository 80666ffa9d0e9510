// What a participant did in one match. The match result shares the record, so it outlives the world.
#pragma once

#include <cstdint>
#include <vector>

#include "content/fwd.h"
#include "reference/entity_ref_id.h"
#include "runtime/base/object.h"

namespace Tav::Kel {

/// One slot of a deck.
struct Card {
    const CardRef* cardRef = nullptr;
    int level = 0;  ///< Selects the ability that a cast uses; counts from 1.

    bool operator==(const Card&) const = default;
};

struct GameStatisticsForPlayer : virtual Object {
    std::vector<EntityRefId> cardsPlayed;
    EntityRefId usedScooter;  ///< The vehicle.
    int topWaySelectCount = 0;
    int middleWaySelectCount = 0;
    int bottomWaySelectCount = 0;
    float health = 0;  ///< As of the last step that found the participant not yet destroyed.
    int totalDamageDealt = 0;
    int totalDamageBlocked = 0;  ///< Incoming damage that took no health, overkill included.
    int totalKillCount = 0;
    bool reviveUsed = false;
    int32_t timeSpentMS = 0;
    std::vector<const SupplyRef*> pickedUpSupplyList;  ///< Effect supplies only.
    std::vector<Card> actions;                         ///< Follows the participant's deck.
};

}  // namespace Tav::Kel
