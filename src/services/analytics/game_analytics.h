// The one logger of game events. Their names, keys and value forms are the vocabulary of the wire.
#pragma once

#include <functional>
#include <string>

#include "content/fwd.h"
#include "services/analytics/shared_analytics.h"
#include "services/wrappers/rules_analytics.h"

namespace Tav {

class ICrashServiceWrapper;
class IReference;
class ISocialNetwork;

enum class GameAnalyticsEndGameStatus { Win, Lost, Draw, Leave };

/// Reads the player's settings that a session reports.
struct AnalyticsSettings {
    std::function<bool()> cameraFollows;
    std::function<bool()> simpleHud;
};

class GameAnalytics final : public IRulesAnalytics {
public:
    using Rules = IAnalyticsPlayer;

    static constexpr const char* PREFS_SESSION_STARTED_FLAG = "analytics_flag_session_started";

    /// Throws unless the record "plxn_analytics_enabled" is there, and says true, false or nothing.
    GameAnalytics(const Ptr<IReference>& reference, Ptr<ISharedAnalytics> sharedAnalytics,
                  Ptr<ISocialNetwork> socialNetwork, Ptr<ICrashServiceWrapper> crashService,
                  AnalyticsSettings persistentSettings);

    void LogAppCrash(const Rules& rules);
    /// The first one of a run reports a crash if the run before never stopped its session.
    void LogSessionStart(const Rules& rules) override;
    void LogSessionStop(const Rules& rules) override;

    void LogMatchmakingStart(const Rules& rules);
    void LogMatchmakingFail(const Rules& rules, const std::string& description);
    void LogReplayFail(const Rules& rules, const std::string& description);
    void LogReplayShown(const Rules& rules);
    void LogNotificationServiceOutOfSync(const Rules& rules);
    void LogGameplayAveragePing(const Rules& rules, float averagePing, float maxPing,
                                const std::string& roomName);
    void LogGameplayDisconnect(const Rules& rules, const std::string& matchId,
                               const std::string& description);
    void LogGameplayReconnect(const Rules& rules, const std::string& matchId, const std::string& description);

    /// Prices are cents.
    void LogIapPurchaseClicked(const Rules& rules, int64_t price, const std::string& iapPackId);
    void LogIapFailed(const Rules& rules, int64_t price, const std::string& iapPackId,
                      const std::string& failCode);
    void LogIapSucess(const Rules& rules, int64_t price, const std::string& iapPackId);
    void LogEcoEvent(const Rules& rules, const std::string& reasonId, const std::string& reasonType,
                     const Kel::Amounts& itemsSpent, const Kel::Amounts& itemsReceived) override;

    void LogTutorialEvent(const Rules& rules, const std::string& tutorialStepName,
                          const std::string& tutorialId);
    void LogTutorialEvent(const Rules& rules, const std::string& st1, const std::string& st2,
                          const std::string& st3, const std::string& level);
    void LogQuestRefreshEvent(const Rules& rules, const std::string& oldQuestId,
                              const std::string& newQuestId, int questSlotIndex);
    void LogChestStartUnlock(const Rules& rules, const EntityRefId& slotRefId, const EntityRefId& chestRefId);

    /// A match without a mission, a rating match, reports no mission id, type or index.
    void LogMatchStarted(const Rules& rules, const Kel::MissionRef* missionRef);
    /// Reports the match number, and whether the extra-damage booster was on, as the start saw them: the
    /// booster that a match spends is spent with its result, before the end is logged.
    void LogMatchEnded(const Rules& rules, GameAnalyticsEndGameStatus status,
                       const Kel::MissionRef* missionRef, int stars);
    void LogBoostReceived(const Rules& rules, const std::string& placement);
    void LogRevive(const Rules& rules, const Kel::MissionRef* missionRef);

    /// "sc: 5; hc: 1".
    static std::string DictItemsToString(const Kel::Amounts& items);

private:
    void LogWithPlayerInfo(const Rules& rules, const std::string& evtName, const AnalyticsFields& own = {});
    void LogEvent(const Rules& rules, const std::string& evtName, AnalyticsFields dict);
    AnalyticsFields MatchInfo(const Rules& rules, const Kel::MissionRef* mission) const;

    Ptr<ISharedAnalytics> sharedAnalytics_;
    Ptr<ISocialNetwork> socialNetwork_;
    Ptr<ICrashServiceWrapper> crashService_;
    bool isEnabled_;
    int lastMatchNum_ = 0;
    bool lastMatchBoosted_ = false;
    AnalyticsSettings persistentSettings_;
};

}  // namespace Tav
