/*
 * Completes events with the fields they all share, encodes them as JSON, appends them to a local
 * log and posts them if there is a target address. SharedAnalytics turns the sender's queue off,
 * so its events are posted at once and their outcome is not followed. With the queue on, each
 * update calls StepQueue, which keeps one request under way and holds an entry until it is
 * delivered.
 */
#include "services/analytics/shared_analytics.h"

#include "engine/system/application.h"
#include "engine/system/device_clock.h"
#include "engine/system/system_info.h"
#include "engine/system/time.h"
#include "foundation/bridges/platform_bridges.h"
#include "foundation/json/json.h"
#include "runtime/base/format.h"
#include "runtime/base/guid.h"
#include "sdk/local/local_log.h"
#include "sdk/sdk.h"
#include "services/platform/build_info.h"
#include "services/wrappers/publisher.h"

namespace Tav {

// Keeps the fraction: half past midnight and a half second on 1 January 1970 gives 1800.5.
double ToUnixTime(DateTime date) {
    return (date - DateTime::UnixEpoch()).TotalSeconds();
}

SharedAnalytics::SharedAnalytics(Ptr<IAnalyticsSender> analyticsSender, const std::string& plxnAppId,
                                 Ptr<PlxnWrapper> plxn)
    : analyticsSender_(std::move(analyticsSender)),
      plxn_(std::move(plxn)),
      sessionId_(Guid::NewGuid().ToString()),
      osVersion_(ApplicationUtilities::OSVersion),
      deviceVersion_(SystemInfo::deviceModel()),
      build_(BuildInfo::bundleVersion()) {
    const std::string& endpoint = Sdk().settings->analyticsEndpoint;
    analyticsSender_->SetEnabled(true);
    analyticsSender_->SetUseQueue(false);
    // The app id must not be appended to an empty endpoint: the result would no longer be empty,
    // and SendEventInfo takes an empty address as the sign not to post.
    analyticsSender_->SetTargetUrl(endpoint.empty() ? "" : endpoint + plxnAppId);
}

void SharedAnalytics::LogEvent(const std::string& evtName, AnalyticsFields dict) {
    const AnalyticsFields common = {
        {"evt_name", evtName},
        {"os_version", osVersion_},
        {"device_version", deviceVersion_},
        {"ts", ToText(ToUnixTime(DeviceClock::UtcNow()))},
        {"player_id", playerId_},
        {"player_id_plxn", plxn_->userId()},
        {"build", build_},
        {"sid", sessionId_},
        {"sess_dur", ToText(Time::time())},
        {"reg_date", ToText(ToUnixTime(regDate_))},
        {"app_version", Application::version()},
    };
    for (const auto& [key, value] : common) AddUnique(dict, key, value);
    analyticsSender_->SendEventInfo(dict);
}

AnalyticsJsonSender::AnalyticsJsonSender(Ptr<IJSON> json) : jsonCodec_(std::move(json)) {
    Observables::EveryUpdate().Subscribe(*this, [this] { StepQueue(); });
}

void AnalyticsJsonSender::SendEventInfo(const AnalyticsFields& jsonDataDict) {
    // Inside strings the codec escapes these two, so only its layout goes.
    std::string body = jsonCodec_->Encode(jsonDataDict);
    std::erase_if(body, [](char character) { return character == '\n' || character == '\t'; });

    // Written before the address is checked, so the log also records events that are not posted.
    LocalLog::Append("analytics.log", body);
    if (targetUrl_.empty()) return;
    if (useQueue_) {
        queue_.push_back({std::nullopt, counter_++, std::move(body)});
    } else {
        SendPost(body).Ignore();
    }
}

Task<WebResponse> AnalyticsJsonSender::SendPost(const std::string& body) const {
    WebRequest request;
    request.url = targetUrl_;
    request.method = "POST";
    request.headers = {{"Content-Type", "application/json"}};
    // The body is copied, which leaves the queue entry its own text for another attempt.
    request.body = body;
    return SendWebRequest(std::move(request));
}

void AnalyticsJsonSender::StepQueue() {
    if (!isEnabled_ || !useQueue_ || queue_.empty() || targetUrl_.empty()) return;
    QueueEntry& head = queue_.front();
    // While the head's request is running nothing else is sent, which keeps the entries in order.
    if (head.www && !head.www->IsCompleted()) return;

    // The status is tested first, so that Result is read from a completed task. A response other
    // than a connection error counts as delivered, even if the server refused the event.
    const bool isDelivered = head.www && head.www->status() == TaskStatus::Completed &&
                             head.www->Result().result != WebResult::ConnectionError;
    if (isDelivered) {
        queue_.pop_front();
    } else {
        // Serves both the first attempt, when www is empty, and a repeat after a failure. After a
        // delivery the next entry waits for the following update.
        head.www = SendPost(head.jsonData);
    }
}

}  // namespace Tav
