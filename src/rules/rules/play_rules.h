// All rules over the saved game of one player. Constructing it loads the save file; it lives for one visit to
// the menus, up to the next soft restart. A rule changes only the state in memory: whoever calls it saves
// afterwards, with `serialization.SaveGameState(gameState)`.
#pragma once

#include <functional>
#include <string>

#include "foundation/portable_core/query.h"
#include "reference/reference.h"
#include "rules/rules/analytics_rules.h"
#include "rules/rules/arena_rules.h"
#include "rules/rules/bonus_rules.h"
#include "rules/rules/chest_drop_rules.h"
#include "rules/rules/inventory_rules.h"
#include "rules/rules/matchmaking_rules.h"
#include "rules/rules/missions_rules.h"
#include "rules/rules/persistent_rules.h"
#include "rules/rules/player_rules.h"
#include "rules/rules/store_rules.h"
#include "rules/rules/support_bonuses_rules.h"
#include "rules/rules/tutorial_rules.h"
#include "rules/rules/vehicle_rules.h"
#include "rules/state/game_state_serialization.h"
#include "services/wrappers/rules_analytics.h"

namespace Tav::Kel {

/// The reference data as chainable queries.
class OrielReferences {
public:
    explicit OrielReferences(const IReference& reference) : reference_(reference) {}

    template <class T>
    QueryEnumerable<const T*> GetAll() const {
        return QueryWrapper::Wrap(reference_.GetAll<T>());
    }

private:
    const IReference& reference_;
};

/// Create it with Make. The members are built in this order, and each may use those before it.
class PlayRules final : public DisposableObject, public IAnalyticsPlayer {
public:
    static constexpr const char* versionPrefix = "v4";

    /// A GUID, created and stored at the first start and fixed for as long as the engine lives. Throws when a
    /// new one cannot be stored, since a save file named after it would then be lost.
    static const std::string& playerId();

    /// Throws when the save file cannot be read or the reference data is incomplete.
    PlayRules(Ptr<IReference> reference, Ptr<ITimeContext> timeContext, Ptr<IRulesAnalytics> gameAnalytics,
              Ptr<EventAggregator> aggregator, Ptr<IJSON> json, OfflineGameStateFactory gameStateFactory,
              Ptr<IServerDataSource> plxn);

    const Ptr<IReference> reference;
    const Ptr<ITimeContext> timeContext;
    const OrielReferences orielReferences;
    const InitialRef* const initialRef;
    AnalyticsRules analyticsRules;
    GameStateSerialization serialization;
    GameState gameState;

    PersistentRules persistent;
    CurrencyRules currencyRules;
    InventoryRules inventory;
    ArenaRules arena;
    PlayerRules player;
    PlayerMatchmakingRules playerMatchmaking;
    StoreRules store;
    VehicleRules vehicles;
    TutorialRules tutorial;
    IapRules iap;
    ChestDropRules chestDrop;
    CountryRules country;
    MissionsRules missions;
    BoostersRules boosters;
    AfkRewardRules afkRewards;
    PetsRules pets;
    CvaRules cva;

    /// Brings every start of a recovery, and the idle rewards' last collection, that the clock reads as still
    /// to come back to now (see `PersistentRules::CatchUpWithClock`). True when any moved. Saves nothing.
    bool CatchUpWithClock();
    /// Logs the end or the start of a session. Saves nothing.
    void OnApplicationPause(bool paused);
    void LogEcoEvent(const std::string& reasonId, const std::string& reasonType, const Amounts& itemsSpent,
                     const Amounts& itemsReceived) const;

private:
    void OnDispose() override;

    std::string Nickname() const override { return player.GetNickname(); }
    int64_t CurrencyQuantity(const EntityRefId& id) const override { return currencyRules.GetQuantity(id); }
    int64_t LeaderboardScore() const override { return playerMatchmaking.GetScore(); }
    int PlayerLevel() const override { return player.GetCurrentLevelIndex() + 1; }
    int64_t TotalMoneySpent() const override { return analyticsRules.GetTotalMoneySpent(); }
    int64_t TotalTimeInGame() const override { return analyticsRules.GetTotalTimeInGame(); }
    DateTime CreationTime() const override { return gameState.creationTime; }
    int MatchNum() const override { return playerMatchmaking.GetTotalMatchCount(); }
    bool HasExtraDamage() const override { return boosters.IsActiveExtraDamage(); }
    EntityRefId SelectedVehicleId() const override;
    EntityRefId SelectedPetId() const override;

    Ptr<IRulesAnalytics> gameAnalytics_;
    SupportBonusesRules supportBonuses_;
    Disposable pauseSubscription_;
};

/// Takes the price and calls `reward`. False, and nothing changes, when the player cannot pay. Does not save.
bool BuySomething(PlayRules& rules, const Amounts& price, const std::function<void(PlayRules&)>& reward);

}  // namespace Tav::Kel
