// The ladders a player climbs: levels, campaign regions with their milestones, and arenas.
#pragma once

#include "content/record.h"

namespace Tav::Kel {

struct PlayerLvlRef : EntityRef {
    int level = 0;
    int64_t experience = 0;  ///< At which this level begins.

    // Unused.
    int dailyDealsSlots = 0;
    int decks = 0;
    bool requestUnlock = false;
    bool epicRequestUnlock = false;
};

/// A region of the campaign.
struct RegionRef : EntityRef {
    int index = 0;  ///< The number shown to the player.
    NullableList<const MissionRef*> missions;
    NullableList<const RegionMilestoneRef*> milestones;  ///< In display order.
    Amounts startPrice;                                  ///< Of a run, in place of the mission's own price.

    // Unused.
    std::string icon;
    std::string locName;
    std::string locDescription;
};

struct RegionMilestoneRef : EntityRef {
    int index = 0;                        ///< Odd ones stand high on the screen, even ones low.
    const MissionRef* mission = nullptr;  ///< Completing it reaches the milestone.
    Nullable<Amounts> rewards;
};

/// A rating league. A new player starts in the first one of level 1.
struct ArenaRef : EntityRef {
    int64_t level = 0;
    int64_t rating = 0;               ///< The lowest that belongs to it.
    NullableList<EntityRefId> track;  ///< The TrackRef records played in it.

    // The reward of a match without a mission.
    EntityRefId rewardId;
    int rewardFirst = 0;
    int rewardSecond = 0;
    int rewardDailyLimit = 0;

    // Unused.
    std::string locName;
    std::string icon;
    std::string imageBg;
    std::string color;
    int maxPlayers = 0;
};

/// Unused.
struct UpgradeCardRef : EntityRef {
    EntityRefId typeRef;
    int futureLevel = 0;
    int parts = 0;
    Nullable<Amounts> price;
    Nullable<Amounts> reward;
};

}  // namespace Tav::Kel
