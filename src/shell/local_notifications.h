// Reminders for a player who is away: scheduled when the game goes to the background, dropped when it
// returns.
#pragma once

#include "runtime/reactive/reactive_property.h"
#include "sdk/publisher_sdk.h"
#include "services/localization/localized_string_id.h"
#include "shell/meta_delegates.h"

namespace Tav {
class ILocalization;
}

namespace Tav::Kel {

class IMetaModel;

/// The group of a reminder.
enum class NotificationId {
    None,
    Reminder1Day,
    Reminder3Days,
    Reminder5Days,
    ReminderIdleReward,
    ReminderEnergy
};

struct LocalNotificationMessage {
    TimeSpan timeLeft;
    int32_t group = 0;
    int32_t idx = 0;
    std::string title;
    std::string message;
};

class ILocalNotificationDeepLink : public virtual Object {
public:
    virtual void OnDeepLinkHandled() = 0;
    /// The notification that the player tapped, or null.
    virtual ReadOnlyReactiveProperty<Ptr<LocalNotificationMessage>> deepLink() const = 0;
};

/// The newest one is the notification centre's delegate.
class LocalNotificationsPLXN final : public ILocalNotificationDeepLink,
                                     public IPLXNNotificationCenterDelegate {
public:
    LocalNotificationsPLXN();

    void Register(const LocalNotificationMessage& local);
    void CleanAllNotifications() { plxn_->removeAllPendingNotifications(); }
    void ConfirmAllowPushNotifications() { plxn_->registerForNotificationsAndRequestAuthorisation(); }

    void OnDeepLinkHandled() override { messages_.SetValue(nullptr); }
    ReadOnlyReactiveProperty<Ptr<LocalNotificationMessage>> deepLink() const override { return messages_; }
    void OnNotificationReceive(const PLXNNotification&) override {}
    void OnNotificationClick(const PLXNNotification&) override {}

    /// An identifier has the index in its low 16 bits, and the group above them.
    static int32_t PackValues(int32_t group, int32_t idx);
    static void UnpackValues(int32_t id, int32_t& group, int32_t& idx);

private:
    ReactiveProperty<Ptr<LocalNotificationMessage>> messages_;
    Ptr<PLXNNotificationCenter> plxn_;
    Disposable registration_;
};

class LocalNotificationRegistrator final : public WithCompositeDisposable, public ILocalNotificationDeepLink {
public:
    /// Removes the reminders that are still pending.
    LocalNotificationRegistrator(Ptr<LocalNotificationsPLXN> localNotifications,
                                 Ptr<ILocalization> localization, Ptr<IMetaModel> metaModel);

    void RegisterReminders();
    /// The title may be an empty id. Throws for an id that the string table lacks.
    void Register(NotificationId group, int32_t idx, const LocalizedStringId& title,
                  const LocalizedStringId& message, TimeSpan timeLeft);
    void Register(NotificationId group, int32_t idx, const std::string& title, const std::string& message,
                  TimeSpan timeLeft);

    void OnDeepLinkHandled() override { localNotifications_->OnDeepLinkHandled(); }
    ReadOnlyReactiveProperty<Ptr<LocalNotificationMessage>> deepLink() const override {
        return localNotifications_->deepLink();
    }

private:
    Ptr<LocalNotificationsPLXN> localNotifications_;
    Ptr<ILocalization> localization_;
    Ptr<IMetaModel> metaModel_;
};

/// Once the tutorial is over, asks a second later for the permission to show notifications.
Task<> AskForNotificationsSoon(const IMetaModel& metaModel, Ptr<LocalNotificationsPLXN> notifications);

struct EnsurePushNotificationsAllowed : Delegate<void()> {
    using Delegate::Delegate;
};

}  // namespace Tav::Kel
