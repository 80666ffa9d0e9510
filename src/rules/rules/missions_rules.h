// Progress through the campaign and the trials: best results, daily double rewards and region milestones.
#pragma once

#include <vector>

#include "rules/state/game_state.h"

namespace Tav::Kel {

class PlayRules;
struct GameResultForPlayer;

enum class MilestoneStatus { Locked, Unlocked, Claimed };

class MissionsRules {
public:
    explicit MissionsRules(PlayRules& rules);

    /// The missions of that type with an index above 0, in ascending index.
    const std::vector<const MissionRef*>& GetMissions(MissionType type) const;
    std::vector<const MissionRef*> GetMissionsUncached(MissionType type) const;

    bool IsComplete(const MissionRef* mission) const {
        return StateOf(mission).status == MissionStatus::Completed;
    }
    /// The first that is not complete; null when all are.
    const MissionRef* GetNextMission(MissionType type) const;
    /// The complete one with the highest index; null when none is.
    const MissionRef* GetLastFinishedMission(MissionType missionType) const;

    // The best results; 0 for a mission never won.
    int GetStars(const MissionRef* mission) const { return StateOf(mission).stars; }
    int GetKills(const MissionRef* mission) const { return StateOf(mission).kills; }
    /// Milliseconds.
    int GetTimeSpend(const MissionRef* mission) const { return StateOf(mission).timeSpentMS; }

    /// Records a win, and pays for the stars beyond the best so far.
    void CompleteMission(const GameResultForPlayer& results);
    /// Gives the reward of the last win once more.
    void GiveLastReward();

    /// Adds the entry to the saved game when it is missing. Valid until the next call.
    MissionDoubleRewardState& GetDoubleRewardState(MissionType type);
    /// Never in the campaign.
    bool HasDoubleReward(MissionType type);
    /// The count starts over only after a whole day without a win.
    void ConsumeDoubleRewardOpportunity(MissionType type);

    /// The first that has not been reached; null when all have.
    const RegionMilestoneRef* GetNextMilestone(const RegionRef* regionRef) const;
    MilestoneStatus GetMilestoneStatus(const RegionRef* regionRef,
                                       const RegionMilestoneRef* milestoneRef) const;
    /// Does not check the status.
    void ClaimMilestone(const RegionRef* regionRef, const RegionMilestoneRef* milestoneRef);

    /// Leaves exactly the missions before `missionIndex` complete.
    void CheatMissionsSetProgress(MissionType type, int missionIndex);

private:
    MissionsState& State() const;
    MissionState StateOf(const MissionRef* mission) const;

    PlayRules& rules_;
    OrderedMap<MissionType, std::vector<const MissionRef*>> cacheMissions_;
};

}  // namespace Tav::Kel
