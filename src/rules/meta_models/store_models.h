// The store's pages and packs, and the fulfilment of purchases made with money.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/fwd.h"
#include "rules/meta_models/meta_events.h"
#include "rules/rules/reward_utility.h"
#include "runtime/reactive/subject.h"

namespace Tav {
class GameAnalytics;
class IBank;
}  // namespace Tav

namespace Tav::Kel {

/// Reads the store and the inventory at the moment it is asked. Valid while the meta model lives.
class IStoreItemMetaModel : public virtual Object {
public:
    bool IsActive() const { return true; }
    virtual bool CanBuy() const = 0;
    /// Does nothing unless CanBuy.
    virtual void Buy() = 0;
};

/// A pack sold for money. The outcome of buying arrives later, through IapMetaModel.
class StoreItemHcMetaModel final : public IStoreItemMetaModel {
public:
    StoreItemHcMetaModel(const StoreItemHardCurrencyRef* pack, Ptr<IBank> bank,
                         Ptr<GameAnalytics> gameAnalytics, PlayRules& rules);

    const StoreItemHardCurrencyRef* const storePackRef;

    bool CanBuy() const override;
    void Buy() override;
    /// In signs that the fonts have. Missing until the product has been loaded.
    std::optional<std::string> GetPrice() const;

private:
    Ptr<IBank> bank_;
    Ptr<GameAnalytics> gameAnalytics_;
    PlayRules& rules_;
};

/// A pack sold for game currency.
class StoreItemScMetaModel final : public IStoreItemMetaModel {
public:
    StoreItemScMetaModel(const StoreItemSoftCurrencyRef* pack, MetaContext context)
        : storePackRef(pack), context_(context) {}

    const StoreItemSoftCurrencyRef* const storePackRef;

    bool CanBuy() const override;
    void Buy() override;
    const Amounts& GetPrice() const;

private:
    MetaContext context_;
};

/// The packs of one kind on one page.
struct StoreLayoutMetaModel {
    std::vector<Ptr<IStoreItemMetaModel>> items;
    const StoreLayoutRef* layoutRef = nullptr;
};

class StoreMetaModel {
public:
    StoreMetaModel(MetaContext context, Ptr<IBank> bank, Ptr<GameAnalytics> gameAnalytics);

    /// New objects each time. A page with both kinds of pack gives two layouts, the one for money first.
    std::vector<StoreLayoutMetaModel> GetAllActiveLayouts() const;

private:
    std::vector<StoreLayoutMetaModel> MakeLayoutModel(const StoreLayoutRef* layout) const;

    MetaContext context_;
    Ptr<IBank> bank_;
    Ptr<GameAnalytics> gameAnalytics_;
};

/// A purchase that has been paid for and waits to be granted.
struct IdIapNotification {
    std::string productId;
};

struct FailedIap {
    const IapRef* iapRef = nullptr;
    std::string error;
};

/// The store keeps a purchase until it has been granted and saved, so none is lost to a restart.
class IapMetaModel final : public WithCompositeDisposable {
public:
    IapMetaModel(MetaContext context, Ptr<IBank> bank, Ptr<GameAnalytics> gameAnalytics);

    /// A new subscriber first gets the purchases that arrived while nobody consumed them.
    Observable<IdIapNotification> idIapNotifications() const;
    Observable<FailedIap> failedBuys() const { return failedBuys_; }

    /// Grants and saves the purchase, and then publishes its rewards one a second, chests last, also after
    /// the model is disposed. A purchase that has been consumed already is not granted again.
    void ConsumeIapIdNotification(const IdIapNotification& notification);
    /// Throws unless exactly one record has that product id.
    const IapRef* IapRefByProductId(const std::string& productId) const;

private:
    void OnConstructed() override;
    Task<> TrackProducts();
    /// Keeps the callbacks alive until the last reward is out.
    Task<> PublishRewards(Ptr<IMetaCallbacks> callbacks, std::vector<RewardRecord> rewards);
    void OnBought(const std::string& productId);
    void OnFailed(const std::string& productId, const std::string& error);
    const IapRef* FindIapRef(const std::string& productId) const;

    MetaContext context_;
    Ptr<IBank> bank_;
    Ptr<GameAnalytics> gameAnalytics_;
    std::vector<const IapRef*> iapRefs_;
    std::vector<std::string> unconsumed_;  ///< Product ids, oldest first.
    Subject<IdIapNotification> idIapNotifications_;
    Subject<FailedIap> failedBuys_;
};

}  // namespace Tav::Kel
