/*
 * Turns a MaintenanceException into a dialog and hands it to the root view model. The maintenance
 * flag alone picks between the two forms: one offers a retry through the soft restart, the other
 * points to an update.
 */
#include "shell/errors/maintenance.h"

#include "engine/system/application.h"
#include "shell/screens/generic_dialog.h"
#include "shell/screens/root_view_model.h"

namespace Tav::Kel {

RootMaintenanaceProcessor::RootMaintenanaceProcessor(Ptr<IRootViewModel> rootViewModel,
                                                     DoSoftRestart doSoftRestart,
                                                     Ptr<ILocalization> localization)
    : rootViewModel_(std::move(rootViewModel)),
      doSoftRestart_(std::move(doSoftRestart)),
      localization_(std::move(localization)) {}

void RootMaintenanaceProcessor::ProcessMaintainanceException(const MaintenanceException& me) {
    const auto dialog = Make<GenericDialogViewModel>(localization_);
    if (me.maintenance) {
        dialog->SetHeader(LocalizedStringId("LID_MAINTENANCE_HEADER"));
        dialog->SetBody(LocalizedStringId("LID_MAINTENANCE_BODY"));
        dialog->AddButtonText()
            .SetText(LocalizedStringId("LID_MAINTENANCE_BUTTON_RETRY"))
            .SetAction(doSoftRestart_);
    } else {
        dialog->SetHeader(LocalizedStringId("LID_FORCED_UPDATE_HEADER"));
        dialog->SetBody(LocalizedStringId("LID_FORCED_UPDATE_BODY"));
        // Without an address the dialog has no button at all, and the player cannot dismiss it by
        // one.
        if (!me.updateURL.empty()) {
            // The address is copied into the action, because the exception is gone once its catch
            // block ends, long before the player taps.
            dialog->AddButtonText()
                .SetText(LocalizedStringId("LID_FORCED_UPDATE_BUTTON_UPDATE"))
                .SetAction([url = me.updateURL] { Application::OpenUrl(url); });
        }
    }
    rootViewModel_->SetExceptions(dialog);
}

}  // namespace Tav::Kel
