// The things a player holds a count of, and how such a count recovers over time.
#pragma once

#include "content/record.h"

namespace Tav::Kel {

/// A resource that may recover. Premium time halves the interval and doubles the limit of "energy".
struct PersistentRef : EntityRef {
    int interval = 0;  ///< Per recovery step; 0 or less: no recovery.
    int countPerInterval = 0;
    int limit = 0;                ///< Up to which it recovers; 0 or less: none. Read it with GetLimit.
    bool canExceedLimit = false;  ///< False: gifts are cut at the limit too.
    StartRecoveryType startRecoveryType = StartRecoveryType::OnCreation;

    /// The largest 64-bit value when there is no limit.
    int64_t GetLimit() const;
};

struct CurrencyRef : PersistentRef {
    std::string locName;
    std::string locDescription;
    std::string icon;
    std::string color;

    // Unused.
    Amounts exchangePrice;
    int64_t exchangeStep = 0;
};

/// Piles up while the player is away. In use only when TanksConfigRef lists it.
struct AfkRewardRef : PersistentRef {
    const EntityRef* rewardRef = nullptr;  ///< What it is paid out as; different for each listed reward.
};

}  // namespace Tav::Kel
