/*
 * Gives access to the counters in the game state that carry a start time, picks the time from
 * which recovery is counted, and registers the types of the state by name. GetPersistentState
 * hands out a copy, so a changed counter takes effect only once it is stored with
 * SetPersistentState. RegisterGameStateTypes is called by RegisterRulesTypes and works through the
 * parts before it ends with GameState itself.
 */
#include "rules/state/game_state.h"

#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

PersistentState GetPersistentState(PersistentStates& states, const EntityRefId& id) {
    // Reading an unknown id also inserts it, with a count of 0 and the epoch, which stands for a
    // time not set yet. An existing entry stays as it is: a count of 3 is returned as 3. Code that
    // must not add entries has to use find, as StoredCount does for support bonuses.
    return states.try_emplace(id, PersistentState{0, DateTime::UnixEpoch()}).first->second;
}

void SetPersistentState(PersistentStates& states, const EntityRefId& id, PersistentState state) {
    // Replaces the count and the start time together, and creates the entry if there is none. To
    // change only one of them, read the entry first and store it back with the other unchanged.
    states[id] = state;
}

DateTime StartTimeForRecovery(const GameState& gameState, StartRecoveryType type) {
    // Every type other than OnCreation reads through the tutorial pointer, so that part of the
    // state must exist by then. TutorialRules stamps the finish time only when all gameplay and
    // meta steps are finished; before that, this returns whatever the state already holds.
    return type == StartRecoveryType::OnCreation ? gameState.creationTime : gameState.tutorial->finishTime;
}

