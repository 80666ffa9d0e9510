/*
 * Runs one meta load at a time. LoadMeta loops over Reload, which puts up a loading screen,
 * disposes the old scope and awaits the new one; an exception ends the loop and goes to one of the
 * two processors. Calls that arrive meanwhile raise isRequested_ and await the running task.
 */
#include "shell/boot/root_controller.h"

#include "engine/system/time.h"
#include "shell/boot/meta_factory.h"
#include "shell/errors/exception_processor.h"
#include "shell/errors/maintenance.h"
#include "shell/screens/root_view_model.h"

namespace Tav::Kel {

RootController::RootController(Ptr<IRenewableRootViewModel> rootViewModel,
                               Ptr<MetaFactoryAsync> metaFactoryAsync,
                               Ptr<IRootExceptionProcessor> rootExceptionProcessor,
                               Ptr<IRootMaintenanceProcessor> maintenanceProcessor)
    : rootViewModel_(std::move(rootViewModel)),
      metaFactoryAsync_(std::move(metaFactoryAsync)),
      rootExceptionProcessor_(std::move(rootExceptionProcessor)),
      maintenanceProcessor_(std::move(maintenanceProcessor)) {}

Task<> RootController::LoadMeta() {
    // A flag and not a count: three calls during one load cause a single further Reload, and all
    // three resume after it.
    isRequested_ = true;
    if (!running_.IsCompleted()) {
        co_return co_await Task<>(running_);
    }

    const TaskCompletionSource<> finished;
    // Set before the first co_await, so that a call made during the load finds it running.
    running_ = finished.task();
    // Declared outside the try, so the waiting callers resume only after a failure has been
    // handled.
    const Disposable finishing = MakeDisposable([finished] { finished.SetResult(); });
    // A failure drops a waiting request, which would take the dialog away before anybody had read it.
    try {
        while (std::exchange(isRequested_, false)) {
            co_await Reload();
        }
    } catch (const MaintenanceException& stop) {
        maintenanceProcessor_->ProcessMaintainanceException(stop);
    } catch (...) {
        rootExceptionProcessor_->ProcessException(std::current_exception(), true);
    }
}

Task<> RootController::Reload() {
    rootViewModel_->Cleanup();
    rootViewModel_->EnableUIPostEffect();
    const auto loading = Make<LoadingViewModel>();
    rootViewModel_->SetBackground(loading);
    co_await Tasks::NextFrame();
    if (loading->IsDisposed()) {
        // A flow whose dialog was taken away has shown its next screen meanwhile.
        rootViewModel_->SetBackground(Make<LoadingViewModel>());
    }
    DisposeMeta();
    meta_ = co_await metaFactoryAsync_->LoadMeta(Observer<std::string>());
}

void RootController::DisposeMeta() {
    // meta_ is cleared first, so code that runs inside Dispose sees null, and a nested call does
    // nothing.
    if (const Disposable previous = std::exchange(meta_, nullptr)) {
        previous->Dispose();
    }
}

void SoftRestart(IRootController& controller) {
    Time::SetTimeScale(1);
    controller.LoadMeta().Forget();
}

}  // namespace Tav::Kel
