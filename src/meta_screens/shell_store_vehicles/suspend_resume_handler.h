// Reloads the meta game when the application comes back after a long time, so that no stale screen is shown.
#pragma once

#include "runtime/base/date_time.h"
#include "runtime/base/disposable.h"
#include "runtime/base/exceptions.h"

namespace Tav::Kel {

class IRootExceptionProcessor;

/// Handed over, never thrown. It has no trace, and so is not recorded as a crash.
struct SuspendTimeoutException : Exception {
    using Exception::Exception;

    std::string StackTrace() const override { return {}; }
};

class MainMenuSuspendResumeHandler final : public WithCompositeDisposable {
public:
    MainMenuSuspendResumeHandler(int suspendTimeoutSeconds,
                                 Ptr<IRootExceptionProcessor> rootExceptionProcessor);

private:
    void OnPause(bool paused);

    TimeSpan timeout_;
    Ptr<IRootExceptionProcessor> rootExceptionProcessor_;
    std::optional<DateTime> suspendTime_;
};

}  // namespace Tav::Kel
