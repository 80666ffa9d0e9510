/*
 * Settles which player id is in use, loads the saved state, repairs it and joins the rule objects
 * that work on it. The id comes from the preferences, from the newest save when they no longer
 * match one, or from a new GUID. The loaded state passes through the checks for unknown records
 * and negative counts before it becomes `gameState`, which the rules then share. From the end of
 * construction until disposal, pause changes of the application drive the session log.
 */
#include "rules/rules/play_rules.h"

#include "content/combat/pets.h"
#include "content/combat/vehicles.h"
#include "content/meta/chests.h"
#include "content/meta/config.h"
#include "content/meta/currencies.h"
#include "content/meta/progression.h"
#include "engine/engine.h"
#include "engine/system/application.h"
#include "engine/system/engine_log.h"
#include "engine/system/preferences.h"
#include "runtime/base/format.h"
#include "runtime/base/guid.h"

namespace Tav::Kel {

namespace {

/// The ids that name the saved games in the data folder, the one written last first.
std::vector<std::string> IdsOfSavedGames() {
    constexpr std::string_view prefix = GameStateSerialization::GameStateID_Key;
    // A multimap, so that two saves with the same write time both stay in the list.
    std::multimap<std::filesystem::file_time_type, std::string, std::greater<>> idsByAge;
    for (const auto& file : std::filesystem::directory_iterator(Application::persistentDataPath())) {
        const std::string name = file.path().stem();
        // The prefix is tested before it is cut off, and what remains must be a GUID, so other
        // JSON files in the folder are passed over.
        if (file.path().extension() == ".json" && name.starts_with(prefix) &&
            Guid::TryParse(name.substr(prefix.size()))) {
            // With an error code the call does not throw. A file whose time cannot be read gets
            // the smallest time and so sorts last.
            std::error_code unreachable;
            idsByAge.emplace(file.last_write_time(unreachable), name.substr(prefix.size()));
        }
    }
    std::vector<std::string> ids;
    for (const auto& [time, id] : idsByAge) ids.push_back(id);
    return ids;
}

// A save outranks the preferences: when saves exist and the stored id names none of them, the
// newest save gives the id. Without a save, a stored GUID is kept, and only an empty or malformed
// id leads to a new one.
std::string LoadOrCreatePlayerId() {
    const std::string key = std::string("offlinePlayerID_") + PlayRules::versionPrefix;
    std::string id = Preferences::GetString(key);
    const std::vector<std::string> saved = IdsOfSavedGames();
    if (!saved.empty() && std::ranges::find(saved, id) == saved.end()) {
        EngineLog::Warning("The preferences have lost the player id, so it is taken from the saved game");
        id = saved.front();
    } else if (!Guid::TryParse(id)) {
        // The id becomes part of a path, so nothing but a GUID will do.
        if (!id.empty()) EngineLog::Warning("The stored player id is no GUID and is replaced");
        id = Guid::NewGuid().ToString();
    }
    // Written back in each case, so that an id recovered from a save or newly made is the one
    // found at the next start.
    Preferences::SetString(key, id);
    Preferences::Save();
    return id;
}

// The member is set once, when the module is built, so later changes to the preferences or the
// folder do not alter the id in use.
struct PlayerIdentity : EngineModule {
    const std::string id = LoadOrCreatePlayerId();
};

/// An id that names no record, as a damaged file may hold, would fail every start.
template <class Record>
void ReplaceIfUnknown(EntityRefId& id, const IReference& reference, const EntityRefId& initial) {
    // A null id is left alone, since it stands for no choice and not for a damaged one.
    if (id.IsNull() || reference.Find<Record>(id)) return;
    EngineLog::Warning("The saved game names the unknown record " + id.id() + ", which is replaced");
    id = initial;
}

/// A count below zero, as a hand-edited file may hold, is no amount that the game could show or pay with.
template <class Number>
void ReplaceIfNegative(Number& count, Number initial, std::string_view name) {
    if (count >= 0) return;
    EngineLog::Warning(
        Format("The saved game holds the negative count {0} of {1}, which is replaced", count, name));
    count = initial;
}

// Replaces each negative count with the one a new game starts with, and leaves zero as it is. Both
// states must hold a player and a leaderboard; missions, match rewards and mode may be absent.
void ReplaceNegativeCounts(GameState& state, const GameState& initial) {
    for (auto entry = state.persistent.begin(); entry != state.persistent.end(); ++entry) {
        const auto known = initial.persistent.find(entry->first);
        // A record that a new game does not hold falls back to 0. With 100 at the start, a stored
        // -5 becomes 100; with no entry at the start it becomes 0.
        const int64_t initialCount = known == initial.persistent.end() ? 0 : known->second.count;
        ReplaceIfNegative(entry.value().count, initialCount, entry->first.id());
    }
    PlayersLeaderboardState& board = *state.playersLeaderboard;
    const PlayersLeaderboardState& initialBoard = *initial.playersLeaderboard;
    ReplaceIfNegative(board.score, initialBoard.score, "score");
    ReplaceIfNegative(board.bestScoreEver, initialBoard.bestScoreEver, "bestScoreEver");
    ReplaceIfNegative(board.totalWinCount, initialBoard.totalWinCount, "totalWinCount");
    ReplaceIfNegative(board.totalDominationWinCount, initialBoard.totalDominationWinCount,
                      "totalDominationWinCount");
    ReplaceIfNegative(board.matchNum, initialBoard.matchNum, "matchNum");
    ReplaceIfNegative(state.player->nicknameChangesRemaining, initial.player->nicknameChangesRemaining,
                      "nicknameChangesRemaining");
    ReplaceIfNegative(state.player->totalNicknameChangeCount, initial.player->totalNicknameChangeCount,
                      "totalNicknameChangeCount");
    ReplaceIfNegative(state.totalMoneySpent, initial.totalMoneySpent, "totalMoneySpent");
    if (state.mission) {
        // Progress is kept per mission, so the replacements come from a default-constructed
        // mission and not from the initial state.
        const MissionState none;
        for (auto entry = state.mission->list.begin(); entry != state.mission->list.end(); ++entry) {
            MissionState& mission = entry.value();
            const std::string& id = entry->first.id();
            // The joined name is a temporary that lives until the call returns, which is long
            // enough for the string view parameter.
            ReplaceIfNegative(mission.stars, none.stars, "stars of " + id);
            ReplaceIfNegative(mission.kills, none.kills, "kills of " + id);
            ReplaceIfNegative(mission.timeSpentMS, none.timeSpentMS, "timeSpentMS of " + id);
        }
        for (auto entry = state.mission->doubleRewards.begin(); entry != state.mission->doubleRewards.end();
             ++entry) {
            ReplaceIfNegative(entry.value().doubleRewardsCountToday, 0, "doubleRewardsCountToday");
        }
    }
    // Both states must have the rewards, because the replacement values are read from the initial
    // ones.
    if (state.matchRewards && initial.matchRewards) {
        MatchReward& rewards = *state.matchRewards;
        const MatchReward& initialRewards = *initial.matchRewards;
        ReplaceIfNegative(rewards.receivedRewards, initialRewards.receivedRewards, "receivedRewards");
        ReplaceIfNegative(rewards.receivedChestsCommon, initialRewards.receivedChestsCommon,
                          "receivedChestsCommon");
        ReplaceIfNegative(rewards.receivedChestsBonuses, initialRewards.receivedChestsBonuses,
                          "receivedChestsBonuses");
    }
    if (state.mode && initial.mode) {
        ReplaceIfNegative(state.mode->premiumPeriodDays, initial.mode->premiumPeriodDays,
                          "premiumPeriodDays");
    }
}

// Takes the state by value, repairs that copy and returns it. An unknown vehicle or arena goes
// back to the one of a new game, while an unknown pet becomes no pet at all.
GameState WithUsableValues(GameState state, const IReference& reference, const GameState& initial) {
    ReplaceIfUnknown<VehicleRef>(state.vehicles->vehicleId, reference, initial.vehicles->vehicleId);
    ReplaceIfUnknown<PetRef>(state.petsState->selectedPetId, reference, EntityRefId::Null);
    ReplaceIfUnknown<ArenaRef>(state.arenaRefId, reference, initial.arenaRefId);
    ReplaceNegativeCounts(state, initial);
    return state;
}

InventoryOperations CreateStorages(CurrencyRules& currencies, PersistentRules& persistent) {
    InventoryOperations storages;
    storages.Register<CurrencyRef>(currencies);
    storages.Register<PersistentRef>(persistent);
    // Chest slots share the storage of the persistent records, so giving and taking them follows
    // the same rules as for those.
    storages.Register<ChestSlotRef>(persistent);
    return storages;
}

}  // namespace

const std::string& PlayRules::playerId() {
    return GetModule<PlayerIdentity>().id;
}

// The members are built in the order of their declaration, whatever the order here. The parameters
// are named unlike the members, so `*reference` and `*timeContext` mean the members, already
// filled, and not the pointers just moved from. Many rules receive `*this` while it is still
// incomplete, so their constructors may use only members declared above them. `persistent` keeps a
// reference to `gameState`, and the pause subscription comes last, so that its callback finds
// everything built.
PlayRules::PlayRules(Ptr<IReference> referenceData, Ptr<ITimeContext> clock,
                     Ptr<IRulesAnalytics> gameAnalytics, Ptr<EventAggregator> aggregator, Ptr<IJSON> json,
                     OfflineGameStateFactory gameStateFactory, Ptr<IServerDataSource> plxn)
    : reference(std::move(referenceData)),
      timeContext(std::move(clock)),
      orielReferences(*reference),
      initialRef(orielReferences.GetAll<InitialRef>().First()),
      analyticsRules(*this, std::move(aggregator)),
      serialization(std::move(json), gameStateFactory, analyticsRules),
      gameState(WithUsableValues(serialization.LoadGameState(), *reference, gameStateFactory())),
      persistent(gameState, *timeContext),
      currencyRules(*reference, persistent),
      inventory(*reference, CreateStorages(currencyRules, persistent)),
      arena(*this),
      player(*this),
      playerMatchmaking(*this),
      store(*this),
      vehicles(*this),
      tutorial(*this, initialRef->tutorialConfigRef),
      iap(*this),
      chestDrop(*reference),
      country(*reference),
      missions(*this),
      boosters(*this),
      afkRewards(*this),
      pets(*this),
      cva(*this),
      gameAnalytics_(std::move(gameAnalytics)),
      supportBonuses_(std::move(plxn), *this),
      pauseSubscription_(
          Application::pauseChanges().Subscribe([this](bool paused) { OnApplicationPause(paused); })) {}

bool PlayRules::CatchUpWithClock() {
    bool moved = afkRewards.CatchUpWithClock();
    for (const PersistentRef* record : reference->GetAll<PersistentRef>()) {
        // The call stands before `||`, so it runs for each record. The other way round, the first
        // record that moved would keep the rest from being brought up to date.
        moved = persistent.CatchUpWithClock(record) || moved;
    }
    return moved;
}

// For the analytics a pause ends the session, and the return from it begins another.
void PlayRules::OnApplicationPause(bool paused) {
    if (paused) {
        gameAnalytics_->LogSessionStop(*this);
    } else {
        gameAnalytics_->LogSessionStart(*this);
    }
}

void PlayRules::LogEcoEvent(const std::string& reasonId, const std::string& reasonType,
                            const Amounts& itemsSpent, const Amounts& itemsReceived) const {
    gameAnalytics_->LogEcoEvent(*this, reasonId, reasonType, itemsSpent, itemsReceived);
}

void PlayRules::OnDispose() {
    // The subscription goes first, because its callback holds a bare `this` and uses the
    // analytics. It must not outlive this object.
    pauseSubscription_->Dispose();
    analyticsRules.Dispose();
    supportBonuses_.Dispose();
}

EntityRefId PlayRules::SelectedVehicleId() const {
    // A vehicle must be selected, as the record is used without a test. A pet, by contrast, may be
    // missing.
    return vehicles.GetSelectedVehicleRef()->id;
}

EntityRefId PlayRules::SelectedPetId() const {
    const PetRef* pet = pets.GetSelectedPetRef();
    return pet ? pet->id : EntityRefId::Null;
}

// The reward runs after the price is gone, so it sees the reduced amounts: with 50 held and a
// price of 30, it finds 20. It returns nothing and so cannot refuse; whatever could forbid the
// purchase has to be tested before this call.
bool BuySomething(PlayRules& rules, const Amounts& price, const std::function<void(PlayRules&)>& reward) {
    if (!rules.inventory.CanTake(price)) return false;
    rules.inventory.Take(price);
    reward(rules);
    return true;
}

}  // namespace Tav::Kel
