/*
 * Keeps mission progress in the saved game and derives from it which mission or milestone comes
 * next. The missions of a type are sorted once into a cache, and queries walk that list while
 * looking up the saved state by mission id. CompleteMission records a win: it uses up a double
 * reward, stores the rewards for GiveLastReward and raises the best results. The caller must have
 * calculated the rewards before that, as they depend on the state it changes. Milestones follow
 * from the highest finished campaign mission and the list of claimed ids.
 */
#include "rules/rules/missions_rules.h"

#include <algorithm>

#include "content/combat/missions.h"
#include "content/meta/config.h"
#include "content/meta/currencies.h"
#include "content/meta/progression.h"
#include "rules/rules/play_rules.h"
#include "rules/rules/time_operations.h"
#include "runtime/base/saturating.h"
#include "simulation/world/game_statistics.h"

namespace Tav::Kel {

namespace {

int MissionIndexOf(const RegionMilestoneRef* milestone) {
    return Require(Require(milestone).mission).index;
}

}  // namespace

MissionsRules::MissionsRules(PlayRules& rules) : rules_(rules) {
    // GetMissions reads this cache alone, so a further mission type has to be added here before it
    // can be asked for.
    for (const MissionType type : {MissionType::Campaign, MissionType::Versus, MissionType::Arc}) {
        cacheMissions_[type] = GetMissionsUncached(type);
    }
    // Status checks and claims use the list directly, so a save without one gets an empty list
    // here.
    if (State().claimedMilestone.IsNull()) State().claimedMilestone = std::vector<EntityRefId>();
}

MissionsState& MissionsRules::State() const {
    return *rules_.gameState.mission;
}

// A mission without an entry yields a default state, and asking adds nothing to the saved game.
MissionState MissionsRules::StateOf(const MissionRef* mission) const {
    const MissionState* state = FindValue(State().list, Require(mission).id);
    return state ? *state : MissionState();
}

const std::vector<const MissionRef*>& MissionsRules::GetMissions(MissionType type) const {
    return ValueAt(cacheMissions_, type);
}

std::vector<const MissionRef*> MissionsRules::GetMissionsUncached(MissionType type) const {
    std::vector<const MissionRef*> missions = rules_.reference->GetAll<MissionRef>();
    std::erase_if(missions, [type](const MissionRef* mission) {
        return mission->missionType != type || mission->index <= 0;
    });
    // A stable sort, so missions of equal index keep the order of the reference data.
    std::ranges::stable_sort(missions, {}, &MissionRef::index);
    return missions;
}

const MissionRef* MissionsRules::GetNextMission(MissionType type) const {
    // Gaps count: with missions 1 and 3 complete this finds 2, while GetLastFinishedMission finds
    // 3.
    return QueryWrapper::Wrap(GetMissions(type)).FirstOrDefault([this](const MissionRef* mission) {
        return !IsComplete(mission);
    });
}

const MissionRef* MissionsRules::GetLastFinishedMission(MissionType missionType) const {
    return QueryWrapper::Wrap(GetMissions(missionType)).LastOrDefault([this](const MissionRef* mission) {
        return IsComplete(mission);
    });
}

void MissionsRules::CompleteMission(const GameResultForPlayer& results) {
    const MissionRef& mission = Require(results.missionRef);
    const GameStatisticsForPlayer& statistics = Require(results.statistics);
    ConsumeDoubleRewardOpportunity(mission.missionType);
    State().lastReward = results.rewardsRecieved;

    MissionState& best = State().list[mission.id];
    best.status = MissionStatus::Completed;
    // Pays only for improvement: 3 stars after a best of 2 give one, while 1 star after 2 gives
    // none and keeps the best.
    const int64_t newStars = int64_t{results.stars} - best.stars;
    if (newStars > 0) {
        best.stars = results.stars;
        rules_.inventory.Give(Require(rules_.initialRef->currencyStar).id, newStars);
    }
    // A stored 0 means that there is no time yet; without that test a first win could not record
    // its time.
    if (best.timeSpentMS == 0 || statistics.timeSpentMS < best.timeSpentMS)
        best.timeSpentMS = statistics.timeSpentMS;
    best.kills = std::max(best.kills, statistics.totalKillCount);
}

void MissionsRules::GiveLastReward() {
    // The stored amounts include any doubling and are not cleared, so each call gives them again.
    rules_.inventory.Give(State().lastReward);
}

MissionDoubleRewardState& MissionsRules::GetDoubleRewardState(MissionType type) {
    return State().doubleRewards[type];
}

bool MissionsRules::HasDoubleReward(MissionType type) {
    if (type == MissionType::Campaign) return false;
    const MissionDoubleRewardState& state = GetDoubleRewardState(type);
    return !TimeOperations::IsToday(state.doubleRewardLastTime) ||
           state.doubleRewardsCountToday < rules_.initialRef->doubleRewardsPerDay;
}

void MissionsRules::ConsumeDoubleRewardOpportunity(MissionType type) {
    MissionDoubleRewardState& state = GetDoubleRewardState(type);
    const DateTime now = rules_.timeContext->utcTime();
    // Compares calendar dates, so Monday 23:50 to Wednesday 00:10 counts as two days. A count from
    // yesterday carries on: if it stood at a limit of 3, today's first win is still doubled and
    // raises it to 4, after which HasDoubleReward returns false.
    if (TimeOperations::DaysDifference(now.Date(), state.doubleRewardLastTime.Date()) >= 2) {
        state.doubleRewardsCountToday = 0;
    }
    state.doubleRewardLastTime = now;
    state.doubleRewardsCountToday = SaturatingAdd(state.doubleRewardsCountToday, 1);
}

const RegionMilestoneRef* MissionsRules::GetNextMilestone(const RegionRef* regionRef) const {
    const auto milestones = QueryWrapper::Wrap(Require(regionRef).milestones);
    const MissionRef* last = GetLastFinishedMission(MissionType::Campaign);
    if (!last) return milestones.First();
    // Relies on the milestones being in ascending mission order. With milestones at missions 5 and
    // 10 and mission 5 finished last, this finds the one at 10.
    return milestones.FirstOrDefault(
        [last](const RegionMilestoneRef* milestone) { return MissionIndexOf(milestone) > last->index; });
}

MilestoneStatus MissionsRules::GetMilestoneStatus(const RegionRef* regionRef,
                                                  const RegionMilestoneRef* milestoneRef) const {
    // Tested first, because a claimed milestone would otherwise show as merely unlocked.
    if (std::ranges::count(State().claimedMilestone, Require(milestoneRef).id) > 0)
        return MilestoneStatus::Claimed;
    const RegionMilestoneRef* next = GetNextMilestone(regionRef);
    const bool reached = !next || MissionIndexOf(milestoneRef) < MissionIndexOf(next);
    return reached ? MilestoneStatus::Unlocked : MilestoneStatus::Locked;
}

void MissionsRules::ClaimMilestone(const RegionRef*, const RegionMilestoneRef* milestoneRef) {
    rules_.inventory.Give(Require(milestoneRef).rewards);
    // Recorded after the giving, so a Give that throws leaves the milestone unclaimed.
    State().claimedMilestone.push_back(milestoneRef->id);
}

void MissionsRules::CheatMissionsSetProgress(MissionType type, int missionIndex) {
    for (const MissionRef* mission : GetMissions(type)) {
        // Changes the status alone. The best stars stay, so a later win pays only for stars beyond
        // them.
        State().list[mission->id].status =
            mission->index < missionIndex ? MissionStatus::Completed : MissionStatus::Uncompleted;
    }
}

}  // namespace Tav::Kel
