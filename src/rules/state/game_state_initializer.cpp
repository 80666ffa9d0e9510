/*
 * Builds the state a new player starts with, and completes loaded states from such a state.
 * CreateInitial takes amounts, vehicle, nickname and arena from the reference data and the current
 * time from the context; ResetToInitial runs it again and then puts the lifetime figures back.
 * FillMissing only fills gaps, so what a file did hold stays.
 */
#include "rules/state/game_state_initializer.h"

#include "content/combat/vehicles.h"
#include "content/meta/config.h"
#include "content/meta/progression.h"
#include "foundation/portable_core/query.h"

namespace Tav::Kel::GameStateInitializer {

namespace {

template <class Record>
void FillRecord(std::optional<Record>& record, const std::optional<Record>& initial) {
    // A record that is present is kept whole; gaps inside it are not merged from `initial`.
    if (!record) record = initial;
}

void FillTime(DateTime& time, DateTime initial) {
    if (time == DateTime()) time = initial;
}

}  // namespace

GameState CreateInitial(const IReference& reference, const ITimeContext& timeContext) {
    const InitialRef& initialRef = *QueryWrapper::Wrap(reference.GetAll<InitialRef>()).First();
    const DateTime notSet = DateTime::UnixEpoch();
    const DateTime now = timeContext.utcTime();

    GameState state;
    state.vehicles = VehiclesStateDefaultFactory(reference, initialRef);
    state.player = PlayerStateDefaultFactory(reference);
    state.playersLeaderboard = PlayersLeaderboardDefaultFactory();
    state.persistent = PersistentStates();
    // With the start time unset, a starting amount of 50 is stored as {50, 1970-01-01}, and its
    // recovery counts from StartTimeForRecovery.
    for (const auto& [id, amount] : initialRef.currencies) state.persistent[id] = {amount, notSet};
    state.creationTime = now;
    state.matchRewards = MatchReward{.dayTime = notSet};
    const auto isFirstArena = [](const ArenaRef* arena) { return arena->level == 1; };
    state.arenaRefId = QueryWrapper::Wrap(reference.GetAll<ArenaRef>()).First(isFirstArena)->id;
    state.tutorial = TutorialState{.finishTime = notSet};
    state.lastSessionStartTime = now;
    state.lastRequestTime = now;
    state.boosters.emplace();
    state.mission.emplace();
    state.lastAfkRewardsConsumeTime = now;
    state.mode.emplace();
    InitializePetsState(state);
    return state;
}

GameState ResetToInitial(const GameState& gameState, const IReference& reference,
                         const ITimeContext& timeContext) {
    GameState state = CreateInitial(reference, timeContext);
    state.creationTime = gameState.creationTime;
    state.totalMoneySpent = gameState.totalMoneySpent;
    // `totalTimeInGame` counts up to `lastRequestTime`, so the two are carried over together; with
    // a fresh request time, the play time since the last save would be lost.
    state.lastSessionStartTime = gameState.lastSessionStartTime;
    state.lastRequestTime = gameState.lastRequestTime;
    state.totalTimeInGame = gameState.totalTimeInGame;
    return state;
}

void InitializePetsState(GameState& gameState) {
    if (!gameState.petsState) gameState.petsState.emplace();
}

void FillMissing(GameState& gameState, const GameState& initial) {
    FillRecord(gameState.player, initial.player);
    FillRecord(gameState.vehicles, initial.vehicles);
    FillRecord(gameState.playersLeaderboard, initial.playersLeaderboard);
    FillRecord(gameState.matchRewards, initial.matchRewards);
    FillRecord(gameState.tutorial, initial.tutorial);
    FillRecord(gameState.mission, initial.mission);
    FillRecord(gameState.boosters, initial.boosters);
    FillRecord(gameState.petsState, initial.petsState);
    FillRecord(gameState.mode, initial.mode);
    // Only a missing map is replaced. A currency absent from a map that was loaded is not added
    // here.
    if (gameState.persistent.IsNull()) gameState.persistent = initial.persistent;

    if (gameState.arenaRefId.IsNull()) gameState.arenaRefId = initial.arenaRefId;
    // Reads through `vehicles`, as the tutorial line below does through `tutorial`, so the records
    // must have been filled first, and `initial` must hold both.
    if (gameState.vehicles->vehicleId.IsNull()) gameState.vehicles->vehicleId = initial.vehicles->vehicleId;

    FillTime(gameState.creationTime, initial.creationTime);
    FillTime(gameState.lastSessionStartTime, initial.lastSessionStartTime);
    FillTime(gameState.lastRequestTime, initial.lastRequestTime);
    FillTime(gameState.lastAfkRewardsConsumeTime, initial.lastAfkRewardsConsumeTime);
    FillTime(gameState.tutorial->finishTime, initial.tutorial->finishTime);
}

VehiclesState VehiclesStateDefaultFactory(const IReference& reference, const InitialRef& initialRef) {
    // Looked up rather than copied from `scooterId`, so that an id without a vehicle record throws
    // here instead of reaching a save.
    return {.vehicleId = reference.Get<VehicleRef>(initialRef.scooterId)->id};
}

Portable::PlayerState PlayerStateDefaultFactory(const IReference& reference) {
    return {.nickName = reference.Get<CommonRef>("id_default_nickname")->value,
            .nicknameChangesRemaining = 1};
}

PlayersLeaderboardState PlayersLeaderboardDefaultFactory() {
    return {};
}

}  // namespace Tav::Kel::GameStateInitializer
