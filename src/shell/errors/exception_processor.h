// The one sink of unexpected failures. Each is reported, and ends in a soft restart or the fatal-error
// dialog; while that dialog is up, further ones are dropped.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "shell/meta_delegates.h"

namespace Tav {
class ICrashServiceWrapper;
class ILocalization;
class ISharedAnalytics;
struct LogMessage;
}  // namespace Tav

namespace Tav::Kel {

class IRootViewModel;

class IRootEngineUnhandledExceptionHook : public virtual Object {
public:
    using Hook = std::function<void(const std::string& condition, const std::string& stackTrace)>;

    /// Who handles the exceptions that reach the engine's log. An empty hook restores the default.
    virtual void SetUnhandledExceptionsHook(Hook hook) = 0;
    /// While a hook runs, the failure of the log entry that it hears of; null otherwise, and for an entry
    /// that holds only texts. A hook that shows the failure looks into it for the file or folder at fault.
    virtual std::exception_ptr HandledFailure() const = 0;
};

class IRootExceptionProcessor : public IRootEngineUnhandledExceptionHook, public virtual IDisposable {
public:
    /// Without a window the meta game restarts at once.
    virtual void ProcessException(std::exception_ptr error, bool showWindow) = 0;
    /// Unhandled exceptions whose stack trace contains this very text are ignored.
    virtual void SetIgnoreExceptionsPattern(std::string pattern) = 0;
};

class RootExceptionProcessor final : public WithCompositeDisposable, public IRootExceptionProcessor {
public:
    RootExceptionProcessor(Ptr<IRootViewModel> rootViewModel, DoSoftRestart doSoftRestart,
                           Ptr<ILocalization> localization, Ptr<ICrashServiceWrapper> crashServiceWrapper,
                           Ptr<ISharedAnalytics> analytics);

    void ProcessException(std::exception_ptr error, bool showWindow) override;
    void SetIgnoreExceptionsPattern(std::string pattern) override;
    void SetUnhandledExceptionsHook(Hook hook) override;
    std::exception_ptr HandledFailure() const override { return loggedFailure_; }

private:
    void OnLogMessageRecieved(const LogMessage& message);
    void DefaultUnhandledExceptionHandler(const std::string& condition, const std::string& stackTrace);
    void Report(const std::exception_ptr& error);
    void SoftRestart();
    void ShowFatalError(const std::string& failure);
    void ShowFatalError(const std::exception_ptr& failure);

    Ptr<IRootViewModel> rootViewModel_;
    DoSoftRestart doSoftRestart_;
    Ptr<ILocalization> localization_;
    Ptr<ICrashServiceWrapper> crashServiceWrapper_;
    Ptr<ISharedAnalytics> analytics_;
    std::string regexpIgnoreExceptions_;
    Hook hook_;
    bool alreadyShowingError_ = false;
    std::exception_ptr loggedFailure_;  ///< That of the log message being handled.
};

}  // namespace Tav::Kel
