/*
 * Plays the consent, publisher, support and notification services on the device itself: it logs
 * what it is told and answers from the preferences, a JSON file or the player's button presses. A
 * reply to a receiver looks that receiver up at the moment of delivery, so one that was set or
 * cleared after the call is respected, and with none the reply is dropped. The waiting closures
 * hold a share of their object, so that it is still there when they run.
 */
#include "engine/system/application.h"
#include "engine/system/preferences.h"
#include "foundation/json/json_codec.h"
#include "runtime/base/data_file.h"
#include "runtime/base/format.h"
#include "runtime/base/kept_aside.h"
#include "sdk/local/local_dialog.h"
#include "sdk/local/local_log.h"
#include "sdk/local/stand_ins.h"
#include "sdk/sdk.h"

namespace Tav {
namespace {

class LocalConsent final : public IConsentSdk {
public:
    void SetUpChildProtection(const std::string&, const std::string&, const ChildProtectionPages&) override {}

    // Reports that nothing failed, without showing a page. The callback goes through Later, so it
    // does not run inside the caller's own call.
    void ShowChildProtectionIfNeeded(std::function<void(bool hasFailed)> onCompleted) override {
        Sdk().Later([onCompleted = std::move(onCompleted)] { onCompleted(false); });
    }

    void SetAgreementOnlyForEu(bool) override {}

    void ShowAgreement(const std::string&, const std::string&) override {
        if (IsAccepted()) {
            Answer();
            return;
        }
        LocalDialog& dialog = LocalDialog::Open("ConsentDialog");
        const bool uploads = !Sdk().settings->analyticsEndpoint.empty();
        // Just one of the two notices is visible: LocalNotice when the analytics endpoint is
        // empty, UploadNotice when it is filled in.
        dialog.Part("LocalNotice").SetActive(!uploads);
        dialog.Part("UploadNotice").SetActive(uploads);
        dialog.CloseWith("AcceptConsent", [self = Share(this)] {
            Preferences::SetInt(kAcceptedKey, 1);
            self->Answer();
        });
        // Declining stores nothing, so the next ShowAgreement opens the dialog again.
        dialog.CloseWith("DeclineConsent", [self = Share(this)] { self->Answer(); });
    }

private:
    static constexpr const char* kAcceptedKey = "consent_accepted";

    static bool IsAccepted() { return Preferences::GetInt(kAcceptedKey) != 0; }

    void Answer() {
        // The stored choice is read when the reply runs, which lets both buttons and the already
        // accepted case share this path. A stored 1 gives onUserHasAcceptedGDPR(true), and 0 gives
        // onGDPRError.
        Sdk().Later([self = Share(this)] {
            IConsentReceiver* game = self->receiver.Get();
            if (!game) return;
            if (IsAccepted()) {
                game->onUserHasAcceptedGDPR(true);
            } else {
                game->onGDPRError();
            }
        });
    }
};

class LocalPublisher final : public IPublisherSdk {
public:
    void Start(const PublisherStartSettings&) override { Log("started"); }
    bool ShouldAskForTracking() const override { return false; }
    void AskForTracking() override { Log("nothing is tracked, so there is nothing to ask"); }

    void SetUserId(const std::string& userId) override { Log("user " + userId); }
    void TrackRegistration() override { Log("registration"); }

    void TrackLogin() override {
        Log("login");
        LoadServerData();
    }

    void SendMetric(const std::string& code, int value, int level, int objectId) override {
        Log(Format("{0} value={1} level={2} object={3}", code, value, level, objectId));
    }

    void LoadServerData() override {
        Sdk().Later([self = Share(this)] {
            // The file is read when the reply runs, not when it is asked for, so a bonus consumed
            // in between is already absent from the text.
            if (IServerDataReceiver* game = self->receiver.Get()) game->loadServerDataDidFinished(ReadData());
        });
    }

