/*
 * Puts the store of the SDK behind observable products and purchase results, and reports the steps
 * of a purchase as analytics events. Bank sends requests to the store and receives the answers as
 * its receiver; BankStub gives made-up answers after a delay. Both publish the product list first
 * and lower the loading flag second.
 */
#include "services/wrappers/bank.h"

#include <algorithm>

#include "content/meta/store.h"
#include "foundation/events/event_aggregator.h"
#include "reference/reference.h"
#include "sdk/sdk.h"

namespace Tav {
namespace {

// Returns a copy, so the result stays valid when a later load replaces the list. If an id occurs
// twice, the first entry counts.
std::optional<BankProduct> FindProduct(const IBank& bank, const std::string& productId) {
    const ReadOnlyReactiveProperty<std::vector<BankProduct>> products = bank.products();
    const auto found = std::ranges::find(products.Value(), productId, &BankProduct::id);
    return found == products.Value().end() ? std::nullopt : std::optional(*found);
}

}  // namespace

// The price stays in millionths of a currency unit here; only SendEvent converts it.
BankProduct BankProduct::FromPLXNBankProduct(const StoreProduct& product) {
    return {product.sku, product.priceText, Decimal(product.priceMicros), product.currency};
}

bool IBank::IsProductAvailable(const std::string& productId) const {
    return FindProduct(*this, productId).has_value();
}

BankProduct IBank::GetProduct(const std::string& productId) const {
    if (std::optional<BankProduct> product = FindProduct(*this, productId)) return *product;
    throw InvalidOperationException("The store does not list the product " + productId);
}

Bank::Bank(Ptr<EventAggregator> aggregator) : store_(Sdk().store), eventAggregator_(std::move(aggregator)) {
    Add(store_->receiver.Set(*this));
    AddTo(isLoadingProducts_, *this);
    AddTo(products_, *this);
}

Task<> Bank::LoadProducts(std::vector<std::string> productsToLoad) {
    // Raised before the request: if the store answered within the call, raising it afterwards
    // would overwrite the answer's false and leave the wait below without an end.
    isLoadingProducts_.SetValue(true);
    store_->RequestProducts(productsToLoad);
    co_await isLoadingProducts_.Where([](bool isLoading) { return !isLoading; }).WaitAsync();
}

void Bank::Buy(const std::string& productId) {
    // GetProduct throws for an unlisted id before anything is sent, so such a purchase reaches
    // neither analytics nor the store.
    SendEvent(IAPEvent::Action::Initiated, productId, GetProduct(productId));
    store_->Purchase(productId);
}

void Bank::OnProductsReceived(const std::vector<StoreProduct>& validProducts) {
    std::vector<BankProduct> products;
    for (const StoreProduct& product : validProducts)
        products.push_back(BankProduct::FromPLXNBankProduct(product));
    // Replaces the whole list, so a product the store did not confirm is gone. It precedes the
    // flag, because whoever awaits LoadProducts expects the new list.
    products_.SetValue(std::move(products));
    isLoadingProducts_.SetValue(false);
}

void Bank::OnPurchaseSucceeded(const StorePurchase& purchase) {
    // Taken from the purchase itself and not looked up, so it works even if the product is not in
    // the current list.
    const BankProduct product = BankProduct::FromPLXNBankProduct(purchase.product);
    successfulBuys_.OnNext(product);
    SendEvent(IAPEvent::Action::Purchased, purchase.productId, product);
}

void Bank::OnPurchaseFailed(const StorePurchase& purchase) {
    ReportFailure(purchase);
    SendEvent(IAPEvent::Action::Failed, purchase.productId,
              BankProduct::FromPLXNBankProduct(purchase.product));
}

// Tells subscribers only; the analytics event is sent separately by OnPurchaseFailed.
void Bank::ReportFailure(const StorePurchase& purchase) {
    failedBuys_.OnNext({BankProduct::FromPLXNBankProduct(purchase.product), purchase.description});
}

// A price of 4990000 goes out as 4.99, and an empty currency code as USD.
void Bank::SendEvent(IAPEvent::Action action, const std::string& productId, const BankProduct& product) {
    eventAggregator_->Send(IAPEvent{action, productId, product.price / Decimal(1'000'000),
                                    product.currencyCode.empty() ? "USD" : product.currencyCode});
}

BankStub::BankStub() {
    AddTo(failedBuys_, *this);
    AddTo(isLoadingProducts_, *this);
    AddTo(products_, *this);
}

Task<> BankStub::LoadProducts(std::vector<std::string> productIds) {
    std::vector<BankProduct> products;
    for (const std::string& id : productIds) products.push_back({id, "$$1$$", Decimal(), "USD"});
    isLoadingProducts_.SetValue(true);
    co_await Tasks::Delay(TimeSpan::FromSeconds(2));
    products_.SetValue(std::move(products));
    isLoadingProducts_.SetValue(false);
}

// The id is taken by value because it is used after the delay, when the caller's string may be
// gone. The product is looked up only then, so it has to be loaded by that time.
Task<> BankStub::TestSuccess(std::string productId) {
    co_await Tasks::Delay(TimeSpan::FromSeconds(1));
    successfulBuys_.OnNext(GetProduct(productId));
}

Task<> BankStub::TestFailure(std::string productId) {
    co_await Tasks::Delay(TimeSpan::FromSeconds(2));
    failedBuys_.OnNext({GetProduct(productId), "Purchase failed for testing purposes"});
}

void StockLocalStore(const IReference& reference) {
    constexpr int kFloatDigits = 7;
    for (const Kel::IapRef* iap : reference.GetAll<Kel::IapRef>()) {
        // A price that is already set is kept, and of several entries for one product the first
        // counts. The digit limit drops binary noise: 4.99 held as a float widens to about
        // 4.98999977, which is 4.99 to seven significant digits.
        Sdk().settings->storePrices.try_emplace(iap->productId,
                                                Decimal::FromDouble(iap->defaultPrice, kFloatDigits));
    }
}

}  // namespace Tav
