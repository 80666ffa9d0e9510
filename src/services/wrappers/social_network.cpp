/*
 * Turns game activity into app events of the social SDK, by two routes. Calls from the game go
 * through `LogAppEvent`, which drops them until the SDK is initialised; the event bus handlers
 * call the SDK directly. `Init` starts the SDK, whose callback sets the collection switches and
 * activates the app, and pause changes are logged from then on. The first purchase and the playing
 * time milestones are remembered in preferences, so that they are reported once.
 */
#include "services/wrappers/social_network.h"

#include "engine/system/application.h"
#include "engine/system/preferences.h"
#include "sdk/device_sdk.h"
#include "sdk/sdk.h"
#include "services/wrappers/event_subscriptions.h"

namespace Tav {
namespace {

// Installations keep this key in their preferences, so with another text their next purchase would
// count as the first again.
constexpr const char* kFirstPurchaseKey = "first purchase";

}  // namespace

SocialWrapper::SocialWrapper(Ptr<EventAggregator> aggregator) : sdk_(Sdk().social) {
    // The handlers are live from construction on, without waiting for `Init`.
    Add(SubscribeToEvents<TutorialFlowEvent, IAPEvent, LevelUpEvent, AdvertisementWatchedEvent,
                          TimeInGameChangedEvent>(std::move(aggregator), this));
    Application::pauseChanges().Subscribe(*this, [this](bool pause) { OnPause(pause); });
}

void SocialWrapper::Init() {
    if (IsInitialized()) return;
    sdk_->Init([self = Share(this)] { self->OnInitComplite(); });
    Sdk().device->SetBridgeDebugLogging(false);
}

void SocialWrapper::OnInitComplite() {
    sdk_->SetAdvertiserIdCollectionEnabled(true);
    // With automatic events off, the activate and deactivate events come from `OnPause`.
    sdk_->SetAutoLogAppEventsEnabled(false);
    sdk_->SetAdvertiserTrackingEnabled(true);
    sdk_->ActivateApp();
    LogAppEvent("fb_sdk_initialize");
    Sdk().device->SetBridgeDebugLogging(false);
}

void SocialWrapper::Login() {
    if (IsInitialized() && !IsLoggedIn()) sdk_->LogInWithReadPermissions();
}

void SocialWrapper::Logout() {
    if (IsInitialized() && IsLoggedIn()) sdk_->LogOut();
}

void SocialWrapper::LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                                const AppEventParameters& parameters) {
    if (IsInitialized()) sdk_->LogAppEvent(eventName, valueToSum, parameters);
}

void SocialWrapper::LogCreditSpends(float amount, const std::string& currencyID,
                                    const std::string& serviceID) {
    LogAppEvent("fb_mobile_spent_credits", amount,
                {{"fb_currency", currencyID}, {"fb_content_type", serviceID}});
}

void SocialWrapper::OnPause(bool pause) {
    // A return from pause activates the app first and then logs the event; going into pause only
    // logs. Before initialisation neither reaches the SDK.
    if (IsInitialized() && !pause) sdk_->ActivateApp();
    LogAppEvent(pause ? "fb_mobile_deactivate_app" : "fb_mobile_activate_app");
}

void SocialWrapper::Handle(TutorialFlowEvent message) {
    const bool isStart = message == TutorialFlowEvent::Start;
    sdk_->LogAppEvent(isStart ? "first_gameplay" : "fb_mobile_tutorial_completion", std::nullopt, {});
}

void SocialWrapper::Handle(IAPEvent message) {
    const auto price = static_cast<float>(message.price.ToDouble());
    const AppEventParameters purchase = {
        {"fb_content_id", message.productId}, {"fb_currency", message.currencyCode}, {"fb_num_items", 1}};
    switch (message.action) {
        case IAPEvent::Action::Initiated:
            sdk_->LogAppEvent("fb_mobile_initiated_checkout", price, purchase);
            break;
        case IAPEvent::Action::Purchased:
            sdk_->LogAppEvent("fb_mobile_purchase", price, purchase);
            // Only the key's presence is tested, not the product id stored under it. The first
            // purchase therefore sends two events with the same price and parameters, and later
            // ones send just `fb_mobile_purchase`.
            if (!Preferences::HasKey(kFirstPurchaseKey)) {
                Preferences::SetString(kFirstPurchaseKey, message.productId);
                sdk_->LogAppEvent("fb_mobile_add_to_cart", price, purchase);
            }
            break;
        case IAPEvent::Action::Failed:
            // No price goes with a failure, so it adds nothing to the summed value.
            sdk_->LogAppEvent("fb_mobile_purchase_failed", std::nullopt,
                              {{"fb_content_id", message.productId}});
            break;
    }
}

void SocialWrapper::Handle(LevelUpEvent message) {
    static const std::map<int64_t, std::string> milestones = {{5, "fb_mobile_add_to_wishlist"},
                                                              {10, "lvl_10"},
                                                              {20, "lvl_20"},
                                                              {30, "lvl_30"},
                                                              {40, "lvl_40"},
                                                              {50, "lvl_50"}};
    sdk_->LogAppEvent("fb_mobile_level_achieved", static_cast<float>(message.level),
                      {{"fb_level", message.level}});
    // Level 10 sends `lvl_10` after the general event above; level 11 sends the general event
    // alone.
    if (const std::string* name = FindValue(milestones, message.level))
        sdk_->LogAppEvent(*name, std::nullopt, {});
}

void SocialWrapper::Handle(AdvertisementWatchedEvent message) {
    sdk_->LogAppEvent("fb_mobile_content_view", std::nullopt, {{"fb_description", message.placement}});
}

void SocialWrapper::Handle(TimeInGameChangedEvent message) {
    // The prefix keeps these keys apart from those of other listeners that report the same
    // milestones. On a new installation, 95 minutes sends `tig_30`, `tig_60` and `tig_90`, and 120
    // stays open.
    ReportNewTimeMilestones(message.minutes, "fb_tig_", [this](int milestone) {
        sdk_->LogAppEvent("tig_" + std::to_string(milestone), std::nullopt, {});
    });
}

}  // namespace Tav
