// The dialog of last resort. Its one button invokes the given restart; of the failure it tells only
// whether it lies with the data folder, which the player can mend, and then which file or folder it is
// where the failure says so.
#pragma once

#include "runtime/reactive/reactive_property.h"
#include "shell/meta_delegates.h"

namespace Tav {
class ILocalization;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class FatalErrorViewModel final : public WithCompositeDisposable {
public:
    /// Also sets the time scale to 1. `failure` is as the log has it, with the exception's kind first.
    FatalErrorViewModel(DoSoftRestart doSoftRestart, Ptr<ILocalization> localization,
                        std::string_view failure = {});
    /// The same, of a failure whose causes are searched for a file or folder at fault.
    FatalErrorViewModel(DoSoftRestart doSoftRestart, Ptr<ILocalization> localization,
                        const std::exception_ptr& failure);

    Observable<Disposable> errorDialog;
    ReactiveProperty<Disposable> exceptionInfo;  ///< Room for a second dialog.

    Ptr<GenericDialogViewModel> CreateNetworkErrorDialog() const;
    Ptr<GenericDialogViewModel> CreateContentUpdateDialog() const;

private:
    Ptr<GenericDialogViewModel> CreateDialog(const LocalizedStringId& header, const LocalizedStringId& body,
                                             const LocalizedStringId& button) const;
    void ShowDialog(Ptr<GenericDialogViewModel> dialog);

    DoSoftRestart doSoftRestart_;
    Ptr<ILocalization> localization_;
};

void RegisterFatalErrorViewModel(TypeRegistry& types);

}  // namespace Tav::Kel
