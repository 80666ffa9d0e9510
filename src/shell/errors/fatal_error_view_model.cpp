/*
 * Chooses the text of the fatal-error dialog by whether storage is to blame. A failure given as an
 * exception is searched through its chain of causes, and may yield a path to name; one given as
 * log text is judged by its leading kind alone. Both constructors build the dialog first and then
 * publish it through ShowDialog.
 */
#include "shell/errors/fatal_error_view_model.h"

#include "engine/system/time.h"
#include "runtime/base/file_failure.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"
#include "shell/screens/generic_dialog.h"

namespace Tav::Kel {
namespace {

namespace fs = std::filesystem;

constexpr const char* StorageBody = "LID_STORAGE_ERROR_BODY";

// The type of an exception_ptr shows only when it is thrown, so each link is rethrown and caught.
// A link of another type falls through to its cause; a null failure gives false.
bool IsStorageFailure(const std::exception_ptr& failure) {
    for (std::exception_ptr link = failure; link; link = Inspect(link).cause) {
        try {
            std::rethrow_exception(link);
        } catch (const IOException&) {
            return true;
        } catch (const fs::filesystem_error&) {
            return true;
        } catch (...) {
        }
    }
    return false;
}

/// Of a failure known only as the log has it, "Kind: message": whether its kind is IOException or one of its
/// own.
bool NamesStorageFailure(std::string_view failure) {
    // "IOException: disk full" gives the kind "IOException". Without a colon find returns npos and
    // the whole text is the kind. An IOException named later in the text does not count.
    const std::string_view kind = failure.substr(0, failure.find(':'));
    return kind == "IOException" || kind == "FileNotFoundException" || kind == "EndOfStreamException";
}

/// A file in a folder that is gone is mended by making the folder again.
fs::path PathToMend(fs::path path) {
    std::error_code error;
    // With only /data present, /data/save/slot/a.json climbs to /data/save/slot and then to
    // /data/save, whose parent exists, so /data/save is returned. A bare file name has no parent
    // and stays as it is. The test for a relative part ends the climb at a root, which is its own
    // parent. With the error code, exists returns false instead of throwing.
    while (path.has_relative_path() && path.has_parent_path() && !fs::exists(path.parent_path(), error)) {
        path = path.parent_path();
    }
    return path;
}

}  // namespace

FatalErrorViewModel::FatalErrorViewModel(DoSoftRestart doSoftRestart, Ptr<ILocalization> localization,
                                         std::string_view failure)
    : doSoftRestart_(std::move(doSoftRestart)), localization_(std::move(localization)) {
    const char* body = NamesStorageFailure(failure) ? StorageBody : "LID_FATAL_ERROR_BODY";
    ShowDialog(CreateDialog("LID_FATAL_ERROR_HEADER", body, "LID_OK"));
}

FatalErrorViewModel::FatalErrorViewModel(DoSoftRestart doSoftRestart, Ptr<ILocalization> localization,
                                         const std::exception_ptr& failure)
    : doSoftRestart_(std::move(doSoftRestart)), localization_(std::move(localization)) {
    const bool isStorage = IsStorageFailure(failure);
    const auto dialog =
        CreateDialog("LID_FATAL_ERROR_HEADER", isStorage ? StorageBody : "LID_FATAL_ERROR_BODY", "LID_OK");
    // A path is looked for only in storage failures. If there is one, its text replaces the body
    // set above; otherwise the general storage text stays.
    if (const std::optional<fs::path> path = isStorage ? FailedPath(failure) : std::nullopt) {
        dialog->SetBody(
            Format(GetStringSafe(*localization_, "LID_STORAGE_PATH_ERROR_BODY"), PathToMend(*path).string()));
    }
    ShowDialog(dialog);
}

void FatalErrorViewModel::ShowDialog(Ptr<GenericDialogViewModel> dialog) {
    errorDialog = Observables::Return<Disposable>(std::move(dialog));
    Time::SetTimeScale(1);
}

Ptr<GenericDialogViewModel> FatalErrorViewModel::CreateNetworkErrorDialog() const {
    // Only builds the dialog; errorDialog keeps the one from the constructor.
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
    // This method is const, so doSoftRestart_ cannot be moved away and serves each dialog made
    // later.
    dialog->AddButtonText().SetText(button).SetAction(doSoftRestart_);
    return dialog;
}

void RegisterFatalErrorViewModel(TypeRegistry& types) {
    types.Class<FatalErrorViewModel>("FatalErrorViewModel")
        .Member<&FatalErrorViewModel::errorDialog>("errorDialog")
        .Member<&FatalErrorViewModel::exceptionInfo>("exceptionInfo");
}

}  // namespace Tav::Kel