// The texts are the names by which the registry knows the types and members. They are independent
// of the C++ names, so a member can be renamed in C++ while its text stays the same. A member
// without an entry here is unknown to the registry.
void RegisterGameStateTypes(TypeRegistry& types) {
    types.Enum<MissionStatus>("Tav.Kel.Portable.MissionStatus", {{"Uncompleted", MissionStatus::Uncompleted},
                                                                 {"Completed", MissionStatus::Completed}});
    // These are the stored values only. Whether premium is active and how many free uses are left
    // is worked out from them and the current time at each call.
    types.Class<GameMode>("Tav.Kel.Portable.GameMode")
        .Member<&GameMode::premiumPeriodStart>("premiumPeriodStart")
        .Member<&GameMode::premiumPeriodDays>("premiumPeriodDays")
        .Member<&GameMode::dailyRevives>("dailyRevives")
        .Member<&GameMode::dailyDamageBoosts>("dailyDamageBoosts")
        .Member<&GameMode::dailyDoubleRewards>("dailyDoubleRewards");
    // This type is qualified with Portable in C++ as well. The others have Portable only in their
    // registered text.
    types.Class<Portable::PlayerState>("Tav.Kel.Portable.PlayerState")
        .Member<&Portable::PlayerState::nickName>("nickName")
        .Member<&Portable::PlayerState::nicknameChangesRemaining>("nicknameChangesRemaining")
        .Member<&Portable::PlayerState::totalNicknameChangeCount>("totalNicknameChangeCount");
    // VehicleRules counts the starting vehicle as owned without an entry in purchased, so an empty
    // list does not mean that the player has no vehicle.
    types.Class<VehiclesState>("Tav.Kel.Portable.VehiclesState")
        .Member<&VehiclesState::vehicleId>("vehicleId")
        .Member<&VehiclesState::purchased>("purchased");
    types.Class<PlayersLeaderboardState>("Tav.Kel.Portable.PlayersLeaderboardState")
        .Member<&PlayersLeaderboardState::score>("score")
        .Member<&PlayersLeaderboardState::bestScoreEver>("bestScoreEver")
        .Member<&PlayersLeaderboardState::totalWinCount>("totalWinCount")
        .Member<&PlayersLeaderboardState::totalDominationWinCount>("totalDominationWinCount")
        .Member<&PlayersLeaderboardState::matchNum>("matchNum");
    types.Class<PersistentState>("Tav.Kel.Portable.PersistentState")
        .Member<&PersistentState::count>("count")
        .Member<&PersistentState::startTime>("startTime");
    types.Class<PlayerMatchResultForPlayer>("Tav.Kel.Portable.PlayerMatchResultForPlayer")
        .Member<&PlayerMatchResultForPlayer::playerId>("playerId")
        .Member<&PlayerMatchResultForPlayer::nickname>("nickname")
        .Member<&PlayerMatchResultForPlayer::place>("place")
        .Member<&PlayerMatchResultForPlayer::scooterRefId>("scooterRefId")
        .Member<&PlayerMatchResultForPlayer::mmrOld>("mmrOld")
        .Member<&PlayerMatchResultForPlayer::mmrDelta>("mmrDelta")
        .Member<&PlayerMatchResultForPlayer::hasFinished>("hasFinished")
        .Member<&PlayerMatchResultForPlayer::hasAbandoned>("hasAbandoned");
    types.Class<PlayerMatchResult>("Tav.Kel.Portable.PlayerMatchResult")
        .Member<&PlayerMatchResult::finishTimestamp>("finishTimestamp")
        .Member<&PlayerMatchResult::selfPlayer>("selfPlayer")
        .Member<&PlayerMatchResult::otherPlayers>("otherPlayers");
    types.Class<PlayerMatchRecord>("Tav.Kel.Portable.PlayerMatchRecord")
        .Member<&PlayerMatchRecord::raceId>("raceId")
        .Member<&PlayerMatchRecord::binaryVersionXYZ>("binaryVersionXYZ")
        .Member<&PlayerMatchRecord::creationTime>("creationTime")
        .Member<&PlayerMatchRecord::result>("result");
    types.Class<MatchReward>("Tav.Kel.Portable.MatchReward")
        .Member<&MatchReward::dayTime>("dayTime")
        .Member<&MatchReward::receivedRewards>("receivedRewards")
        .Member<&MatchReward::receivedChestsCommon>("receivedChestsCommon")
        .Member<&MatchReward::receivedChestsBonuses>("receivedChestsBonuses");
    // Gameplay and meta steps share the one list, in the order in which they were finished.
    types.Class<TutorialState>("Tav.Kel.Portable.TutorialState")
        .Member<&TutorialState::finishedTutorials>("finishedTutorials")
        .Member<&TutorialState::finishTime>("finishTime");
    types.Class<MissionState>("Tav.Kel.Portable.MissionState")
        .Member<&MissionState::stars>("stars")
        .Member<&MissionState::kills>("kills")
        .Member<&MissionState::timeSpentMS>("timeSpentMS")
        .Member<&MissionState::status>("status");
    types.Class<MissionDoubleRewardState>("Tav.Kel.Portable.MissionDoubleRewardState")
        .Member<&MissionDoubleRewardState::doubleRewardsCountToday>("doubleRewardsCountToday")
        .Member<&MissionDoubleRewardState::doubleRewardLastTime>("doubleRewardLastTime");
    types.Class<MissionsState>("Tav.Kel.Portable.MissionsState")
        .Member<&MissionsState::list>("list")
        .Member<&MissionsState::lastReward>("lastReward")
        .Member<&MissionsState::doubleRewards>("doubleRewards")
        .Member<&MissionsState::claimedMilestone>("claimedMilestone");
    types.Class<BoostersState>("Tav.Kel.Portable.BoostersState")
        .Member<&BoostersState::extraDamage>("extraDamage");
    // PetsRules takes the keys of ownedPets as the owned pets, and a null selectedPetId as no
    // selection.
    types.Class<PetsState>("Tav.Kel.Portable.PetsState")
        .Member<&PetsState::selectedPetId>("selectedPetId")
        .Member<&PetsState::ownedPets>("ownedPets");
    // A field added to GameState needs its own entry in this list. The value of totalMoneySpent is
    // in hundredths of the price unit, as IapRules::Give adds it.
    types.Class<GameState>("Tav.Kel.Portable.GameState")
        .Member<&GameState::version>("version")
        .Member<&GameState::player>("player")
        .Member<&GameState::vehicles>("vehicles")
        .Member<&GameState::playersLeaderboard>("playersLeaderboard")
        .Member<&GameState::creationTime>("creationTime")
        .Member<&GameState::persistent>("persistent")
        .Member<&GameState::matchRecords>("matchRecords")
        .Member<&GameState::matchRewards>("matchRewards")
        .Member<&GameState::tutorial>("tutorial")
        .Member<&GameState::arenaRefId>("arenaRefId")
        .Member<&GameState::totalMoneySpent>("totalMoneySpent")
        .Member<&GameState::lastSessionStartTime>("lastSessionStartTime")
        .Member<&GameState::lastRequestTime>("lastRequestTime")
        .Member<&GameState::totalTimeInGame>("totalTimeInGame")
        .Member<&GameState::mission>("mission")
        .Member<&GameState::boosters>("boosters")
        .Member<&GameState::lastAfkRewardsConsumeTime>("lastAfkRewardsConsumeTime")
        .Member<&GameState::petsState>("petsState")
        .Member<&GameState::mode>("mode");
}

}  // namespace Tav::Kel
