// The records that carry analytics over the event bus, from the rules and the screens to the services.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/base/decimal.h"

namespace Tav {

/// A step of a purchase in the store.
struct IAPEvent {
    enum class Action { Initiated, Purchased, Failed };

    Action action = Action::Initiated;
    std::string productId;
    Decimal price;  ///< In whole currency units.
    std::string currencyCode;
};

struct TimeInGameChangedEvent {
    int64_t minutes = 0;  ///< Over all sessions.
};

struct LevelUpEvent {
    int64_t level = 0;  ///< The new one.
};

/// Sent before and after the tutorial match.
enum class TutorialFlowEvent { Start, Finish };

/// A rewarded video counted as watched.
struct AdvertisementWatchedEvent {
    std::string placement;
};

}  // namespace Tav
