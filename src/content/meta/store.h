// The store: its pages, what they sell, and the special offers.
#pragma once

#include "content/record.h"
#include "runtime/base/date_time.h"

namespace Tav::Kel {

/// The game takes the first one.
struct StoreRef : EntityRef {
    NullableList<const StoreLayoutRef*> layouts;  ///< In display order.
};

/// One page of the store.
struct StoreLayoutRef : EntityRef {
    std::string locName;
    NullableList<EntityRefId> packs;  ///< Ids that name no currency item are skipped.
};

/// An item sold for real money.
struct StoreItemHardCurrencyRef : EntityRef {
    std::string locName;
    std::string iconPath;
    const IapRef* price = nullptr;
};

/// A pack sold for game currency.
struct StoreItemSoftCurrencyRef : EntityRef {
    std::string locName;
    std::string iconPath;
    Nullable<Amounts> price;
    Nullable<Amounts> reward;  ///< A chest among them is opened at once.
};

/// A product of the purchase service.
struct IapRef : EntityRef {
    std::string productId;   ///< Unique among the products.
    float defaultPrice = 0;  ///< In whole units of the default currency; for analytics.
    Nullable<Amounts> reward;
};

/// Unused.
struct StoreConfigRef : EntityRef {
    const StoreLayoutRef* dailyDealsRef = nullptr;
    const StoreLayoutRef* offersRef = nullptr;
};

/// Unused.
struct StoreItemChestRef : EntityRef {
    std::string iconPath;
    Nullable<Amounts> price;
    const ArenaRef* requiredArenaRef = nullptr;
    const ChestRef* reward = nullptr;
};

// The special offers and their conditions are unused.

struct OfferRef : EntityRef {
    std::string lidName;
    std::string iconPath;
    EntityRefId storeItem;
    Nullable<Amounts> viewRewards;
    EntityRefId condition1;
    EntityRefId condition2;
    EntityRefId condition3;
    int priority = 0;
    int duration = 0;
    int cooldown = 0;
    int cooldownRepeat = 0;
    int purchaseLimit = 0;
    bool hideAfterPurchase = false;
};

struct OfferPackRef : EntityRef {
    Nullable<Amounts> price;
    Nullable<Amounts> reward;
};

struct OfferEqualArenaRef : EntityRef {
    const ArenaRef* value = nullptr;
};

struct OfferEqualLevelRef : EntityRef {
    int value = 0;
};

struct OfferEqualOrGreaterLevelRef : EntityRef {
    int value = 0;
};

struct OfferEqualOrGreaterRatingRef : EntityRef {
    int value = 0;
};

struct OfferMetTimeRef : EntityRef {
    DateTime value;
};

struct OfferUnlockCardRef : EntityRef {
    const CardRef* value = nullptr;
};

}  // namespace Tav::Kel