    // Rewrites the server data without the entries whose id matches. If entries a and b hold the
    // ids "7" and "8", consuming "7" leaves only b; several entries with the same id all go.
    // Without a "Bonuses" map it returns before writing, so a missing file is not created.
    void ConsumeBonus(const std::string& bonusId) override {
        Log("consumed bonus " + bonusId);
        JSONCodec codec({.beautify = true});
        auto data = codec.Decode<JSON::UntypedMap>(ReadData());
        Value* bonuses = FindValue(data, Value::From(std::string("Bonuses")));
        if (!bonuses || !bonuses->Is<JSON::UntypedMap>()) return;

        JSON::UntypedMap rest;
        for (const auto& [key, bonus] : bonuses->Get<JSON::UntypedMap>()) {
            if (!HasId(bonus, bonusId)) rest[key] = bonus;
        }
        *bonuses = Value::From(std::move(rest));
        // `bonuses` points into `data`, so the assignment above has already changed what is
        // encoded here, and the other keys of the document are written back with it.
        DataFile::Replace(DataFile(), AsBytes(codec.Encode(data)));
    }

private:
    static void Log(std::string_view message) { LocalLog::Services("publisher", message); }

    static std::filesystem::path DataFile() { return Application::persistentDataPath() / "server_data.json"; }

    static std::string ReadData() {
        // With no file the text is an empty JSON object, which gives the receiver and ConsumeBonus
        // something they can still parse.
        return IsTaken(DataFile()) ? DataFile::ReadAllText(DataFile(), DataFile::ServiceDataBound) : "{}";
    }

    // An entry that is not a map, or has no id, matches nothing, and ConsumeBonus therefore keeps
    // it.
    static bool HasId(const Value& bonus, const std::string& id) {
        if (!bonus.Is<JSON::UntypedMap>()) return false;
        const Value* found = FindValue(bonus.Get<JSON::UntypedMap>(), Value::From(std::string("id")));
        return found && *found == Value::From(id);
    }
};

class LocalSupport final : public ISupportSdk {
public:
    void ShowDialog() override {
        LocalDialog& dialog = LocalDialog::Open("SupportDialog");
        dialog.SetText("LogPath", LocalLog::servicesPath().string());
        dialog.CloseWith("CloseSupport", [self = Share(this)] {
            if (ISupportReceiver* game = self->receiver.Get()) game->onQuillonSupportDialogClosed();
        });
    }

    void CheckNewTickets() override {}
    void AddExtraParam(const std::string& json) override { LocalLog::Services("support", json); }
};

class LocalNotifications final : public PLXNNotificationCenter {
public:
    void addNotification(const PLXNNotification& notification) override {
        // Removing the old entry first keeps identifiers unique, and the new one goes to the end:
        // with 3 and 5 pending, adding 3 again leaves 5, 3.
        std::erase_if(pending_, [&](const PLXNNotification& other) {
            return other.identifier == notification.identifier;
        });
        pending_.push_back(notification);
        Log(Format("{0} in {1} s: {2} / {3}", notification.identifier, notification.trigger.seconds,
                   notification.Title, notification.Body));
    }

    void removeAllPendingNotifications() override {
        if (!pending_.empty()) Log("all removed");
        pending_.clear();
    }

    void registerForNotificationsAndRequestAuthorisation() override {
        Log("none are shown, so no permission is asked for");
    }

    // This refers to the live list, so a later add or remove changes what the caller sees and can
    // invalidate its iterators.
    const std::vector<PLXNNotification>& pendingNotifications() const override { return pending_; }

private:
    static void Log(std::string_view message) { LocalLog::Services("notifications", message); }

    // An entry stays after its trigger time has passed; it leaves by being replaced or when all
    // are removed.
    std::vector<PLXNNotification> pending_;
};

}  // namespace

Ptr<IConsentSdk> StandIns::Consent() {
    return Make<LocalConsent>();
}

Ptr<IPublisherSdk> StandIns::Publisher() {
    return Make<LocalPublisher>();
}

Ptr<ISupportSdk> StandIns::Support() {
    return Make<LocalSupport>();
}

Ptr<PLXNNotificationCenter> StandIns::Notifications() {
    return Make<LocalNotifications>();
}

}  // namespace Tav
