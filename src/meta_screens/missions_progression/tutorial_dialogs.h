// What the menu tutorial puts on the screen stack. Arrows stay visible under these.
#pragma once

#include "binding/views/view.h"
#include "services/localization/localized_string_id.h"
#include "shell/screens/dialog_contracts.h"

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

class IMetaTutorialDialog : public IRootDialogViewModel {};
class IMetaTutorialMessage : public virtual IDisposable {};

/// Keeps the pointer from the screen behind it.
class MetaTutorialLockScreenViewModel final : public WithCompositeDisposable, public IMetaTutorialDialog {
public:
    explicit MetaTutorialLockScreenViewModel(Observable<bool> fadeEnabled)
        : fadeEnabled(std::move(fadeEnabled)) {
        AddTo(close, *this);
    }

    Observable<bool> fadeEnabled;
};

class MetaTutorialMessageViewModel final : public WithCompositeDisposable, public IMetaTutorialMessage {
public:
    explicit MetaTutorialMessageViewModel(LocalizedStringId message) : message(std::move(message)) {}

    LocalizedStringId message;

    Ptr<Object> content() const { return std::const_pointer_cast<Object>(shared_from_this()); }
};

/// Owns its content.
class MetaTutorialDialogViewModel final : public WithCompositeDisposable, public IMetaTutorialDialog {
public:
    MetaTutorialDialogViewModel(std::string context, Ptr<IMetaTutorialMessage> content)
        : context(std::move(context)), content(AddTo(std::move(content), *this)) {}

    std::string context;
    Ptr<IMetaTutorialMessage> content;
};

/// Shows the content in the template `templatePrefix`, "_", the dialog's context.
class MetaTutorialDialogView final : public View<MetaTutorialDialogViewModel> {
public:
    Handle<Transform> contentParent;
    std::string templatePrefix = "MetaTutorialDialog";

    void Bind(const Ptr<MetaTutorialDialogViewModel>& dialog, ITypedBinder& binder,
              CompositeDisposable& container) override;
};

void RegisterTutorialDialogs(TypeRegistry& types);

}  // namespace Tav::Kel
