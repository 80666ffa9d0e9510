// What the game asks of its publisher: consent, accounts and metrics, the store, the support desk and
// reminders. Every answer arrives on the main thread, in a later frame than the call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sdk/receiver_slot.h"
#include "sdk/sdk_settings.h"

namespace Tav {

class IConsentReceiver {
public:
    virtual void onUserHasAcceptedGDPR(bool withAdvertising) = 0;
    virtual void onGDPRError() = 0;

protected:
    ~IConsentReceiver() = default;
};

struct ChildProtectionPages {
    std::string email;
    std::string birthday;
    std::string check;
    std::string restriction;
};

class IConsentSdk : public virtual Object {
public:
    ReceiverSlot<IConsentReceiver> receiver;

    virtual void SetUpChildProtection(const std::string& appId, const std::string& appSecret,
                                      const ChildProtectionPages& pages) = 0;
    virtual void ShowChildProtectionIfNeeded(std::function<void(bool hasFailed)> onCompleted) = 0;
    virtual void SetAgreementOnlyForEu(bool onlyForEu) = 0;
    /// Answers the receiver once; without asking, if the player has accepted before.
    virtual void ShowAgreement(const std::string& page, const std::string& appId) = 0;

    // The "do not sell my data" option. A service that sells nothing need not offer it.
    virtual bool ShouldShowCcpaOption() const { return false; }
    /// 1 stands for "do not sell".
    virtual int ccpaChoice() const { return 0; }
    virtual void SetCcpaChoice(bool /*doNotSell*/) {}
};

class IServerDataReceiver {
public:
    virtual void loadServerDataDidFinished(const std::string& jsonString) = 0;

protected:
    ~IServerDataReceiver() = default;
};

struct PublisherStartSettings {
    std::string appId;
    std::string appSecret;
    bool debug = false;
    bool testDevice = false;
    PublisherKeys keys;

    bool resetsBadge = false;
    bool pushNotifications = false;
    bool notificationCenter = false;
    bool defersNotificationCenter = false;

    bool localPushNotifications = false;
    std::string pushIcon;
    std::string largePushIcon;
    std::string billingType;

    bool attributionDebug = false;
    double trackingAuthorisationWaitSeconds = 0;
    std::string supportProjectId;
    bool trackerDebug = false;
    bool forwardsMetrics = false;
};

class IPublisherSdk : public virtual Object {
public:
    ReceiverSlot<IServerDataReceiver> receiver;

    virtual void Start(const PublisherStartSettings& settings) = 0;
    virtual bool ShouldAskForTracking() const = 0;
    virtual void AskForTracking() = 0;

    virtual void SetUserId(const std::string& userId) = 0;
    virtual void TrackRegistration() = 0;
    virtual void TrackLogin() = 0;
    virtual void SendMetric(const std::string& code, int value, int level, int objectId) = 0;

    virtual void LoadServerData() = 0;
    /// Until then the bonus stays in the server data.
    virtual void ConsumeBonus(const std::string& bonusId) = 0;
};

struct StoreProduct {
    std::string sku;
    std::string priceText;
    int64_t priceMicros = 0;  ///< Millionths of a unit of the currency.
    std::string currency;
};

struct StorePurchase {
    std::string productId;
    StoreProduct product;
    std::string description;  ///< How it ended, for logs and error dialogs.
};

class IStoreReceiver {
public:
    virtual void OnProductsReceived(const std::vector<StoreProduct>& validProducts) = 0;
    virtual void OnProductsError(const std::string& error) = 0;
    virtual void OnPurchaseSucceeded(const StorePurchase& purchase) = 0;
    virtual void OnPurchaseFailed(const StorePurchase& purchase) = 0;
    virtual void OnPurchasePending(const StorePurchase& purchase) = 0;
    virtual void OnPurchaseCancelled(const StorePurchase& purchase) = 0;
    virtual void OnRestoreCompleted() = 0;

protected:
    ~IStoreReceiver() = default;
};

/// Sells consumables. A purchase that succeeded is kept, across runs, until it is acknowledged.
class IStoreSdk : public virtual Object {
public:
    ReceiverSlot<IStoreReceiver> receiver;

    virtual bool isAvailable() const = 0;
    virtual void RequestProducts(const std::vector<std::string>& productIds) = 0;
    virtual void Purchase(const std::string& productId) = 0;
    /// Reports each purchase that is still kept as a success again.
    virtual void RestorePurchases() = 0;
    /// Forgets one kept purchase of the product. Repeating the last call, in any later run too, does nothing.
    virtual void Acknowledge(const std::string& productId, const std::string& grantId) = 0;
};

class ISupportReceiver {
public:
    virtual void onQuillonSupportDialogClosed() = 0;
    virtual void onQuillonSupportError(const std::string& error) = 0;
    virtual void onQuillonSupportNewTickets() = 0;
    virtual void onQuillonSupportTicketsError(const std::string& error) = 0;

protected:
    ~ISupportReceiver() = default;
};

class ISupportSdk : public virtual Object {
public:
    ReceiverSlot<ISupportReceiver> receiver;

    virtual void ShowDialog() = 0;
    virtual void CheckNewTickets() = 0;
    virtual void AddExtraParam(const std::string& json) = 0;
};

struct PLXNNotificationTrigger {
    int64_t seconds = 0;
    bool repeats = false;

    static PLXNNotificationTrigger TriggerWithTimeInterval(int64_t seconds, bool repeats) {
        return {seconds, repeats};
    }
};

struct PLXNNotification {
    int32_t identifier = 0;
    PLXNNotificationTrigger trigger;
    std::string Title;
    std::string Body;
};

class IPLXNNotificationCenterDelegate {
public:
    virtual void OnNotificationReceive(const PLXNNotification& notification) = 0;
    virtual void OnNotificationClick(const PLXNNotification& notification) = 0;

protected:
    ~IPLXNNotificationCenterDelegate() = default;
};

class PLXNNotificationCenter : public virtual Object {
public:
    ReceiverSlot<IPLXNNotificationCenterDelegate> Delegate;

    /// The one of `Sdk()`.
    static Ptr<PLXNNotificationCenter> getInstance();

    /// Replaces a pending one with the same identifier.
    virtual void addNotification(const PLXNNotification& notification) = 0;
    virtual void removeAllPendingNotifications() = 0;
    virtual void registerForNotificationsAndRequestAuthorisation() = 0;
    virtual const std::vector<PLXNNotification>& pendingNotifications() const = 0;
};

}  // namespace Tav
