/*
 * Turns what happens in the game into named events with text fields and hands them to the shared
 * analytics, if the reference data has switched them on. Crash, match, boost and revive events go
 * straight to LogEvent, which checks the switch and adds the nickname; the others first pass
 * LogWithPlayerInfo, which adds the player's balances, level and totals. Session start and stop
 * share a stored flag that reveals a run which never stopped its session. LogMatchStarted has to
 * come before LogMatchEnded, because the end reports values kept from the start.
 */
#include "services/analytics/game_analytics.h"

#include <array>

#include "content/combat/missions.h"
#include "content/meta/config.h"
#include "engine/engine.h"
#include "engine/system/preferences.h"
#include "reference/reference.h"
#include "runtime/base/format.h"
#include "runtime/base/parse.h"
#include "runtime/base/text.h"
#include "services/wrappers/crash_service.h"
#include "services/wrappers/social_network.h"

namespace Tav {
namespace {

/// After a soft restart the session flag is this run's own, and tells of no crash.
struct CrashCheck : EngineModule {
    // Set by the first session start of the run. It lives in an engine module and not in
    // GameAnalytics, so that a newly built logger does not repeat the check.
    bool isDone = false;
};

// An empty value means off and is caught before Parse, which would have no boolean to read.
bool ReadEnabled(const IReference& reference) {
    const std::string& value = reference.Get<Kel::CommonRef>("plxn_analytics_enabled")->value;
    return !value.empty() && Parse<bool>(value);
}

// Takes the first set by value and returns it extended. The callers keep the two key sets apart:
// session_start, for instance, sends the same score as "leaderboard_points" from PlayerInfo and as
// "rating" from its own fields.
AnalyticsFields Joined(AnalyticsFields first, const AnalyticsFields& second) {
    for (const auto& [key, value] : second) AddUnique(first, key, value);
    return first;
}

AnalyticsFields PlayerInfo(const IAnalyticsPlayer& rules) {
    // The cast drops the fraction of a second, so 1700000000.9 is sent as 1700000000.
    const auto installed = static_cast<int64_t>(ToUnixTime(rules.CreationTime()));
    return {
        {"hc", ToText(rules.CurrencyQuantity("hc"))},
        {"sc", ToText(rules.CurrencyQuantity("sc"))},
        {"leaderboard_points", ToText(rules.LeaderboardScore())},
        {"pl", ToText(rules.PlayerLevel())},
        {"totrev", ToText(rules.TotalMoneySpent())},
        {"installation_date", ToText(static_cast<int32_t>(installed))},
        {"tig", ToText(rules.TotalTimeInGame())},
    };
}

// The price goes out as the plain number of cents: 499 becomes "499" under "v", with no currency
// or decimal point.
AnalyticsFields IapInfo(int64_t price, const std::string& iapPackId) {
    return {{"v", ToText(price)}, {"iap_pack", iapPackId}};
}

// The last two parameters are named after their wire keys and not their meaning, since LogEcoEvent
// puts the reason's id and type in them in either order.
AnalyticsFields ItemInfo(const EntityRefId& item, int64_t count, const std::string& st3,
                         const std::string& v) {
    return {{"st1", "item"}, {"st2", item.ToString()}, {"st3", st3}, {"st4", ToText(count)}, {"v", v}};
}

constexpr std::array kMissionTypeNames = {"Campaign", "Versus", "Arc"};
// Indexed by the value of GameAnalyticsEndGameStatus, so the order must follow that enum: Draw is
// 2 and gives "draw". A new status needs its name at the same position.
constexpr std::array kStatusNames = {"win", "lost", "draw", "leave"};

}  // namespace

GameAnalytics::GameAnalytics(const Ptr<IReference>& reference, Ptr<ISharedAnalytics> sharedAnalytics,
                             Ptr<ISocialNetwork> socialNetwork, Ptr<ICrashServiceWrapper> crashService,
                             AnalyticsSettings persistentSettings)
    : sharedAnalytics_(std::move(sharedAnalytics)),
      socialNetwork_(std::move(socialNetwork)),
      crashService_(std::move(crashService)),
      isEnabled_(ReadEnabled(*reference)),
      persistentSettings_(std::move(persistentSettings)) {}

// The switch is read once, in the constructor, so a change in the reference data takes effect with
// the next GameAnalytics. The fields come by value because the nickname is added to them before
// they are moved on.
void GameAnalytics::LogEvent(const Rules& rules, const std::string& evtName, AnalyticsFields dict) {
    if (!isEnabled_) return;
    AddUnique(dict, "nickname", rules.Nickname());
    sharedAnalytics_->LogEvent(evtName, std::move(dict));
}

void GameAnalytics::LogWithPlayerInfo(const Rules& rules, const std::string& evtName,
                                      const AnalyticsFields& own) {
    LogEvent(rules, evtName, Joined(PlayerInfo(rules), own));
}

void GameAnalytics::LogAppCrash(const Rules& rules) {
    LogEvent(rules, "app_crash", {});
}

void GameAnalytics::LogSessionStart(const Rules& rules) {
    // The exchange returns the old value and marks the check as done in one step, so a second
    // session start in the same run gets false here, even though the flag stored by the first may
    // still be there.
    const bool isFirstOfRun = !std::exchange(GetModule<CrashCheck>().isDone, true);
    if (isFirstOfRun && Preferences::HasKey(PREFS_SESSION_STARTED_FLAG)) LogAppCrash(rules);
    // Set ahead of the event below, as the shared analytics writes the registration date into what
    // it logs.
    sharedAnalytics_->SetRegDate(rules.CreationTime());
    LogWithPlayerInfo(
        rules, "session_start",
        {{"rating", ToText(rules.LeaderboardScore())},
         {"settingsCamera", persistentSettings_.cameraFollows() ? "cameraFollows" : "cameraStatic"},
         {"settingsHud", persistentSettings_.simpleHud() ? "simple" : "full"}});
    // Stored after the check above, which would otherwise find this run's own flag and report a
    // crash each time. It is stored even when events are switched off.
    Preferences::SetInt(PREFS_SESSION_STARTED_FLAG, 1);
}

void GameAnalytics::LogSessionStop(const Rules& rules) {
    LogWithPlayerInfo(rules, "session_stop");
    // With the key gone, the next run's first session start reports no crash. If the process dies
    // before this line, the key stays and that start logs "app_crash".
    Preferences::DeleteKey(PREFS_SESSION_STARTED_FLAG);
}

void GameAnalytics::LogMatchmakingStart(const Rules& rules) {
    LogWithPlayerInfo(rules, "match_making_start");
}

void GameAnalytics::LogMatchmakingFail(const Rules& rules, const std::string& description) {
    LogWithPlayerInfo(rules, "match_making_fail", {{"st1", description}});
}

void GameAnalytics::LogReplayFail(const Rules& rules, const std::string& description) {
    LogWithPlayerInfo(rules, "replay_fail", {{"st1", description}});
}

void GameAnalytics::LogReplayShown(const Rules& rules) {
    LogWithPlayerInfo(rules, "replay_shown");
}

void GameAnalytics::LogNotificationServiceOutOfSync(const Rules& rules) {
    LogWithPlayerInfo(rules, "notification_service_out_of_sync");
}

void GameAnalytics::LogGameplayAveragePing(const Rules& rules, float averagePing, float maxPing,
                                           const std::string& roomName) {
    LogWithPlayerInfo(rules, "gameplay_ping",
                      {{"st1", roomName}, {"st2", ToText(averagePing)}, {"st3", ToText(maxPing)}});
}

void GameAnalytics::LogGameplayDisconnect(const Rules& rules, const std::string& matchId,
                                          const std::string& description) {
    LogWithPlayerInfo(rules, "gameplay_disconnect", {{"st1", description}, {"match_id", matchId}});
}

// Carries the same keys as "gameplay_disconnect", so that the two events of one match can be
// paired by "match_id".
void GameAnalytics::LogGameplayReconnect(const Rules& rules, const std::string& matchId,
                                         const std::string& description) {
    LogWithPlayerInfo(rules, "gameplay_reconnect", {{"st1", description}, {"match_id", matchId}});
}

void GameAnalytics::LogIapPurchaseClicked(const Rules& rules, int64_t price, const std::string& iapPackId) {
    LogWithPlayerInfo(rules, "iap_purchase_clicked", IapInfo(price, iapPackId));
}

void GameAnalytics::LogIapFailed(const Rules& rules, int64_t price, const std::string& iapPackId,
                                 const std::string& failCode) {
    AnalyticsFields own = IapInfo(price, iapPackId);
    // The key is left out when there is no code, instead of being sent with an empty value.
    if (!failCode.empty()) own["fail_code"] = failCode;
    LogWithPlayerInfo(rules, "iap_fail", own);
}

void GameAnalytics::LogIapSucess(const Rules& rules, int64_t price, const std::string& iapPackId) {
    LogWithPlayerInfo(rules, "iap_success", IapInfo(price, iapPackId));
}

void GameAnalytics::LogEcoEvent(const Rules& rules, const std::string& reasonId,
                                const std::string& reasonType, const Kel::Amounts& itemsSpent,
                                const Kel::Amounts& itemsReceived) {
    // On the wire, sinks and sources carry the reason's id and type in opposite places.
    for (const auto& [item, count] : itemsSpent) {
        // For a reason with id "chest_1" and type "chest", a sink sends st3 "chest_1" and v
        // "chest", while a source sends st3 "chest" and v "chest_1". Swapping either call to make
        // them alike would change the meaning of the recorded data.
        LogWithPlayerInfo(rules, "eco_sink", ItemInfo(item, count, reasonId, reasonType));
    }
    for (const auto& [item, count] : itemsReceived) {
        LogWithPlayerInfo(rules, "eco_source", ItemInfo(item, count, reasonType, reasonId));
    }
    // Spendings also go to the social network, by a direct call that does not pass LogEvent, so
    // isEnabled_ has no say in it. Received items are not reported there.
    for (const auto& [item, count] : itemsSpent) {
        socialNetwork_->LogCreditSpends(static_cast<float>(count), item.ToString(), reasonType);
    }
}

void GameAnalytics::LogTutorialEvent(const Rules& rules, const std::string& tutorialStepName,
                                     const std::string& tutorialId) {
    LogWithPlayerInfo(rules, "tutorial", {{"tutorial_step", tutorialStepName}, {"tutorial_id", tutorialId}});
}

// Shares the event name "tutorial" with the overload above but fills other keys, so a reader of
// the data has to tell the two forms apart by their fields.
void GameAnalytics::LogTutorialEvent(const Rules& rules, const std::string& st1, const std::string& st2,
                                     const std::string& st3, const std::string& level) {
    LogWithPlayerInfo(rules, "tutorial", {{"st1", st1}, {"st2", st2}, {"st3", st3}, {"level", level}});
}

void GameAnalytics::LogQuestRefreshEvent(const Rules& rules, const std::string& oldQuestId,
                                         const std::string& newQuestId, int questSlotIndex) {
    LogWithPlayerInfo(rules, "quest_refresh",
                      {{"st1", oldQuestId}, {"st2", newQuestId}, {"st3", ToText(questSlotIndex)}});
}

void GameAnalytics::LogChestStartUnlock(const Rules& rules, const EntityRefId& slotRefId,
                                        const EntityRefId& chestRefId) {
    LogWithPlayerInfo(rules, "chest_start_unlock",
                      {{"slot_id", slotRefId.ToString()}, {"chest_id", chestRefId.ToString()}});
}

// Mixes two moments: the match number and boost are those kept by LogMatchStarted, while the
// rating is read now. At the end of a match it is therefore the score as it stands when the end is
// logged. Before the first start the kept values are 0 and false.
AnalyticsFields GameAnalytics::MatchInfo(const Rules& rules, const Kel::MissionRef* mission) const {
    AnalyticsFields info = {
        {"match_num", ToText(lastMatchNum_)},
        {"rating", ToText(rules.LeaderboardScore())},
        {"boost", ToText(lastMatchBoosted_)},
    };
    if (mission) {
        AddUnique(info, "mid", mission->id.ToString());
        // The name is picked by the enum's number, so 0 sends "Campaign" and the order of the
        // table must follow the mission types.
        AddUnique(info, "mt", At(kMissionTypeNames, static_cast<int>(mission->missionType)));
    }
    return info;
}

void GameAnalytics::LogMatchStarted(const Rules& rules, const Kel::MissionRef* missionRef) {
    // Both values must be kept before MatchInfo is called, since it reads them from the members
    // and not from the rules.
    lastMatchNum_ = rules.MatchNum();
    lastMatchBoosted_ = rules.HasExtraDamage();
    AnalyticsFields fields = MatchInfo(rules, missionRef);
    if (missionRef) AddUnique(fields, "st2", ToText(missionRef->index));
    LogEvent(rules, "match_started", std::move(fields));
}

void GameAnalytics::LogMatchEnded(const Rules& rules, GameAnalyticsEndGameStatus status,
                                  const Kel::MissionRef* missionRef, int stars) {
    AnalyticsFields fields = MatchInfo(rules, missionRef);
    AddUnique(fields, "st1", At(kStatusNames, static_cast<int>(status)));
    // Matches the "st2" of the start event, so both ends of a mission carry its index; without a
    // mission the key is absent.
    if (missionRef) AddUnique(fields, "st2", ToText(missionRef->index));
    AddUnique(fields, "st3", ToText(stars));
    AddUnique(fields, "eq_tank", rules.SelectedVehicleId().ToString());
    AddUnique(fields, "eq_gear", rules.SelectedPetId().ToString());
    LogEvent(rules, "match_ended", std::move(fields));
}

void GameAnalytics::LogBoostReceived(const Rules& rules, const std::string& placement) {
    LogEvent(rules, "eco_source", {{"st1", "boost"}, {"st2", "consumables"}, {"st3", placement}});
}

// Sent as a sink of the "consumables" kind, with the mission's id as the place of use. Unlike the
// match events, this one has no branch for a null mission, so callers must pass one.
void GameAnalytics::LogRevive(const Rules& rules, const Kel::MissionRef* missionRef) {
    LogEvent(rules, "eco_sink",
             {{"st1", "revive"}, {"st2", "consumables"}, {"st3", Require(missionRef).id.ToString()}});
}

std::string GameAnalytics::DictItemsToString(const Kel::Amounts& items) {
    std::vector<std::string> pairs;
    // The entries keep the iteration order of the amounts, and Join puts the separator between
    // them, so a single entry gives "sc: 5" with nothing after it.
    for (const auto& [item, count] : items) pairs.push_back(Format("{0}: {1}", item, count));
    return Join("; ", pairs);
}

}  // namespace Tav
