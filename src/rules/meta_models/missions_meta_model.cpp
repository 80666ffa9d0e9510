/*
 * Turns the mission rules into snapshots and sums, and carries out the few actions that change
 * progress or spend currency. Reads go to the rules and keep no cache here. An action checks its
 * condition first, then changes the rules, and last writes the result through the context:
 * claiming a milestone ends in Commit, paying a price in Save.
 */
#include "rules/meta_models/missions_meta_model.h"

#include "content/combat/missions.h"
#include "content/meta/config.h"
#include "content/meta/progression.h"
#include "rules/rules/play_rules.h"

namespace Tav::Kel {
namespace {

// The most stars counted for one mission in the total of GetStarsStatus.
constexpr int StarsPerMission = 3;

}  // namespace

MissionsMetaModel::MissionsMetaModel(MetaContext context)
    : context_(context), missions_(context.rules.missions) {}

// Stars, kills, time and status are plain values taken now, so a snapshot that is kept does not
// follow later progress. Fetch the list again after a match.
std::vector<Ptr<IMissionMetaModel>> MissionsMetaModel::GetMissionsOfType(MissionType type) const {
    std::vector<Ptr<IMissionMetaModel>> snapshots;
    for (const MissionRef* mission : missions_.GetMissions(type)) {
        snapshots.push_back(Make<IMissionMetaModel>(
            IMissionMetaModel{.missionRef = mission,
                              .stars = missions_.GetStars(mission),
                              .kills = missions_.GetKills(mission),
                              .timeSpentMS = missions_.GetTimeSpend(mission),
                              .status = missions_.IsComplete(mission) ? MissionStatus::Completed
                                                                      : MissionStatus::Uncompleted}));
    }
    return snapshots;
}

int MissionsMetaModel::GetLastCompletedMissionIndex(MissionType type) const {
    const MissionRef* last = missions_.GetLastFinishedMission(type);
    // A finished mission whose index is 0 gives the same answer as no finished mission.
    return last ? last->index : 0;
}

bool MissionsMetaModel::IsUnlockedPvpPerksForBots() const {
    const PerksConfigRef& perks = Require(context_.rules.initialRef->perksConfig);
    // The comparison includes the unlocking mission itself: if its index is 5, a last completed
    // index of 5 unlocks the perks and 4 does not. Only campaign progress counts.
    return GetLastCompletedMissionIndex(MissionType::Campaign) >=
           Require(perks.unlockPvpPerksAfterMission).index;
}

void MissionsMetaModel::CalculateMissionRewards(const MissionRef* mission, Amounts& rewards,
                                                int playerPlace) const {
    context_.rules.playerMatchmaking.CalculateMissionRewards(mission, rewards, playerPlace);
}

StarsStatus MissionsMetaModel::GetStarsStatus(MissionType type) const {
    StarsStatus status;
    // These two kinds leave before the loop with 0 of 0. For the others, ten missions with 17
    // stars between them give 17 of 30.
    if (type == MissionType::Versus || type == MissionType::Arc) return status;
    for (const MissionRef* mission : missions_.GetMissionsUncached(type)) {
        status.collected += GetStars(mission);
        status.total += StarsPerMission;
    }
    return status;
}

const RegionMilestoneRef* MissionsMetaModel::GetNextMilestone(const RegionRef* region) const {
    return missions_.GetNextMilestone(region);
}

MilestoneStatus MissionsMetaModel::GetMilestoneStatus(const RegionRef* region,
                                                      const RegionMilestoneRef* milestone) const {
    return missions_.GetMilestoneStatus(region, milestone);
}

void MissionsMetaModel::ClaimMilestone(const RegionRef* region, const RegionMilestoneRef* milestone) {
    if (GetMilestoneStatus(region, milestone) != MilestoneStatus::Unlocked) return;
    missions_.ClaimMilestone(region, milestone);
    context_.Commit();
}

bool MissionsMetaModel::CanPayRegionStartPrice(const RegionRef* region) const {
    return context_.rules.inventory.CanTake(Require(region).startPrice);
}

void MissionsMetaModel::PayRegionStartPrice(const RegionRef* region) {
    PayStartPrice(Require(region).startPrice);
}

bool MissionsMetaModel::CanPayMissionStartPrice(const MissionRef* mission) const {
    return context_.rules.inventory.CanTake(Require(mission).startPrice);
}

void MissionsMetaModel::PayMissionStartPrice(const MissionRef* mission) {
    PayStartPrice(Require(mission).startPrice);
}

void MissionsMetaModel::PayStartPrice(const Amounts& price) {
    // Both kinds of start price are checked here again, whatever the caller asked before. The
    // throw comes ahead of Take and Save, so a refused payment leaves the inventory and the saved
    // game as they were.
    if (!context_.rules.inventory.CanTake(price)) throw InvalidOperationException("Can't start region");
    context_.rules.inventory.Take(price);
    context_.Save();
}

}  // namespace Tav::Kel
