// Every message box of the game. The setters replace streams instead of pushing values, so a dialog is
// configured before it is shown. Until `EnableDefaultCloseButton` it ignores the back key: its buttons then
// close it by cancelling the token that it was shown with.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "binding/lists/selection_collection.h"
#include "runtime/math/color.h"
#include "services/localization/localized_string_id.h"
#include "shell/meta_delegates.h"
#include "shell/screens/dialog_contracts.h"

namespace Tav {
class ILocalization;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class IRootViewModel;

class IGenericButton : public virtual Object {};
class IGenericBody : public virtual Object {};

/// A `std::string` is shown as it stands, a `LocalizedStringId` is looked up; a bare literal is ambiguous.
class IGenericDialogButtonText : public virtual Object {
public:
    virtual IGenericDialogButtonText& SetText(const std::string& text) = 0;
    virtual IGenericDialogButtonText& SetText(const LocalizedStringId& id) = 0;
    /// A tap does not close the dialog: the action decides.
    virtual IGenericDialogButtonText& SetAction(std::function<void()> action) = 0;
    virtual IGenericDialogButtonText& SetColor(const Color& color) = 0;
};

class GenericDialogButtonText : public IGenericButton, public IGenericDialogButtonText {
public:
    explicit GenericDialogButtonText(Ptr<ILocalization> localization);

    Observable<std::string> text;
    Observable<Color> color;
    std::function<void()> onClick;

    IGenericDialogButtonText& SetText(const std::string& caption) override;
    IGenericDialogButtonText& SetText(const LocalizedStringId& id) override;
    IGenericDialogButtonText& SetAction(std::function<void()> action) override;
    IGenericDialogButtonText& SetColor(const Color& tint) override;
    void OnClick();

private:
    Ptr<ILocalization> localization_;
};

/// Differs only in its template.
class GenericDialogButtonRedText final : public GenericDialogButtonText {
public:
    using GenericDialogButtonText::GenericDialogButtonText;
};

/// A price list inside a dialog.
class GenericDialogBodyPriceItems final : public IGenericBody {
public:
    SelectionCollectionModel<Ptr<Object>> items;  ///< Item view models.
};

class GenericDialogViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    explicit GenericDialogViewModel(Ptr<ILocalization> localization);

    Observable<std::string> header;
    Observable<std::string> body;
    Observable<bool> closeButtonActive;
    SelectionCollectionModel<Ptr<IGenericButton>> buttons;
    SelectionCollectionModel<Ptr<IGenericBody>> headerPrototype;  ///< Extra bodies, despite the name.

    void SetHeader(const std::string& text);
    void SetHeader(const LocalizedStringId& id);
    void SetBody(const std::string& text);
    void SetBody(const LocalizedStringId& id);
    /// Lets the back key and the cross close the dialog. Replaces `close`. `onClose` may be empty.
    void EnableDefaultCloseButton(std::function<void()> onClose, bool showCrossButton);

    IGenericDialogButtonText& AddButtonText();
    IGenericDialogButtonText& AddButtonRedText();
    void AddBodyPrototype(Ptr<IGenericBody> extra);
    void AddBodyPrototypes(const std::vector<Ptr<IGenericBody>>& extras);

private:
    IGenericDialogButtonText& AddButton(const Ptr<GenericDialogButtonText>& button);

    Ptr<ILocalization> localization_;
};

/// What `ShowGenericDialogViewModel` does: builds, configures, shows and disposes a dialog. A failure is
/// logged.
Task<> ShowGenericDialog(Ptr<IRootViewModel> root, Ptr<ILocalization> localization,
                         GenericDialogConfiguration configuration, CancellationToken token);

void RegisterGenericDialog(TypeRegistry& types);

}  // namespace Tav::Kel
