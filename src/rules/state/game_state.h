// The saved game of one player. Names and order of the fields are those of the save file. Times are UTC, and
// a start time of 1970-01-01 has not been set yet. Only the rules change these records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/record.h"
#include "rules/state/game_mode.h"

namespace Tav::Kel {

namespace Portable {

struct PlayerState {
    std::string nickName;
    int nicknameChangesRemaining = 0;
    int totalNicknameChangeCount = 0;

    bool operator==(const PlayerState&) const = default;
};

}  // namespace Portable

struct VehiclesState {
    EntityRefId vehicleId;               ///< The selected one.
    std::vector<EntityRefId> purchased;  ///< The starting vehicle is not among them.

    bool operator==(const VehiclesState&) const = default;
};

struct PlayersLeaderboardState {
    int64_t score = 0;  ///< The rating. Never negative.
    int64_t bestScoreEver = 0;
    int totalWinCount = 0;
    int totalDominationWinCount = 0;
    int matchNum = 0;  ///< Matches whose result was applied.

    bool operator==(const PlayersLeaderboardState&) const = default;
};

/// A currency or another resource. What has recovered since `startTime` is not in `count` yet.
struct PersistentState {
    int64_t count = 0;
    DateTime startTime;

    bool operator==(const PersistentState&) const = default;
};

using PersistentStates = OrderedMap<EntityRefId, PersistentState>;

struct PlayerMatchResultForPlayer {
    std::optional<std::string> playerId;
    std::optional<std::string> nickname;
    int place = 0;
    EntityRefId scooterRefId;
    int mmrOld = 0;
    int mmrDelta = 0;
    bool hasFinished = false;
    bool hasAbandoned = false;

    bool operator==(const PlayerMatchResultForPlayer&) const = default;
};

struct PlayerMatchResult {
    int64_t finishTimestamp = 0;
    std::optional<PlayerMatchResultForPlayer> selfPlayer;
    NullableList<PlayerMatchResultForPlayer> otherPlayers;

    bool operator==(const PlayerMatchResult&) const = default;
};

struct PlayerMatchRecord {
    std::string raceId;
    std::optional<std::string> binaryVersionXYZ;  ///< The saved game's version at the time of the match.
    DateTime creationTime;
    std::optional<PlayerMatchResult> result;

    bool hasResult() const { return result.has_value(); }
    bool operator==(const PlayerMatchRecord&) const = default;
};

/// The count behind the daily limit on match rewards.
struct MatchReward {
    DateTime dayTime;  ///< Of the last counted reward.
    int receivedRewards = 0;
    int receivedChestsCommon = 0;
    int receivedChestsBonuses = 0;

    bool operator==(const MatchReward&) const = default;
};

struct TutorialState {
    std::vector<EntityRefId> finishedTutorials;
    DateTime finishTime;

    bool operator==(const TutorialState&) const = default;
};

enum class MissionStatus { Uncompleted, Completed };

/// The best of each figure over all wins.
struct MissionState {
    int stars = 0;
    int kills = 0;
    int timeSpentMS = 0;  ///< 0: not recorded yet.
    MissionStatus status = MissionStatus::Uncompleted;

    bool operator==(const MissionState&) const = default;
};

struct MissionDoubleRewardState {
    int doubleRewardsCountToday = 0;
    DateTime doubleRewardLastTime;

    bool operator==(const MissionDoubleRewardState&) const = default;
};

struct MissionsState {
    OrderedMap<EntityRefId, MissionState> list;
    Nullable<Amounts> lastReward;  ///< Of the last mission won.
    OrderedMap<MissionType, MissionDoubleRewardState> doubleRewards;
    NullableList<EntityRefId> claimedMilestone;

    bool operator==(const MissionsState&) const = default;
};

struct BoostersState {
    bool extraDamage = false;

    bool operator==(const BoostersState&) const = default;
};

struct PetsState {
    EntityRefId selectedPetId;
    OrderedMap<EntityRefId, bool> ownedPets;

    bool operator==(const PetsState&) const = default;
};

/// The records are optional only because a file may lack them: a state that was created or loaded has them
/// all.
struct GameState {
    std::optional<std::string> version;  ///< Of the application that created the save.
    std::optional<Portable::PlayerState> player;
    std::optional<VehiclesState> vehicles;
    std::optional<PlayersLeaderboardState> playersLeaderboard;
    DateTime creationTime;
    Nullable<PersistentStates> persistent;
    std::vector<PlayerMatchRecord> matchRecords;  ///< The latest ones, oldest first.
    std::optional<MatchReward> matchRewards;
    std::optional<TutorialState> tutorial;
    EntityRefId arenaRefId;
    int64_t totalMoneySpent = 0;    ///< In hundredths of the price unit.
    DateTime lastSessionStartTime;  ///< Of the session that last saved.
    DateTime lastRequestTime;       ///< Of the last save.
    int64_t totalTimeInGame = 0;    ///< Seconds, up to `lastRequestTime`.
    std::optional<MissionsState> mission;
    std::optional<BoostersState> boosters;
    DateTime lastAfkRewardsConsumeTime;
    std::optional<PetsState> petsState;
    std::optional<GameMode> mode;

    bool operator==(const GameState&) const = default;
};

/// The entry for `id`. A missing one is first added, with nothing in it and no start time.
PersistentState GetPersistentState(PersistentStates& states, const EntityRefId& id);
void SetPersistentState(PersistentStates& states, const EntityRefId& id, PersistentState state);
/// The moment from which a resource without a start time of its own recovers.
DateTime StartTimeForRecovery(const GameState& gameState, StartRecoveryType type);

/// The member lists that the save file is written and read with.
void RegisterGameStateTypes(TypeRegistry& types);

}  // namespace Tav::Kel
