/*
 * Schedules reminders when the application pauses and clears them when it resumes, so their delays
 * are worked out afresh at each pause. The registrator takes the remaining times from the meta
 * model and the texts from the localization, then passes a message to LocalNotificationsPLXN. That
 * class packs group and index into one identifier and adds the notification to the centre.
 */
#include "shell/local_notifications.h"

#include "content/meta/config.h"
#include "engine/system/application.h"
#include "rules/meta_models/bonus_models.h"
#include "rules/meta_models/inventory_models.h"
#include "rules/meta_models/meta_model.h"
#include "rules/meta_models/tutorial_model.h"
#include "services/localization/localization.h"

namespace Tav::Kel {

LocalNotificationsPLXN::LocalNotificationsPLXN()
    : plxn_(PLXNNotificationCenter::getInstance()), registration_(plxn_->Delegate.Set(*this)) {}

void LocalNotificationsPLXN::Register(const LocalNotificationMessage& local) {
    // The cast drops the fraction: 90.8 seconds become 90.
    const auto seconds = static_cast<int64_t>(local.timeLeft.TotalSeconds());
    plxn_->addNotification({.identifier = PackValues(local.group, local.idx),
                            .trigger = PLXNNotificationTrigger::TriggerWithTimeInterval(seconds, false),
                            .Title = local.title,
                            .Body = local.message});
}

int32_t LocalNotificationsPLXN::PackValues(int32_t group, int32_t idx) {
    // Group 5 with index 4 gives 5 * 65536 + 4 = 327684. The index must lie within 0 to 65535:
    // 65536 in group 0 would read back as index 0 of group 1.
    return idx | (group << 16);
}

void LocalNotificationsPLXN::UnpackValues(int32_t id, int32_t& group, int32_t& idx) {
    idx = id & 0xFFFF;
    // Shifting as unsigned fills with zeros, so a group whose top bit is set does not come back
    // negative.
    group = static_cast<int32_t>(static_cast<uint32_t>(id) >> 16);
}

LocalNotificationRegistrator::LocalNotificationRegistrator(Ptr<LocalNotificationsPLXN> localNotifications,
                                                           Ptr<ILocalization> localization,
                                                           Ptr<IMetaModel> metaModel)
    : localNotifications_(std::move(localNotifications)),
      localization_(std::move(localization)),
      metaModel_(std::move(metaModel)) {
    // Reminders of an earlier run may still be pending at this point.
    localNotifications_->CleanAllNotifications();
    Application::pauseChanges().Subscribe(*this, [this](bool paused) {
        if (paused) {
            RegisterReminders();
        } else {
            localNotifications_->CleanAllNotifications();
        }
    });
}

void LocalNotificationRegistrator::RegisterReminders() {
    const auto remind = [this](NotificationId group, int32_t idx, const LocalizedStringId& message,
                               TimeSpan delay) {
        // A zero delay means that there is nothing left to wait for. With a maximum of 8 hours, 3
        // hours away give a reminder in 5 hours, while 8 hours give zero and no reminder.
        if (delay != TimeSpan()) {
            Register(group, idx, LocalizedStringId(), message, delay);
        }
    };
    remind(NotificationId::Reminder1Day, 0, "ABSENT_1", TimeSpan::FromDays(1));
    remind(NotificationId::Reminder3Days, 1, "ABSENT_3", TimeSpan::FromDays(3));
    remind(NotificationId::Reminder5Days, 2, "ABSENT_5", TimeSpan::FromDays(5));
    remind(NotificationId::ReminderIdleReward, 3, "IDLE_REWARDS_FULL",
           metaModel_->afkRewards().maxAfkTime() - metaModel_->afkRewards().clampedAfkTime());
    remind(NotificationId::ReminderEnergy, 4, "ENERGY_FULL",
           metaModel_->currencies().GetTimeUntilFullRecovery(metaModel_->initialRef()->currencyEnergy));
}

void LocalNotificationRegistrator::Register(NotificationId group, int32_t idx, const LocalizedStringId& title,
                                            const LocalizedStringId& message, TimeSpan timeLeft) {
    // An empty title id is not looked up, since the lookup throws for an id that the table lacks.
    const std::string titleText = title.IsEmpty() ? std::string() : localization_->GetString(title);
    Register(group, idx, titleText, localization_->GetString(message), timeLeft);
}

void LocalNotificationRegistrator::Register(NotificationId group, int32_t idx, const std::string& title,
                                            const std::string& message, TimeSpan timeLeft) {
    localNotifications_->Register({timeLeft, static_cast<int32_t>(group), idx, title, message});
}

Task<> AskForNotificationsSoon(const IMetaModel& metaModel, Ptr<LocalNotificationsPLXN> notifications) {
    // Before the end of the tutorial the task completes without asking, and does not wait for it.
    // The model is read only ahead of the delay, so the reference need not outlive it; the
    // notifications are held by the coroutine.
    if (metaModel.tutorial().HasFinishedTutorial()) {
        co_await Tasks::DelayScaled(TimeSpan::FromSeconds(1));
        notifications->ConfirmAllowPushNotifications();
    }
}

}  // namespace Tav::Kel
