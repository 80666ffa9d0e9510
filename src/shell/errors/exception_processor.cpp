/*
 * Failures come in by two ways: exception entries of the engine's log pass through a replaceable
 * hook, and callers hand theirs to ProcessException. Both ways report to the crash service and can
 * open the fatal-error dialog. They share alreadyShowingError_, which is raised before a dialog
 * opens and lowered by SoftRestart, so one dialog stands for all failures until the restart.
 */
#include "shell/errors/exception_processor.h"

#include "engine/system/engine_log.h"
#include "services/analytics/shared_analytics.h"
#include "services/wrappers/crash_service.h"
#include "shell/errors/fatal_error_view_model.h"
#include "shell/screens/root_view_model.h"

namespace Tav::Kel {

RootExceptionProcessor::RootExceptionProcessor(Ptr<IRootViewModel> rootViewModel, DoSoftRestart doSoftRestart,
                                               Ptr<ILocalization> localization,
                                               Ptr<ICrashServiceWrapper> crashServiceWrapper,
                                               Ptr<ISharedAnalytics> analytics)
    : rootViewModel_(std::move(rootViewModel)),
      doSoftRestart_(std::move(doSoftRestart)),
      localization_(std::move(localization)),
      crashServiceWrapper_(std::move(crashServiceWrapper)),
      analytics_(std::move(analytics)) {
    Add(EngineLog::Listen([this](const LogMessage& message) { OnLogMessageRecieved(message); }));
    // An empty hook installs the default handler, so hook_ is callable from here on.
    SetUnhandledExceptionsHook({});
}

void RootExceptionProcessor::SetIgnoreExceptionsPattern(std::string pattern) {
    regexpIgnoreExceptions_ = std::move(pattern);
}

void RootExceptionProcessor::SetUnhandledExceptionsHook(Hook hook) {
    hook_ = hook ? std::move(hook)
                 : std::bind_front(&RootExceptionProcessor::DefaultUnhandledExceptionHandler, this);
}

void RootExceptionProcessor::OnLogMessageRecieved(const LogMessage& message) {
    // The test for an empty pattern is needed because find locates an empty string in any text,
    // which would ignore every exception.
    const bool isIgnored = !regexpIgnoreExceptions_.empty() &&
                           message.stackTrace.find(regexpIgnoreExceptions_) != std::string::npos;
    if (message.type == LogType::Exception && !isIgnored) {
        const Hook hook = hook_;  // It may replace itself.
        // The hook hears only texts; whoever shows the failure also looks into the failure itself.
        loggedFailure_ = message.exception;
        hook(message.message, message.stackTrace);
        loggedFailure_ = nullptr;
    }
}

void RootExceptionProcessor::DefaultUnhandledExceptionHandler(const std::string& condition,
                                                              const std::string& stackTrace) {
    // Tests and raises the flag in one step, so an exception logged while the dialog is being
    // built returns here.
    if (std::exchange(alreadyShowingError_, true)) {
        return;
    }
    const std::string trace = stackTrace.empty() ? "no stack trace" : stackTrace;
    // The log gives the trace as text, so it travels as the message of a new Exception.
    crashServiceWrapper_->RecordCustomException(std::make_exception_ptr(Exception(trace)));
    if (loggedFailure_) {
        ShowFatalError(loggedFailure_);
    } else {
        ShowFatalError(condition);
    }
}

void RootExceptionProcessor::ProcessException(std::exception_ptr error, bool showWindow) {
    if (alreadyShowingError_) {
        return;
    }
    // Reports the failure itself if it has a stack trace, or else its direct cause if that has
    // one. Deeper causes are not searched, and without a trace in either nothing is reported.
    if (!Inspect(error).stackTrace.empty()) {
        Report(error);
    } else if (const std::exception_ptr cause = Inspect(error).cause;
               cause && !Inspect(cause).stackTrace.empty()) {
        Report(cause);
    }

    if (!showWindow) {
        SoftRestart();
        return;
    }
    alreadyShowingError_ = true;
    // The dialog tells the player little of the cause, so the log must.
    EngineLog::Error(Describe(error));
    ShowFatalError(error);
}

void RootExceptionProcessor::Report(const std::exception_ptr& error) {
    crashServiceWrapper_->RecordCustomException(error);
    analytics_->LogEvent("exception", {{"st1", Inspect(error).stackTrace}});
}

void RootExceptionProcessor::SoftRestart() {
    // Lowered before the restart, so that a failure of the new load can open a dialog again.
    alreadyShowingError_ = false;
    doSoftRestart_();
}

void RootExceptionProcessor::ShowFatalError(const std::string& failure) {
    // The button calls this class's SoftRestart and not doSoftRestart_ directly, or the flag would
    // stay up and later failures would be dropped. The lambda holds a plain this, so the processor
    // must outlive the dialog.
    rootViewModel_->SetExceptions(
        Make<FatalErrorViewModel>([this] { SoftRestart(); }, localization_, failure));
}

void RootExceptionProcessor::ShowFatalError(const std::exception_ptr& failure) {
    rootViewModel_->SetExceptions(
        Make<FatalErrorViewModel>([this] { SoftRestart(); }, localization_, failure));
}

}  // namespace Tav::Kel
