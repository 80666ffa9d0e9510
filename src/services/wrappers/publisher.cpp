/*
 * Connects the game to the publisher SDK in three parts. `GdprWrapper` runs the child protection
 * check and then the agreement, and turns their callbacks into one task. `PlxnWrapper` starts the
 * SDK in `Init`, reports the player in `Login`, and passes server data from the SDK to its
 * observers. Its `Init` also creates `PLXNAnalytics`, which listens to the event bus from then on
 * and sends metrics for levels, tutorial steps and playing time.
 */
#include "services/wrappers/publisher.h"

#include "engine/system/preferences.h"
#include "foundation/json/json_codec.h"
#include "sdk/sdk.h"
#include "services/wrappers/event_subscriptions.h"

namespace Tav {
namespace {

using MetricCodes = std::map<int64_t, std::string>;

IPublisherSdk& Publisher() {
    return Require(Sdk().publisher);
}

void SendMetric(const std::string& code) {
    Publisher().SendMetric(code, 1, 0, 0);
}

PublisherStartSettings StartSettings(const std::string& appId, const std::string& secret) {
    return {
        .appId = appId,
        .appSecret = secret,
        .keys = Sdk().settings->publisherKeys,
        .resetsBadge = true,
        .pushNotifications = true,
        .notificationCenter = true,
        .defersNotificationCenter = true,
        .localPushNotifications = true,
        .pushIcon = "notif_icon",
        .largePushIcon = "notif_icon",
        .billingType = "google",
        .trackingAuthorisationWaitSeconds = 40.0,
        .supportProjectId = appId,
        .forwardsMetrics = true,
    };
}

/// Null for a text that is no JSON.
Value ParseOrNull(const std::string& json) {
    try {
        return JSONCodec().Decode<Value>(json);
    } catch (const JSONException&) {
        return {};
    }
}

}  // namespace

// The receiver is set last, when the completion source that its callbacks answer already exists.
GdprWrapper::GdprWrapper(std::string appId, std::string appSecret)
    : appId_(std::move(appId)),
      appSecret_(std::move(appSecret)),
      registration_(Sdk().consent->receiver.Set(*this)) {}

Task<bool> GdprWrapper::Check() {
    Sdk().consent->SetUpChildProtection(appId_, appSecret_,
                                        {.email = "custom_plxncoppa_email.html",
                                         .birthday = "custom_plxncoppa_birthday.html",
                                         .check = "custom_plxncoppa_check.html",
                                         .restriction = "custom_plxncoppa_restrict.html"});
    // The callback holds a copy of the completion source, not the wrapper, and relies on both
    // copies completing the same task. A failed check completes it with false; otherwise it stays
    // open until the agreement's own callbacks answer.
    Sdk().consent->ShowChildProtectionIfNeeded(
        [check = checkCompletionSource_, appId = appId_](bool hasFailed) {
            if (hasFailed) {
                check.SetResult(false);
                return;
            }
            Sdk().consent->SetAgreementOnlyForEu(false);
            Sdk().consent->ShowAgreement("custom_plxngdpr.html", appId);
        });
    return checkCompletionSource_.task();
}

PLXNAnalytics::PLXNAnalytics(Ptr<EventAggregator> aggregator) {
    Add(SubscribeToEvents<LevelUpEvent, TutorialFlowEvent, TimeInGameChangedEvent>(std::move(aggregator),
                                                                                   this));
}

void PLXNAnalytics::Handle(LevelUpEvent message) {
    // Only these exact levels count: 20 sends metric_276689, 21 sends nothing.
    static const MetricCodes codes = {{5, "metric_276685"},
                                      {10, "metric_276686"},
                                      {20, "metric_276689"},
                                      {30, "metric_276693"},
                                      {50, "metric_276696"}};
    if (const std::string* code = FindValue(codes, message.level)) SendMetric(*code);
}

void PLXNAnalytics::Handle(TutorialFlowEvent message) {
    SendMetric(message == TutorialFlowEvent::Start ? "metric_1150" : "metric_1151");
}

void PLXNAnalytics::Handle(TimeInGameChangedEvent message) {
    static const MetricCodes codes = {
        {30, "metric_2288"}, {60, "metric_2289"}, {90, "metric_2290"}, {120, "metric_2291"}};
    // `codes` must have an entry for each milestone that can be reported. On a new installation,
    // 65 minutes sends metric_2288 and metric_2289 and leaves the other two for later.
    ReportNewTimeMilestones(message.minutes, "plxn_tig_",
                            [](int milestone) { SendMetric(ValueAt(codes, milestone)); });
}

PlxnWrapper::PlxnWrapper(std::string appId, std::string secret, Ptr<EventAggregator> aggregator)
    : appId_(std::move(appId)), secret_(std::move(secret)), eventAggregator_(std::move(aggregator)) {
    AddTo(serverData_, *this);
    Observables::Timer(TimeSpan::FromMinutes(5)).Subscribe(*this, [] { Publisher().LoadServerData(); });
}

void PlxnWrapper::Init() {
    if (!Sdk().publisher) return;
    // Set before the start, so that nothing the SDK reports while starting is missed.
    Add(Publisher().receiver.Set(*this));
    Publisher().Start(StartSettings(appId_, secret_));
    if (Publisher().ShouldAskForTracking()) Publisher().AskForTracking();
    Add(Make<PLXNAnalytics>(eventAggregator_));
}

void PlxnWrapper::Login(const std::string& playerId) {
    if (!Sdk().publisher) return;
    // Comes first because the preference key used below is built from it.
    userId_ = playerId;
    Publisher().SetUserId(playerId);
    if (isFirstStart()) {
        // Marked before the registration is tracked, so a call that throws is not repeated at the
        // next login.
        Preferences::SetInt(idPrefsFirstStart(), 1);
        Publisher().TrackRegistration();
    }
    Publisher().TrackLogin();
}

bool PlxnWrapper::isFirstStart() const {
    return Preferences::GetInt(idPrefsFirstStart()) == 0;
}

std::string PlxnWrapper::idPrefsFirstStart() const {
    // An empty id is refused too: it would give the bare key `_plxn_isFirstStart`, where id 42
    // gives `42_plxn_isFirstStart`.
    if (!userId_ || userId_->empty()) throw Exception("Wrong call order, should first setUserId");
    return *userId_ + "_plxn_isFirstStart";
}

void PlxnWrapper::ConsumeBonus(const std::string& bonusId) {
    Publisher().ConsumeBonus(bonusId);
}

void PlxnWrapper::loadServerDataDidFinished(const std::string& jsonString) {
    const Value data = ParseOrNull(jsonString);
    // The null made from a text that is no JSON fails this test, just as an array or a number
    // does.
    if (data.Is<ServerData>()) serverData_.OnNext(data.Get<ServerData>());
}

}  // namespace Tav
