/*
 * Times how long the application stays paused and, when that exceeds the timeout, hands a
 * SuspendTimeoutException to the root exception processor on return.
 */
#include "meta_screens/shell_store_vehicles/suspend_resume_handler.h"

#include "engine/system/application.h"
#include "engine/system/device_clock.h"
#include "shell/errors/exception_processor.h"

namespace Tav::Kel {

MainMenuSuspendResumeHandler::MainMenuSuspendResumeHandler(
    int suspendTimeoutSeconds, Ptr<IRootExceptionProcessor> rootExceptionProcessor)
    : timeout_(TimeSpan::FromSeconds(suspendTimeoutSeconds)),
      rootExceptionProcessor_(std::move(rootExceptionProcessor)) {
    Application::pauseChanges().Subscribe(*this, [this](bool paused) { OnPause(paused); });
}

void MainMenuSuspendResumeHandler::OnPause(bool paused) {
    const DateTime now = DeviceClock::UtcNow();
    // std::exchange empties suspendTime_, so a resume without a pause before it does nothing. With
    // a timeout of 300 seconds, exactly 300 passes and 301 reports.
    if (paused) {
        suspendTime_ = now;
    } else if (const auto since = std::exchange(suspendTime_, std::nullopt);
               since && now - *since > timeout_) {
        rootExceptionProcessor_->ProcessException(std::make_exception_ptr(SuspendTimeoutException()), false);
    }
}

}  // namespace Tav::Kel
