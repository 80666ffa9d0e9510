/*
 * Holds calls to the crash SDK back until its dependency check has answered. The setters and log
 * methods pack their arguments into a command and send it to the current bridge, `destination_`,
 * so their callers need not know how far the start has got. The bridge begins as a buffer, and the
 * answer replaces it with one that runs commands at once or one that discards them. Without
 * `Initialize` no answer comes, and the buffer only grows.
 */
#include "services/wrappers/crash_service.h"

#include <cstdlib>

#include "sdk/sdk.h"

namespace Tav {

/// Where the wrapper's calls go. A command is one call on the service, with its arguments.
class ICrashServiceBridge {
public:
    using Command = std::function<void(ICrashSdk&)>;

    virtual ~ICrashServiceBridge() = default;
    virtual void Send(Command command) = 0;
    virtual void Flush() {}
};

namespace {

class CrashServiceBuffer final : public ICrashServiceBridge {
public:
    void Send(Command command) override { commands_.push_back(std::move(command)); }

    /// After a failure it still has all its commands.
    void Flush() override {
        // Clearing comes after the loop, so if the third of five commands throws, all five stay
        // and a further flush begins at the first.
        for (const Command& command : commands_) command(*Sdk().crash);
        commands_.clear();
    }

private:
    std::vector<Command> commands_;
};

class CrashServiceImpl final : public ICrashServiceBridge {
public:
    void Send(Command command) override { command(*Sdk().crash); }
};

class CrashServiceMock final : public ICrashServiceBridge {
public:
    void Send(Command) override {}
};

}  // namespace

CrashServiceWrapper::CrashServiceWrapper(Ptr<EventAggregator> aggregator)
    : destination_(Make<CrashServiceBuffer>()), eventAggregator_(std::move(aggregator)) {}

void CrashServiceWrapper::Initialize() {
    Sdk().crash->CheckDependencies(
        [self = Share(this)](bool isAvailable) { self->OnDependenciesChecked(isAvailable); });
}

void CrashServiceWrapper::OnDependenciesChecked(bool isAvailable) {
    if (!isAvailable) {
        destination_ = Make<CrashServiceMock>();
        return;
    }
    // The buffer has to be emptied while it is still the destination: replacing it first would
    // drop its commands unsent.
    destination_->Flush();
    destination_ = Make<CrashServiceImpl>();
    Sdk().crash->SetAnalyticsCollectionEnabled(true);
}

void CrashServiceWrapper::SetUserIdentifierCrashReports(const std::string& identifier) {
    // The text is captured by value, since the command may run long after the caller's string is
    // gone.
    destination_->Send([identifier](ICrashSdk& service) { service.SetCrashUserId(identifier); });
}

void CrashServiceWrapper::SetUserIdentifierAnalytics(const std::string& identifier) {
    destination_->Send([identifier](ICrashSdk& service) { service.SetAnalyticsUserId(identifier); });
}

void CrashServiceWrapper::SetKeyValue(const std::string& key, const std::string& value) {
    destination_->Send([key, value](ICrashSdk& service) { service.SetCustomKey(key, value); });
}

void CrashServiceWrapper::CrashReportsLog(const std::string& message) {
    destination_->Send([message](ICrashSdk& service) { service.LogBreadcrumb(message); });
}

void CrashServiceWrapper::AnalyticsLog(const std::string& message) {
    destination_->Send([message](ICrashSdk& service) { service.LogEvent(message, {}); });
}

void CrashServiceWrapper::RecordCustomException(const std::exception_ptr& ex) {
    destination_->Send([ex](ICrashSdk& service) { service.LogException(ex); });
}

void CrashServiceWrapper::Crash() {
    // Ends the process without unwinding, so commands still in the buffer are lost with it.
    std::abort();
}

void CrashServiceWrapper::ThrowNotFatal() {
    throw Exception("CrashReports test non-fatal exception");
}

void CrashServiceWrapper::Handle(TutorialFlowEvent message) {
    AnalyticsLog(message == TutorialFlowEvent::Start ? "tutorial_begin" : "tutorial_complete");
}

// Level 10 sends `level_up` with the level and then `join_group`; level 11 sends `level_up` alone.
void CrashServiceWrapper::Handle(LevelUpEvent message) {
    static const std::map<int64_t, std::string> milestones = {
        {5, "unlock_achievement"}, {10, "join_group"}, {20, "post_score"}};
    destination_->Send(
        [message](ICrashSdk& service) { service.LogEvent("level_up", {{"level", message.level}}); });
    if (const std::string* name = FindValue(milestones, message.level)) AnalyticsLog(*name);
}

void CrashServiceWrapper::OnDispose() {
    eventAggregator_->Unsubscribe<TutorialFlowEvent>(this);
    eventAggregator_->Unsubscribe<LevelUpEvent>(this);
}

}  // namespace Tav
