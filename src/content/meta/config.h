// The root of the reference data, and the settings that it links.
#pragma once

#include "content/record.h"

namespace Tav::Kel {

/// The root configuration. The game takes the first one.
struct InitialRef : EntityRef {
    Nullable<Amounts> currencies;  ///< What a new player starts with.
    EntityRefId scooterId;         ///< The VehicleRef a new player starts with.

    const CurrencyRef* currencyStar = nullptr;
    const CurrencyRef* currencySc = nullptr;  ///< The soft currency.
    const CurrencyRef* currencyHc = nullptr;  ///< The hard currency.
    const CurrencyRef* currencyScrap = nullptr;
    const CurrencyRef* currencyEnergy = nullptr;

    Amounts energyCvaReward;      ///< For watching a video in the energy shop.
    int doubleRewardsPerDay = 0;  ///< For each kind of trial.

    const CvaConfigRef* cvaConfig = nullptr;
    const PerksConfigRef* perksConfig = nullptr;
    const SystemConfigRef* systemConfigRef = nullptr;
    const TanksConfigRef* tanksConfigRef = nullptr;
    const TutorialConfigRef* tutorialConfigRef = nullptr;

    // Unused.
    std::vector<EntityRefId> cards;
    std::vector<EntityRefId> deck;
    const ChestConfigRef* chestConfigRef = nullptr;
    const ExchangerRef* exchangerConfigRef = nullptr;
    const TeamsConfigRef* teamsConfigRef = nullptr;
};

struct SystemConfigRef : EntityRef {
    int64_t awaitMatchResultTimeout = 0;  ///< A match without a result expires after this long.
    const HUDConfigRef* hudConfigRef = nullptr;

    // Unused.
    int64_t gameSoftRestartAfterDelaySec = 0;
    int leaderboardsMaxRecordCount = 0;
    int leaderboardsRecordOffset = 0;
};

struct PerksConfigRef : EntityRef {
    const MissionRef* unlockPvpPerksAfterMission = nullptr;  ///< Once it is complete, bots get perks too.
};

/// The bonus for watching a rewarded video.
struct CvaConfigRef : EntityRef {
    float damageBonus = 0;         ///< Percent of the normal damage: 100 changes nothing.
    float minWatchingSeconds = 0;  ///< A video cut short after this long still counts.
};

/// The currencies of the top bar and the store pages they open. The game takes the first one.
struct TopBarSettingsRef : EntityRef {
    const CurrencyRef* softCurrencyRef = nullptr;
    const CurrencyRef* hardCurrencyRef = nullptr;
    const StoreLayoutRef* softCurrencyStoreLayout = nullptr;
    const StoreLayoutRef* hardCurrencyStoreLayout = nullptr;  ///< For every currency but the soft one.
    const CurrencyRef* experienceRef = nullptr;               ///< Unused.
};

/// Unused.
struct NotificationSettingsRef : EntityRef {
    int requestCardsUnusedIntervalSeconds = 0;
    int rivalsAwaitYouHours = 0;
    int unlockingChestMinutes = 0;
};

/// A constant, named by its id. Each reader parses the text as it needs.
struct CommonRef : EntityRef {
    std::string value;
};

/// The country with the code "O1" stands in for unknown ones.
struct CountryCodeRef : EntityRef {
    std::string code;  ///< Compared ignoring case.
    std::string lidName;
};

}  // namespace Tav::Kel
