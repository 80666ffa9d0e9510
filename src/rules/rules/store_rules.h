// What the store sells, for game currency and for money.
#pragma once

#include <string>
#include <vector>

#include "content/fwd.h"
#include "rules/rules/reward_utility.h"

namespace Tav::Kel {

class StoreRules {
public:
    explicit StoreRules(PlayRules& playRules) : playRules_(playRules) {}

    /// Throws, and changes nothing, when the player cannot pay.
    InventoryGiveReport BuyScPack(const StoreItemSoftCurrencyRef* storeItem);

private:
    PlayRules& playRules_;
};

class IapRules {
public:
    explicit IapRules(PlayRules& playRules) : playRules_(playRules) {}

    /// Grants a product that has been paid for, and counts its price as spent.
    std::vector<RewardRecord> Give(const IapRef* iapRef);
    /// By the store's product id. Throws when there is none.
    const IapRef* GetIapRef(const std::string& iapId) const;

private:
    PlayRules& playRules_;
};

}  // namespace Tav::Kel
