#include "shell/errors/fatal_error_view_model.h"

#include "engine/system/time.h"
#include "runtime/reflection/type_registry.h"
#include "shell/screens/generic_dialog.h"

namespace Tav::Kel {

FatalErrorViewModel::FatalErrorViewModel(DoSoftRestart doSoftRestart, Ptr<ILocalization> localization,
                                         std::string_view failure)
    : doSoftRestart_(std::move(doSoftRestart)), localization_(std::move(localization)) {
    const char* body = failure.starts_with("IOException") ? "LID_STORAGE_ERROR_BODY" : "LID_FATAL_ERROR_BODY";
    errorDialog = Observables::Return<Disposable>(CreateDialog("LID_FATAL_ERROR_HEADER", body, "LID_OK"));
    Time::SetTimeScale(1);
}

Ptr<GenericDialogViewModel> FatalErrorViewModel::CreateNetworkErrorDialog() const {
    return CreateDialog("LID_NETWORK_ERROR_TITLE", "LID_NETWORK_ERROR_TEXT", "LID_RELOAD");
}

Ptr<GenericDialogViewModel> FatalErrorViewModel::CreateContentUpdateDialog() const {
    return CreateDialog("LID_CONTENT_UPDATE_HEADER", "LID_CONTENT_UPDATE_BODY", "LID_OK");
}

Ptr<GenericDialogViewModel> FatalErrorViewModel::CreateDialog(const LocalizedStringId& header,
                                                              const LocalizedStringId& body,
                                                              const LocalizedStringId& button) const {
    const auto dialog = Make<GenericDialogViewModel>(localization_);
    dialog->SetHeader(header);
    dialog->SetBody(body);
    dialog->AddButtonText().SetText(button).SetAction(doSoftRestart_);
    return dialog;
}

void RegisterFatalErrorViewModel(TypeRegistry& types) {
    types.Class<FatalErrorViewModel>("FatalErrorViewModel")
        .Member<&FatalErrorViewModel::errorDialog>("errorDialog")
        .Member<&FatalErrorViewModel::exceptionInfo>("exceptionInfo");
}

}  // namespace Tav::Kel
