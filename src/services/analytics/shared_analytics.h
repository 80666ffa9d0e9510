// The channel that turns an event into one HTTP POST of a flat JSON object. It never blocks a frame.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/system/web_request.h"
#include "runtime/base/date_time.h"
#include "runtime/base/disposable.h"
#include "runtime/base/ordered_map.h"

namespace Tav {

class IJSON;
class PlxnWrapper;

/// In the order of the wire, where a missing value is null.
using AnalyticsFields = OrderedMap<std::string, std::optional<std::string>>;

class ISharedAnalytics : public virtual Object {
public:
    virtual void SetRegDate(DateTime time) = 0;
    virtual void SetPlayerId(const std::string& playerId) = 0;
    /// Adds the keys that every event carries. Throws ArgumentException if `dict` has one of them.
    virtual void LogEvent(const std::string& evtName, AnalyticsFields dict) = 0;
};

class IAnalyticsSender : public virtual IDisposable {
public:
    virtual void SetTargetUrl(const std::string& targetUrl) = 0;
    /// Only the queue looks at it.
    virtual void SetEnabled(bool isEnabled) = 0;
    virtual void SetUseQueue(bool useQueue) = 0;
    virtual void SendEventInfo(const AnalyticsFields& jsonDataDict) = 0;
};

class SharedAnalytics final : public ISharedAnalytics {
public:
    /// Points the sender at the configured endpoint, if there is one.
    SharedAnalytics(Ptr<IAnalyticsSender> analyticsSender, const std::string& plxnAppId,
                    Ptr<PlxnWrapper> plxn);

    void SetRegDate(DateTime time) override { regDate_ = time; }
    void SetPlayerId(const std::string& playerId) override { playerId_ = playerId; }
    void LogEvent(const std::string& evtName, AnalyticsFields dict) override;

private:
    Ptr<IAnalyticsSender> analyticsSender_;
    Ptr<PlxnWrapper> plxn_;
    std::string sessionId_;
    std::string osVersion_;
    std::string deviceVersion_;
    std::string build_;
    std::string playerId_;
    DateTime regDate_;
};

class SharedAnalyticsDummy final : public ISharedAnalytics {
public:
    void SetRegDate(DateTime) override {}
    void SetPlayerId(const std::string&) override {}
    void LogEvent(const std::string&, AnalyticsFields) override {}
    void AddMetric(const std::string& /*name*/) {}
};

/// Writes every event to "analytics.log" in the data folder, and posts it only while it has an address.
/// The queue keeps the order: its head is posted again after each network error, and the rest waits.
class AnalyticsJsonSender final : public IAnalyticsSender, public WithCompositeDisposable {
public:
    explicit AnalyticsJsonSender(Ptr<IJSON> json);

    void SetTargetUrl(const std::string& targetUrl) override { targetUrl_ = targetUrl; }
    void SetEnabled(bool isEnabled) override { isEnabled_ = isEnabled; }
    void SetUseQueue(bool useQueue) override { useQueue_ = useQueue; }
    void SendEventInfo(const AnalyticsFields& jsonDataDict) override;

private:
    struct QueueEntry {
        std::optional<Task<WebResponse>> www;  ///< None until it is sent.
        int64_t id = 0;
        std::string jsonData;
    };

    Task<WebResponse> SendPost(const std::string& body) const;
    void StepQueue();

    bool isEnabled_ = false;
    std::string targetUrl_;
    bool useQueue_ = false;
    int64_t counter_ = 0;
    Ptr<IJSON> jsonCodec_;
    std::deque<QueueEntry> queue_;
};

/// Seconds since 1970, with their fraction. The date is taken as it stands, whatever its kind.
double ToUnixTime(DateTime date);

}  // namespace Tav
