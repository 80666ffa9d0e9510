// The campaign and the trials: progress, stars, milestones and the prices of starting.
#pragma once

#include <vector>

#include "rules/meta_models/meta_events.h"
#include "rules/rules/missions_rules.h"

namespace Tav::Kel {

/// The best results of one mission, as they were when it was made.
class IMissionMetaModel {
public:
    const MissionRef* missionRef = nullptr;
    int stars = 0;
    int kills = 0;
    int timeSpentMS = 0;
    MissionStatus status = MissionStatus::Uncompleted;
};

struct StarsStatus {
    int collected = 0;
    int total = 0;

    bool operator==(const StarsStatus&) const = default;
};

class MissionsMetaModel {
public:
    explicit MissionsMetaModel(MetaContext context);

    /// Null when all are complete.
    const MissionRef* GetNextMission(MissionType type) const { return missions_.GetNextMission(type); }
    /// New objects each time.
    std::vector<Ptr<IMissionMetaModel>> GetMissionsOfType(MissionType type) const;
    /// 0 when none is complete.
    int GetLastCompletedMissionIndex(MissionType type) const;
    bool IsUnlockedPvpPerksForBots() const;
    bool HasDoubleReward(MissionType type) const { return missions_.HasDoubleReward(type); }
    /// Adds to `rewards`.
    void CalculateMissionRewards(const MissionRef* mission, Amounts& rewards, int playerPlace) const;

    int GetStars(const MissionRef* mission) const { return missions_.GetStars(mission); }
    /// Nothing of nothing for the kinds that have no stars.
    StarsStatus GetStarsStatus(MissionType type) const;

    /// Null when all have been reached.
    const RegionMilestoneRef* GetNextMilestone(const RegionRef* region) const;
    MilestoneStatus GetMilestoneStatus(const RegionRef* region, const RegionMilestoneRef* milestone) const;
    /// Does nothing unless the milestone is Unlocked.
    void ClaimMilestone(const RegionRef* region, const RegionMilestoneRef* milestone);

    // Paying saves but signals no change, since a match starts at once. It throws when the player cannot pay.
    bool CanPayRegionStartPrice(const RegionRef* region) const;
    void PayRegionStartPrice(const RegionRef* region);
    bool CanPayMissionStartPrice(const MissionRef* mission) const;
    void PayMissionStartPrice(const MissionRef* mission);

private:
    void PayStartPrice(const Amounts& price);

    MetaContext context_;
    MissionsRules& missions_;
};

}  // namespace Tav::Kel
