/*
 * Turns the store content into packs that can be bought, and grants purchases made with money. A
 * soft-currency pack is paid, saved and reported in one call. A money pack only starts the
 * purchase: the bank answers later to IapMetaModel, which queues the product id, announces it and
 * waits for ConsumeIapIdNotification. A grant then runs in a fixed order: note on disk, grant,
 * save, acknowledgement. At the next start the note helps to settle a grant that was cut short.
 */
#include "rules/meta_models/store_models.h"

#include "content/meta/chests.h"
#include "content/meta/store.h"
#include "engine/system/engine_log.h"
#include "engine/system/preferences.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/format.h"
#include "runtime/base/guid.h"
#include "runtime/base/parse.h"
#include "runtime/base/text.h"
#include "runtime/math/mathf.h"
#include "services/analytics/game_analytics.h"
#include "services/wrappers/bank.h"

namespace Tav::Kel {
namespace {

int PriceInCents(const IapRef& product) {
    // Rounds because a binary fraction cannot hold a price like 4.99 exactly: a result just under
    // 499 still gives 499, where truncation would give 498.
    return Mathf::RoundToInt(product.defaultPrice * 100.0f);
}

/// A note, on the disk from before a grant is saved until the store has been told of it. A run that ends in
/// between leaves it behind, and the money spent in the saved game then tells whether the grant got there.
namespace OpenGrant {

constexpr const char* kIdKey = "iap_grant_id";
constexpr const char* kProductKey = "iap_grant_product";
constexpr const char* kSpentBeforeKey = "iap_grant_spent_before";

// Has to run before the grant, since the money spent so far is the mark that SettleLeftOver
// compares with. There is room for one note only, so a grant must be settled before the next
// begins.
void Begin(const std::string& productId, const GameState& state) {
    Preferences::SetString(kIdKey, Guid::NewGuid().ToString());
    Preferences::SetString(kProductKey, productId);
    Preferences::SetString(kSpentBeforeKey, ToText(state.totalMoneySpent));
    Preferences::Save();
}

void Forget() {
    for (const char* key : {kIdKey, kProductKey, kSpentBeforeKey}) Preferences::DeleteKey(key);
}

void Acknowledge(IBank& bank) {
    // The product and the id come from the note, so an acknowledgement made after a restart
    // carries the same id as the interrupted run would have sent. They must be read before Forget
    // deletes them.
    bank.Acknowledge(Preferences::GetString(kProductKey), Preferences::GetString(kIdKey));
    Forget();
}

/// A grant that was never saved stays with the store, which delivers it again.
void SettleLeftOver(IBank& bank, const GameState& loaded) {
    const std::optional<int64_t> spentBefore = TryParse<int64_t>(Preferences::GetString(kSpentBeforeKey));
    // If the note says 500 and the loaded game says 999, the grant was saved and only the
    // acknowledgement is due. If the game still says 500, the grant was lost with the run and the
    // note is dropped. This relies on a grant raising totalMoneySpent.
    if (spentBefore && loaded.totalMoneySpent > *spentBefore) {
        Acknowledge(bank);
    } else {
        Forget();
    }
}

}  // namespace OpenGrant

}  // namespace

StoreItemHcMetaModel::StoreItemHcMetaModel(const StoreItemHardCurrencyRef* pack, Ptr<IBank> bank,
                                           Ptr<GameAnalytics> gameAnalytics, PlayRules& rules)
    : storePackRef(pack), bank_(std::move(bank)), gameAnalytics_(std::move(gameAnalytics)), rules_(rules) {}

bool StoreItemHcMetaModel::CanBuy() const {
    return bank_->isAvailable() && bank_->IsProductAvailable(Require(storePackRef->price).productId);
}

void StoreItemHcMetaModel::Buy() {
    // CanBuy also passes the price through Require, which is why it is dereferenced plainly below.
    if (!CanBuy()) return;
    const IapRef& product = *storePackRef->price;
    gameAnalytics_->LogIapPurchaseClicked(rules_, PriceInCents(product), product.productId);
    bank_->Buy(product.productId);
}

std::optional<std::string> StoreItemHcMetaModel::GetPrice() const {
    const std::string& productId = Require(storePackRef->price).productId;
    if (!bank_->IsProductAvailable(productId)) return std::nullopt;

    std::string price = bank_->GetProduct(productId).formattedPrice;
    // Swaps currency signs for letters, so "99 ₽" becomes "99 Р" with a Cyrillic letter.
    for (const auto& [sign, substitute] : {std::pair{"₽", "Р"}, {"₺", "TL"}, {"₹", "R"}}) {
        price = ReplaceAll(price, sign, substitute);
    }
    return price;
}

bool StoreItemScMetaModel::CanBuy() const {
    return context_.rules.inventory.CanTake(GetPrice());
}

void StoreItemScMetaModel::Buy() {
    if (!CanBuy()) return;
    const InventoryGiveReport report = context_.rules.store.BuyScPack(storePackRef);
    // Saved before the report, so the items that listeners show are already stored.
    context_.Save();
    context_.callbacks.NotifyPurchaseReceived(report, storePackRef);
}

const Amounts& StoreItemScMetaModel::GetPrice() const {
    return storePackRef->price;
}

StoreMetaModel::StoreMetaModel(MetaContext context, Ptr<IBank> bank, Ptr<GameAnalytics> gameAnalytics)
    : context_(context), bank_(std::move(bank)), gameAnalytics_(std::move(gameAnalytics)) {}

std::vector<StoreLayoutMetaModel> StoreMetaModel::GetAllActiveLayouts() const {
    const auto& stores = context_.rules.reference->GetAll<StoreRef>();
    std::vector<StoreLayoutMetaModel> layouts;
    if (stores.empty()) return layouts;

    // Only the first store record is used. MakeLayoutModel returns two layouts for every page, and
    // the empty ones are dropped here.
    for (const StoreLayoutRef* page : stores.front()->layouts) {
        for (StoreLayoutMetaModel& layout : MakeLayoutModel(page)) {
            if (!layout.items.empty()) layouts.push_back(std::move(layout));
        }
    }
    return layouts;
}

std::vector<StoreLayoutMetaModel> StoreMetaModel::MakeLayoutModel(const StoreLayoutRef* layout) const {
    const IReference& reference = *context_.rules.reference;
    StoreLayoutMetaModel hard{.layoutRef = layout};
    StoreLayoutMetaModel soft{.layoutRef = layout};
    // Packs keep their page order within each kind. An id that matches neither kind is skipped.
    for (const EntityRefId& id : Require(layout).packs) {
        if (const auto* product = reference.Find<StoreItemHardCurrencyRef>(id)) {
            hard.items.push_back(Make<StoreItemHcMetaModel>(product, bank_, gameAnalytics_, context_.rules));
        } else if (const auto* pack = reference.Find<StoreItemSoftCurrencyRef>(id)) {
            soft.items.push_back(Make<StoreItemScMetaModel>(pack, context_));
        }
    }
    return {hard, soft};
}

IapMetaModel::IapMetaModel(MetaContext context, Ptr<IBank> bank, Ptr<GameAnalytics> gameAnalytics)
    : context_(context),
      bank_(std::move(bank)),
      gameAnalytics_(std::move(gameAnalytics)),
      iapRefs_(context.rules.reference->GetAll<IapRef>()) {
    // Both subscriptions are tied to this model and end when it is disposed.
    bank_->successfulBuys().Subscribe(*this, [this](const BankProduct& product) { OnBought(product.id); });
    bank_->failedBuys().Subscribe(
        *this, [this](const FailedBuy& failure) { OnFailed(failure.first.id, failure.second); });
}

// The subscriptions are in place by now, so a store that answers at once is heard.
void IapMetaModel::OnConstructed() {
    // Must come before Restore, which can deliver unacknowledged purchases again: one that was
    // already granted and saved would otherwise be queued for a second grant.
    OpenGrant::SettleLeftOver(*bank_, context_.rules.gameState);
    TrackProducts().Ignore();
}

Task<> IapMetaModel::TrackProducts() {
    std::vector<std::string> productIds;
    for (const IapRef* product : iapRefs_) productIds.push_back(product->productId);
    co_await bank_->LoadProducts(productIds);
    // The model may have been disposed while the products were loading.
    if (!IsDisposed()) bank_->Restore();
}

void IapMetaModel::OnBought(const std::string& productId) {
    const IapRef* product = FindIapRef(productId);
    if (!product) {
        // Not acknowledged: a later version of the content may know it.
        EngineLog::Warning("The store reported a purchase of the unknown product " + productId);
        return;
    }
    // Queued before it is announced, because a listener may consume it at once, and
    // ConsumeIapIdNotification ignores an id that is not in the queue.
    unconsumed_.push_back(productId);
    idIapNotifications_.OnNext({productId});
    gameAnalytics_->LogIapSucess(context_.rules, PriceInCents(*product), productId);
}

void IapMetaModel::OnFailed(const std::string& productId, const std::string& error) {
    const IapRef* product = FindIapRef(productId);
    if (!product) return;
    gameAnalytics_->LogIapFailed(context_.rules, PriceInCents(*product), productId, error);
    failedBuys_.OnNext({product, error});
}

Observable<IdIapNotification> IapMetaModel::idIapNotifications() const {
    return Observables::Create<IdIapNotification>(
        [self = Share(this)](const Observer<IdIapNotification>& out) {
            const Disposable subscription = self->idIapNotifications_.Subscribe(out);
            // Walks over a copy, since a subscriber may consume a purchase inside OnNext and so
            // erase it from the queue. Replaying removes nothing: a purchase stays for later
            // subscribers until it is consumed.
            for (const std::string& productId : std::vector(self->unconsumed_)) out.OnNext({productId});
            return subscription;
        });
}

void IapMetaModel::ConsumeIapIdNotification(const IdIapNotification& notification) {
    const IapRef* product = IapRefByProductId(notification.productId);
    // The iterator is used again after the grant, so nothing in between may change the queue. If a
    // product waits twice, one call removes one entry.
    const auto waiting = std::ranges::find(unconsumed_, product->productId);
    if (waiting == unconsumed_.end()) return;

    // A stop before Save leaves the money spent unchanged, and the store delivers again; a stop
    // after Save leaves it higher, and the next start only acknowledges.
    OpenGrant::Begin(product->productId, context_.rules.gameState);
    std::vector<RewardRecord> rewards = context_.rules.iap.Give(product);
    unconsumed_.erase(waiting);
    context_.Save();
    OpenGrant::Acknowledge(*bank_);
    context_.callbacks.NotifyChanged();
    PublishRewards(Share(&context_.callbacks), std::move(rewards)).Ignore();
}

// Runs to its end also after the model is disposed: the rewards have been granted and saved by then.
Task<> IapMetaModel::PublishRewards(Ptr<IMetaCallbacks> callbacks, std::vector<RewardRecord> rewards) {
    // The partition is stable: chest A, gems, chest B, coins become gems, coins, chest A, chest B.
    std::ranges::stable_partition(rewards,
                                  [](const RewardRecord& reward) { return !As<ChestRef>(reward.source); });
    for (const RewardRecord& reward : rewards) {
        // The wait comes before each reward, so three rewards appear after about one, two and
        // three seconds. The loop uses only its parameters and no member of the model.
        co_await Tasks::Delay(TimeSpan::FromSeconds(1));
        callbacks->NotifyPurchaseReceived(reward.report, reward.source);
    }
}

const IapRef* IapMetaModel::IapRefByProductId(const std::string& productId) const {
    // A duplicate id is refused here, whereas FindIapRef takes the first match.
    if (std::ranges::count(iapRefs_, productId, &IapRef::productId) != 1) {
        throw InvalidOperationException("Not exactly one purchase record has the product id " + productId);
    }
    return FindIapRef(productId);
}

const IapRef* IapMetaModel::FindIapRef(const std::string& productId) const {
    const auto found = std::ranges::find(iapRefs_, productId, &IapRef::productId);
    return found == iapRefs_.end() ? nullptr : *found;
}

}  // namespace Tav::Kel
