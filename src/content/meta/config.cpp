/*
 * Describes the settings records to the type registry: for each struct, its type name and the name
 * of each member it exposes. InitialRef is the root, and some of its pointers lead to the system,
 * perks and video bonus settings registered after it, so a record may come ahead of the ones it
 * points to. InitialRef links none of the last four records registered here.
 */
#include "content/meta/config.h"

#include "content/combat/hud_config.h"
#include "content/combat/missions.h"
#include "content/combat/vehicles.h"
#include "content/meta/chests.h"
#include "content/meta/currencies.h"
#include "content/meta/store.h"
#include "content/meta/teams.h"
#include "content/meta/tutorial.h"
#include "content/registration/record_class.h"

namespace Tav::Kel {

void RegisterConfigRecords(TypeRegistry& types) {
    // The strings are the names used in the data, and some end in "Ref" while others do not, so
    // renaming a C++ member must leave its string alone. Members that the header marks as unused
    // are registered too. Of the collections, cards and deck are plain vectors, which can be empty
    // but not null.
    RecordClass<InitialRef>(types, "InitialRef")
        .Member<&InitialRef::currencies>("currencies")
        .Member<&InitialRef::scooterId>("scooterId")
        .Member<&InitialRef::currencyStar>("currencyStar")
        .Member<&InitialRef::currencySc>("currencySc")
        .Member<&InitialRef::currencyHc>("currencyHc")
        .Member<&InitialRef::currencyScrap>("currencyScrap")
        .Member<&InitialRef::currencyEnergy>("currencyEnergy")
        .Member<&InitialRef::energyCvaReward>("energyCvaReward")
        .Member<&InitialRef::doubleRewardsPerDay>("doubleRewardsPerDay")
        .Member<&InitialRef::cvaConfig>("cvaConfig")
        .Member<&InitialRef::perksConfig>("perksConfig")
        .Member<&InitialRef::systemConfigRef>("systemConfigRef")
        .Member<&InitialRef::tanksConfigRef>("tanksConfigRef")
        .Member<&InitialRef::tutorialConfigRef>("tutorialConfigRef")
        .Member<&InitialRef::cards>("cards")
        .Member<&InitialRef::deck>("deck")
        .Member<&InitialRef::chestConfigRef>("chestConfigRef")
        .Member<&InitialRef::exchangerConfigRef>("exchangerConfigRef")
        .Member<&InitialRef::teamsConfigRef>("teamsConfigRef");
    RecordClass<SystemConfigRef>(types, "SystemConfigRef")
        .Member<&SystemConfigRef::awaitMatchResultTimeout>("awaitMatchResultTimeout")
        .Member<&SystemConfigRef::hudConfigRef>("hudConfigRef")
        .Member<&SystemConfigRef::gameSoftRestartAfterDelaySec>("gameSoftRestartAfterDelaySec")
        .Member<&SystemConfigRef::leaderboardsMaxRecordCount>("leaderboardsMaxRecordCount")
        .Member<&SystemConfigRef::leaderboardsRecordOffset>("leaderboardsRecordOffset");
    RecordClass<PerksConfigRef>(types, "PerksConfigRef")
        .Member<&PerksConfigRef::unlockPvpPerksAfterMission>("unlockPvpPerksAfterMission");
    // damageBonus scales the whole damage and is not an extra on top: 150 turns 40 damage into 60.
    // Its initial 0 is not neutral, so a record without a bonus has to say 100.
    RecordClass<CvaConfigRef>(types, "CvaConfigRef")
        .Member<&CvaConfigRef::damageBonus>("damageBonus")
        .Member<&CvaConfigRef::minWatchingSeconds>("minWatchingSeconds");
    // Two layouts serve all currencies: a tap on energy, for instance, leads to
    // hardCurrencyStoreLayout.
    RecordClass<TopBarSettingsRef>(types, "TopBarSettingsRef")
        .Member<&TopBarSettingsRef::softCurrencyRef>("softCurrencyRef")
        .Member<&TopBarSettingsRef::hardCurrencyRef>("hardCurrencyRef")
        .Member<&TopBarSettingsRef::softCurrencyStoreLayout>("softCurrencyStoreLayout")
        .Member<&TopBarSettingsRef::hardCurrencyStoreLayout>("hardCurrencyStoreLayout")
        .Member<&TopBarSettingsRef::experienceRef>("experienceRef");
    // The three members are named in seconds, hours and minutes, so their values cannot be
    // compared directly.
    RecordClass<NotificationSettingsRef>(types, "NotificationSettingsRef")
        .Member<&NotificationSettingsRef::requestCardsUnusedIntervalSeconds>(
            "requestCardsUnusedIntervalSeconds")
        .Member<&NotificationSettingsRef::rivalsAwaitYouHours>("rivalsAwaitYouHours")
        .Member<&NotificationSettingsRef::unlockingChestMinutes>("unlockingChestMinutes");
    // The value is registered as plain text, so a badly formed number goes unnoticed until a
    // reader parses it.
    RecordClass<CommonRef>(types, "CommonRef").Member<&CommonRef::value>("value");
    // The fallback code "O1" begins with the letter O, not a zero.
    RecordClass<CountryCodeRef>(types, "CountryCodeRef")
        .Member<&CountryCodeRef::code>("code")
        .Member<&CountryCodeRef::lidName>("lidName");
}

}  // namespace Tav::Kel
