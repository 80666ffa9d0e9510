/*
 * Carries out purchases: packs paid from the inventory, and products whose payment happened
 * elsewhere. A pack's reward goes straight to the inventory, while a product's goes through
 * RewardUtility, which opens chests.
 */
#include "rules/rules/store_rules.h"

#include "content/meta/store.h"
#include "foundation/portable_core/oriel.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/saturating.h"

namespace Tav::Kel {

InventoryGiveReport StoreRules::BuyScPack(const StoreItemSoftCurrencyRef* storeItem) {
    const StoreItemSoftCurrencyRef& pack = Require(storeItem);
    if (!playRules_.inventory.CanTake(pack.price)) {
        throw Exception(Format("Can't pay price for product:{0}", pack.id));
    }
    // Taken only after CanTake has agreed, and before the reward is given, so the reward cannot
    // help to pay its own price.
    playRules_.inventory.Take(pack.price);
    InventoryGiveReport report = playRules_.inventory.Give(pack.reward);
    playRules_.LogEcoEvent("", "sc_pack_purchase", pack.price, pack.reward);
    return report;
}

std::vector<RewardRecord> IapRules::Give(const IapRef* iapRef) {
    const IapRef& product = Require(iapRef);
    std::vector<RewardRecord> records = RewardUtility::GiveReward(playRules_, product.reward, iapRef);
    int64_t& spent = playRules_.gameState.totalMoneySpent;
    // Counted in hundredths: a defaultPrice of 2.5 adds 250. The sum stops at the limit instead of
    // wrapping.
    spent = SaturatingAdd(spent, ToLong(product.defaultPrice * 100.0f));
    playRules_.LogEcoEvent(product.id.id(), "iap_purchase", {}, product.reward);
    return records;
}

const IapRef* IapRules::GetIapRef(const std::string& iapId) const {
    for (const IapRef* product : playRules_.reference->GetAll<IapRef>()) {
        // With duplicate product ids, the first match wins.
        if (product->productId == iapId) return product;
    }
    throw RuntimeException("missing IapRef for iap id " + iapId);
}

}  // namespace Tav::Kel
