/*
 * Runs the launch as three awaited steps: usable storage, then consent and the services, then the
 * meta load. The root view is normally bound at the end of Start, but a storage failure binds it
 * earlier, because the error dialog needs a view to appear in. Both paths share rootView_, which
 * records that the binding is done.
 */
#include "shell/boot/boot_controller.h"

#include "binding/binder/typed_binder.h"
#include "engine/system/application.h"
#include "engine/system/engine_log.h"
#include "engine/system/preferences.h"
#include "services/platform/build_info.h"
#include "services/wrappers/crash_service.h"
#include "services/wrappers/publisher.h"
#include "services/wrappers/social_network.h"
#include "services/wrappers/support.h"
#include "shell/boot/root_controller.h"
#include "shell/errors/fatal_error_view_model.h"
#include "shell/persistent_settings.h"
#include "shell/screens/root_view_model.h"

namespace Tav::Kel {

BootController::BootController(Ptr<GdprWrapper> gdpr, Ptr<PlxnWrapper> plxn,
                               Ptr<IQuillonSupport> quillonSupport, Ptr<ICrashServiceWrapper> crashService,
                               Ptr<ISocialNetwork> socialNetwork, Ptr<ITypedBinder> binder,
                               Ptr<IRootViewModel> rootViewModel, Handle<SceneNode> rootViewNode,
                               Ptr<IRootController> rootController, Ptr<ILocalization> localization,
                               Ptr<PersistentSettings> persistentSettings)
    : gdpr_(std::move(gdpr)),
      plxn_(std::move(plxn)),
      quillonSupport_(std::move(quillonSupport)),
      crashService_(std::move(crashService)),
      socialNetwork_(std::move(socialNetwork)),
      binder_(std::move(binder)),
      rootViewModel_(std::move(rootViewModel)),
      rootViewNode_(std::move(rootViewNode)),
      rootController_(std::move(rootController)),
      localization_(std::move(localization)),
      persistentSettings_(std::move(persistentSettings)) {}

Task<> BootController::Boot() {
    co_await WaitForStorage();
    co_await Start();
    co_await rootController_->LoadMeta();
}

Task<> BootController::WaitForStorage() {
    // Returns null when storage is usable. The preferences file is checked only once the folders
    // pass, and each call checks afresh, so a retry sees what the player has mended.
    const auto failure = [] {
        const std::exception_ptr folders = Application::CheckFolders();
        return folders ? folders : Preferences::CheckFile();
    };
    if (!failure()) {
        co_return;
    }
    BindRootView();
    // Each pass shows the current trouble and waits for a retry. If the folders fail first and the
    // preferences file next, the player sees two dialogs in turn, and the third check ends the
    // loop.
    for (std::exception_ptr trouble; (trouble = failure());) {
        EngineLog::Error(Describe(trouble));
        // A new source for each pass: one already completed would let the next wait through at
        // once.
        const TaskCompletionSource<> retry;
        rootViewModel_->SetExceptions(
            Make<FatalErrorViewModel>([retry] { retry.TrySetResult(); }, localization_, trouble));
        co_await retry.task();
    }
    // Takes the dialog down once the checks pass.
    rootViewModel_->SetExceptions(nullptr);
    // They were read while the preferences could not be, and hold the defaults.
    persistentSettings_->ReadStored();
}

Task<> BootController::Start() {
    // No service below is initialised until the consent check has returned true.
    if (co_await gdpr_->Check()) {
        plxn_->Init();
        quillonSupport_->Init();
        crashService_->Initialize();
        crashService_->SetKeyValue("BuildTag", BuildInfo::buildTag());
        socialNetwork_->Init();
    } else {
        Application::Quit();
    }
    BindRootView();
}

void BootController::BindRootView() {
    // Start calls this even when WaitForStorage has already bound the view; the second call then
    // does nothing.
    if (!rootView_) {
        rootView_ = binder_->CreateFromExisting(rootViewModel_, &*rootViewNode_);
    }
}

}  // namespace Tav::Kel
