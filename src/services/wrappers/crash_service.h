// Crash reports and app analytics. Calls made before the service is ready reach it later, in their order; if
// it turns out to be unavailable, they are dropped.
#pragma once

#include "foundation/events/event_aggregator.h"
#include "runtime/base/disposable.h"
#include "sdk/reporting_sdk.h"
#include "services/wrappers/analytics_events.h"

namespace Tav {

class ICrashServiceBridge;

class ICrashServiceWrapper : public virtual Object {
public:
    virtual void Initialize() = 0;
    virtual void SetUserIdentifierCrashReports(const std::string& identifier) = 0;
    virtual void SetUserIdentifierAnalytics(const std::string& identifier) = 0;
    virtual void SetKeyValue(const std::string& key, const std::string& value) = 0;
    /// A breadcrumb for the next report.
    virtual void CrashReportsLog(const std::string& message) = 0;
    /// An event of that name.
    virtual void AnalyticsLog(const std::string& message) = 0;
    virtual void RecordCustomException(const std::exception_ptr& ex) = 0;

    /// These two are for trying the reports out: one aborts the process, the other throws.
    virtual void Crash() = 0;
    virtual void ThrowNotFatal() = 0;
};

/// It does not subscribe itself to the bus, but disposing it unsubscribes it.
class CrashServiceWrapper final : public ICrashServiceWrapper,
                                  public DisposableObject,
                                  public IEventSubscriber<TutorialFlowEvent>,
                                  public IEventSubscriber<LevelUpEvent> {
public:
    explicit CrashServiceWrapper(Ptr<EventAggregator> aggregator);

    void Initialize() override;
    void SetUserIdentifierCrashReports(const std::string& identifier) override;
    void SetUserIdentifierAnalytics(const std::string& identifier) override;
    void SetKeyValue(const std::string& key, const std::string& value) override;
    void CrashReportsLog(const std::string& message) override;
    void AnalyticsLog(const std::string& message) override;
    void RecordCustomException(const std::exception_ptr& ex) override;
    void Crash() override;
    void ThrowNotFatal() override;

    void Handle(TutorialFlowEvent message) override;
    void Handle(LevelUpEvent message) override;

private:
    void OnDispose() override;
    void OnDependenciesChecked(bool isAvailable);

    Ptr<ICrashServiceBridge> destination_;
    Ptr<EventAggregator> eventAggregator_;
};

class CrashServiceWrapperMock final : public ICrashServiceWrapper {
public:
    void Initialize() override {}
    void SetUserIdentifierCrashReports(const std::string&) override {}
    void SetUserIdentifierAnalytics(const std::string&) override {}
    void SetKeyValue(const std::string&, const std::string&) override {}
    void CrashReportsLog(const std::string&) override {}
    void AnalyticsLog(const std::string&) override {}
    void RecordCustomException(const std::exception_ptr&) override {}
    void Crash() override { throw NotImplementedException(); }
    void ThrowNotFatal() override { throw NotImplementedException(); }
};

}  // namespace Tav
