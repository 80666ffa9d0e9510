// The store for real money. It reports purchases; granting what they hold is the business of the rules.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "runtime/base/decimal.h"
#include "runtime/reactive/reactive_property.h"
#include "sdk/publisher_sdk.h"
#include "services/wrappers/analytics_events.h"

namespace Tav {

class EventAggregator;
class IReference;

struct BankProduct {
    std::string id;
    std::string formattedPrice;
    Decimal price;  ///< Millionths of a unit of the currency.
    std::string currencyCode;

    static BankProduct FromPLXNBankProduct(const StoreProduct& product);
};

/// The product, and the store's text of what went wrong.
using FailedBuy = std::pair<BankProduct, std::string>;

class IBank : public virtual Object {
public:
    virtual bool isAvailable() const = 0;
    virtual ReadOnlyReactiveProperty<bool> isLoadingProducts() const = 0;
    virtual ReadOnlyReactiveProperty<std::vector<BankProduct>> products() const = 0;
    virtual Observable<BankProduct> successfulBuys() const = 0;
    /// The purchases that failed or were cancelled. A pending one is reported when the store settles it.
    virtual Observable<FailedBuy> failedBuys() const = 0;

    /// Completes with the store's list. An error answer changes nothing: the list stays as it was, and the
    /// products are still loading, until a later request is answered with a list.
    virtual Task<> LoadProducts(std::vector<std::string> productIds) = 0;
    bool IsProductAvailable(const std::string& productId) const;
    /// Throws InvalidOperationException for an id that is not in the list, and so does `Buy`.
    BankProduct GetProduct(const std::string& productId) const;

    /// The outcome arrives in a later frame.
    virtual void Buy(const std::string& productId) = 0;
    /// Reports again each purchase that was never acknowledged, in this run or an earlier one.
    virtual void Restore() = 0;
    /// Call it once a purchase is granted and the game is saved: until then the store keeps the purchase.
    /// `grantId` is new for each grant, so that a call that may not have got through is safe to repeat.
    virtual void Acknowledge(const std::string& productId, const std::string& grantId) = 0;
};

/// The newest one gets the store's answers.
class Bank final : public IBank, public WithCompositeDisposable, public IStoreReceiver {
public:
    explicit Bank(Ptr<EventAggregator> aggregator);

    bool isAvailable() const override { return store_->isAvailable(); }
    ReadOnlyReactiveProperty<bool> isLoadingProducts() const override { return isLoadingProducts_; }
    ReadOnlyReactiveProperty<std::vector<BankProduct>> products() const override { return products_; }
    Observable<BankProduct> successfulBuys() const override { return successfulBuys_; }
    Observable<FailedBuy> failedBuys() const override { return failedBuys_; }
    Task<> LoadProducts(std::vector<std::string> productsToLoad) override;
    void Buy(const std::string& productId) override;
    void Restore() override { store_->RestorePurchases(); }
    void Acknowledge(const std::string& productId, const std::string& grantId) override {
        store_->Acknowledge(productId, grantId);
    }

    void OnProductsReceived(const std::vector<StoreProduct>& validProducts) override;
    void OnProductsError(const std::string&) override {}
    void OnPurchaseSucceeded(const StorePurchase& purchase) override;
    void OnPurchaseFailed(const StorePurchase& purchase) override;
    void OnPurchasePending(const StorePurchase&) override {}
    void OnPurchaseCancelled(const StorePurchase& purchase) override { ReportFailure(purchase); }
    void OnRestoreCompleted() override {}

private:
    void ReportFailure(const StorePurchase& purchase);
    void SendEvent(IAPEvent::Action action, const std::string& productId, const BankProduct& product);

    Ptr<IStoreSdk> store_;
    Ptr<EventAggregator> eventAggregator_;
    ReactiveProperty<bool> isLoadingProducts_;
    ReactiveProperty<std::vector<BankProduct>> products_;
    Subject<BankProduct> successfulBuys_;
    Subject<FailedBuy> failedBuys_;
};

/// A store for trying things out, which lists whatever it is asked for and answers after a moment.
class BankStub final : public IBank, public WithCompositeDisposable {
public:
    BankStub();

    bool isAvailable() const override { return false; }
    ReadOnlyReactiveProperty<bool> isLoadingProducts() const override { return isLoadingProducts_; }
    ReadOnlyReactiveProperty<std::vector<BankProduct>> products() const override { return products_; }
    Observable<BankProduct> successfulBuys() const override { return successfulBuys_; }
    Observable<FailedBuy> failedBuys() const override { return failedBuys_; }
    Task<> LoadProducts(std::vector<std::string> productIds) override;
    void Buy(const std::string& productId) override { TestSuccess(productId).Forget(); }
    void Restore() override {}
    void Acknowledge(const std::string&, const std::string&) override {}

    Task<> TestSuccess(std::string productId);
    Task<> TestFailure(std::string productId);

private:
    ReactiveProperty<bool> isLoadingProducts_;
    ReactiveProperty<std::vector<BankProduct>> products_;
    Subject<BankProduct> successfulBuys_;
    Subject<FailedBuy> failedBuys_;
};

/// Has the local store list every purchase record of the reference data, at its default price. A price in the
/// settings comes first. Without this call it lists only what the settings name.
void StockLocalStore(const IReference& reference);

}  // namespace Tav
