/*
 * Stands in for crash reporting, a social network, device queries and hang watching. The device
 * part only returns values, while the others write to the services log, each under a tag of its
 * own. DescribeEvent gives crash and social events the same wording, so their lines can be
 * compared. Completion callbacks go through Later and reach the caller after its own call has
 * returned.
 */
#include "engine/system/system_info.h"
#include "runtime/base/format.h"
#include "sdk/local/local_log.h"
#include "sdk/local/stand_ins.h"
#include "sdk/sdk.h"

namespace Tav {
namespace {

/// "event name value=2 key=text".
std::string DescribeEvent(const std::string& name, std::optional<float> value,
                          const AppEventParameters& parameters) {
    std::string text = "event " + name;
    // The test is for a value being there, not for its size, so a value of 0 is still written as a
    // value.
    if (value) text += " value=" + ToText(*value);
    for (const AppEventParameter& parameter : parameters) {
        text += " " + parameter.name + "=";
        // The visit picks ToText for the type that the parameter holds, so a type added to that
        // variant needs a ToText of its own before this compiles.
        text += std::visit([](const auto& held) { return ToText(held); }, parameter.value);
    }
    return text;
}

class LocalCrashReports final : public ICrashSdk {
public:
    void CheckDependencies(std::function<void(bool isAvailable)> onCompleted) override {
        // Nothing is checked: the answer is that the dependencies are available.
        Sdk().Later([onCompleted = std::move(onCompleted)] { onCompleted(true); });
    }

    void SetCrashUserId(const std::string& id) override { Log("user " + id); }
    void SetCustomKey(const std::string& key, const std::string& value) override { Log(key + "=" + value); }
    void LogBreadcrumb(const std::string& message) override { Log(message); }
    void LogException(const std::exception_ptr& error) override { Log(Describe(error)); }

    void SetAnalyticsUserId(const std::string& id) override { Log("analytics user " + id); }

    void LogEvent(const std::string& name, const AppEventParameters& parameters) override {
        // These events carry no value to sum, so the line goes from the name straight to the
        // parameters.
        Log(DescribeEvent(name, std::nullopt, parameters));
    }

    // The flag is noted and not stored, so LogEvent writes its lines whichever way it was set.
    void SetAnalyticsCollectionEnabled(bool enabled) override { Log(Format("collection {0}", enabled)); }

private:
    static void Log(std::string_view message) { LocalLog::Services("crash reports", message); }
};

class LocalSocialNetwork final : public ISocialSdk {
public:
    void Init(std::function<void()> onCompleted) override {
        Sdk().Later([self = Share(this), onCompleted = std::move(onCompleted)] {
            // The flag changes when the deferred call runs, so IsInitialized is still false right
            // after Init. If Init is called twice, both calls are queued, but the second finds the
            // flag set and its onCompleted does not run.
            if (!std::exchange(self->isInitialized_, true)) onCompleted();
        });
    }

    bool IsInitialized() const override { return isInitialized_; }
    bool IsLoggedIn() const override { return false; }
    std::string Name() const override { return "Local social network"; }
    std::string AppId() const override { return Sdk().settings->publisherKeys.socialAppId; }
    void LogInWithReadPermissions() override { Log("there is no network to log in to"); }
    void LogOut() override {}

    void ActivateApp() override { Log("activated"); }

    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const AppEventParameters& parameters) override {
        Log(DescribeEvent(name, valueToSum, parameters));
    }

    void SetAdvertiserIdCollectionEnabled(bool) override {}
    void SetAutoLogAppEventsEnabled(bool) override {}
    void SetAdvertiserTrackingEnabled(bool) override {}

private:
    static void Log(std::string_view message) { LocalLog::Services("social", message); }

    bool isInitialized_ = false;
};

class LocalDevice final : public IDeviceSdk {
public:
    int64_t getTotalSpace() const override { return SystemInfo::totalStorage(); }
    // Asked of the system on each call, with no figure kept here.
    int64_t getFreeSpace() const override { return SystemInfo::freeStorage(); }
    double getScreenDiagonalInches() const override { return SystemInfo::screenDiagonalInches(); }
    std::string getAndroidId() const override { return {}; }
    bool checkPermission(const std::string&) const override { return false; }
    // The callback is not stored, so this object does not keep it alive.
    void WatchConnection(Ptr<IConnectionCallback>) override {}
    void SetBridgeDebugLogging(bool) override {}
};

/// Watches nothing: it notes the phases, so that the log shows where a run that hung had got to.
class LocalHangProbe final : public ANR {
public:
    // Written as the phase begins. If the log ends with "phase load" and no "phase finished" after
    // it, the run stopped inside load.
    void StartThread(const std::string& name) override { Log("phase " + name); }
    void FinishThread() override { Log("phase finished"); }
    void GetANR() override { Log("hangs are not recorded"); }

private:
    static void Log(std::string_view message) { LocalLog::Services("hang probe", message); }
};

}  // namespace

Ptr<ICrashSdk> StandIns::CrashReports() {
    return Make<LocalCrashReports>();
}

// Each call makes a new object, so one that was initialised says nothing about the next.
Ptr<ISocialSdk> StandIns::SocialNetwork() {
    return Make<LocalSocialNetwork>();
}

Ptr<IDeviceSdk> StandIns::Device() {
    return Make<LocalDevice>();
}

Ptr<ANR> StandIns::HangProbe() {
    return Make<LocalHangProbe>();
}

}  // namespace Tav
