// Builds and owns the sub-models of the meta game, and carries their change signals. It lives as long as the
// meta scope. Only the composition needs this header; the screens use meta_model.h.
#pragma once

#include "rules/meta_models/meta_model.h"

namespace Tav {
class EventAggregator;
class GameAnalytics;
class IBank;
class IQuillonSupport;
class ISharedAnalytics;
}  // namespace Tav

namespace Tav::Kel {

class ILocalClientPrefs;

/// Tells the time of a time context, and leaves the scheduling to another scheduler.
class TimeContextScheduler final : public IScheduler {
public:
    TimeContextScheduler(Ptr<ITimeContext> timeContext, Ptr<IScheduler> scheduler);

    DateTime Now() const override;
    Disposable Schedule(std::function<void()> action) override;
    Disposable Schedule(TimeSpan dueTime, std::function<void()> action) override;

private:
    Ptr<ITimeContext> timeContext_;
    Ptr<IScheduler> scheduler_;
};

class MetaModel final : public WithCompositeDisposable,
                        public IMetaModel,
                        public IMetaCallbacks,
                        public IMetaEvents {
public:
    MetaModel(Ptr<PlayRules> rules, Ptr<IBank> bank, Ptr<GameAnalytics> gameAnalytics,
              Ptr<ISharedAnalytics> sharedAnalytics, Ptr<ILocalClientPrefs> prefs,
              Ptr<IQuillonSupport> support, const AdsVideoLoaderFactory& videoLoaderFactory,
              Ptr<EventAggregator> aggregator);

    const InitialRef* initialRef() const override;
    const Ptr<IReference>& reference() const override;
    const Ptr<ITimeContext>& timeContext() const override;
    const Ptr<IScheduler>& timeContextScheduler() const override { return timeContextScheduler_; }
    // The accessors dereference their pointers without a check, so a sub-model cannot be asked for
    // before the constructor has filled its pointer. PlayerModel is handed the meta model while it
    // is being built, but calls tutorial() only after a successful nickname change. Each accessor
    // is const yet returns a mutable reference, so a const meta model still lets callers change
    // its sub-models.
    MatchmakingModel& matchmaking() const override { return *matchmaking_; }
    CurrencyMetaModel& currencies() const override { return *currencies_; }
    VehiclesMetaModel& vehicles() const override { return *vehicles_; }
    PlayerModel& player() const override { return *player_; }
    StoreMetaModel& store() const override { return *store_; }
    IapMetaModel& iap() const override { return *iap_; }
    ArenaModel& arena() const override { return *arena_; }
    TutorialModel& tutorial() const override { return *tutorial_; }
    InventoryModel& inventory() const override { return *inventory_; }
    BadgesModel& badges() const override { return *badges_; }
    RegionsModel& regions() const override { return *regions_; }
    AfkRewardsModel& afkRewards() const override { return *afkRewards_; }
    MissionsMetaModel& missions() const override { return *missions_; }
    CvaMetaModel& cva() const override { return *cva_; }
    PetsModel& pets() const override { return *pets_; }

    // The signal carries no data, so a listener has to read the sub-models again. PlayerModel and
    // IapMetaModel save before they send it, which means that a listener reacts to state that has
    // been stored.
    void NotifyChanged() override { onChange_.OnNext(); }
    // The source is the content record that the items came from: a soft-currency pack passes its
    // own store record, and a money purchase passes the source of each reward.
    void NotifyPurchaseReceived(const InventoryGiveReport& report, const EntityRef* source) override;
    // Callers get the listening side only; raising the signal goes through NotifyChanged.
    Observable<Unit> ObserveChanged() const override { return onChange_; }
    Observable<RewardEvent> ObservePurchaseReceived() const override { return onPurchaseReceived_; }

private:
    Subject<> onChange_;
    Subject<RewardEvent> onPurchaseReceived_;
    // Sub-models hold plain references into the rules, as MissionsMetaModel does with its
    // MissionsRules&. Members are destroyed in reverse order of declaration, so keep this pointer
    // above those of the sub-models: it is then released after them.
    Ptr<PlayRules> rules_;

    Ptr<IScheduler> timeContextScheduler_;
    Ptr<VehiclesMetaModel> vehicles_;
    Ptr<CurrencyMetaModel> currencies_;
    Ptr<PlayerModel> player_;
    Ptr<MatchmakingModel> matchmaking_;
    Ptr<StoreMetaModel> store_;
    Ptr<IapMetaModel> iap_;
    Ptr<ArenaModel> arena_;
    Ptr<TutorialModel> tutorial_;
    Ptr<InventoryModel> inventory_;
    Ptr<RegionsModel> regions_;
    Ptr<BadgesModel> badges_;
    Ptr<MissionsMetaModel> missions_;
    Ptr<CvaMetaModel> cva_;
    Ptr<AfkRewardsModel> afkRewards_;
    Ptr<PetsModel> pets_;
};

}  // namespace Tav::Kel
