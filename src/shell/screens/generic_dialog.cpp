/*
 * Builds a message box from a caller's configuration, shows it on the screen stack and disposes it
 * afterwards. `ShowGenericDialog` makes the view model, lets the configuration fill in texts,
 * buttons and extra bodies, and then waits in the root's `ShowDialog`. Texts and colours are
 * streams that hold one value, and a setter swaps the whole stream. That is why the configuration
 * has to run before the views bind.
 */
#include "shell/screens/generic_dialog.h"

#include "engine/system/engine_log.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"
#include "shell/screens/root_view_model.h"

namespace Tav::Kel {

namespace {

// The property gives its value to whoever subscribes later, so a view that binds after the
// configuration still receives it.
template <class T>
Observable<T> Holding(const T& value) {
    return ReactiveProperty<T>(value);
}

}  // namespace

// Starts with an empty caption in white, so a button can be bound even if no setter was called.
GenericDialogButtonText::GenericDialogButtonText(Ptr<ILocalization> localization)
    : text(Holding(std::string())), color(Holding(Color::white)), localization_(std::move(localization)) {}

IGenericDialogButtonText& GenericDialogButtonText::SetText(const std::string& caption) {
    text = Holding(caption);
    return *this;
}

// The string is looked up once, here; a later change of language does not alter the caption.
IGenericDialogButtonText& GenericDialogButtonText::SetText(const LocalizedStringId& id) {
    return SetText(GetStringSafe(*localization_, id));
}

// A button holds one action: a second call replaces the first.
IGenericDialogButtonText& GenericDialogButtonText::SetAction(std::function<void()> action) {
    onClick = std::move(action);
    return *this;
}

IGenericDialogButtonText& GenericDialogButtonText::SetColor(const Color& tint) {
    color = Holding(tint);
    return *this;
}

// Without an action a tap does nothing.
void GenericDialogButtonText::OnClick() {
    // A copy, since the action usually ends the dialog that holds it.
    if (const std::function<void()> action = onClick) {
        action();
    }
}

GenericDialogViewModel::GenericDialogViewModel(Ptr<ILocalization> localization)
    : header(Holding(std::string())),
      body(Holding(std::string())),
      closeButtonActive(Holding(false)),
      localization_(std::move(localization)) {
    // The command can execute only while `closeButtonActive` holds true, and that stream holds
    // false for good. Hence neither the back key nor `CloseAllDialogs` closes such a dialog
    // through it.
    close = AddTo(ReactiveCommand<>(closeButtonActive), *this);
}

void GenericDialogViewModel::SetHeader(const std::string& text) {
    header = Holding(text);
}
void GenericDialogViewModel::SetHeader(const LocalizedStringId& id) {
    SetHeader(GetStringSafe(*localization_, id));
}
void GenericDialogViewModel::SetBody(const std::string& text) {
    body = Holding(text);
}
void GenericDialogViewModel::SetBody(const LocalizedStringId& id) {
    SetBody(GetStringSafe(*localization_, id));
}

// The new command has no condition, so the back key works even when `showCrossButton` is false.
// Call this before the dialog is shown: the root's `ShowDialog` picks up `close` at its start and
// would go on waiting for the old one.
void GenericDialogViewModel::EnableDefaultCloseButton(std::function<void()> onClose, bool showCrossButton) {
    closeButtonActive = Holding(showCrossButton);
    close = AddTo(ReactiveCommand<>(), *this);
    // Runs when `close` is executed, be it by the back key or by `CloseAllDialogs`. Cancelling the
    // token executes nothing, so `onClose` is not called then.
    if (onClose) {
        close.Subscribe(*this, std::move(onClose));
    }
}

IGenericDialogButtonText& GenericDialogViewModel::AddButtonText() {
    return AddButton(Make<GenericDialogButtonText>(localization_));
}

IGenericDialogButtonText& GenericDialogViewModel::AddButtonRedText() {
    return AddButton(Make<GenericDialogButtonRedText>(localization_));
}

// The reference allows chained setters; the list shares ownership of the button behind it.
IGenericDialogButtonText& GenericDialogViewModel::AddButton(const Ptr<GenericDialogButtonText>& button) {
    buttons.Add(button);
    return *button;
}

void GenericDialogViewModel::AddBodyPrototype(Ptr<IGenericBody> extra) {
    headerPrototype.Add(std::move(extra));
}

void GenericDialogViewModel::AddBodyPrototypes(const std::vector<Ptr<IGenericBody>>& extras) {
    for (const Ptr<IGenericBody>& extra : extras) {
        AddBodyPrototype(extra);
    }
}

// The parameters are taken by value because the coroutine still uses them after it has been
// suspended, when the caller's own objects may be gone.
Task<> ShowGenericDialog(Ptr<IRootViewModel> root, Ptr<ILocalization> localization,
                         GenericDialogConfiguration configuration, CancellationToken token) {
    try {
        const auto dialog = Make<GenericDialogViewModel>(localization);
        // Disposes the dialog however the block is left, also when the configuration throws.
        const Disposable disposal = MakeDisposable([dialog] { dialog->Dispose(); });
        configuration(*dialog);
        co_await root->ShowDialog(dialog, token);
    } catch (...) {
        // Covers the configuration as well as the showing. The caller sees a task that ended
        // normally and cannot tell that the dialog failed.
        EngineLog::LogException(std::current_exception());
    }
}

void RegisterGenericDialog(TypeRegistry& types) {
    types.Class<GenericDialogButtonText>("GenericDialogButtonText")
        .Member<&GenericDialogButtonText::text>("text")
        .Member<&GenericDialogButtonText::color>("color")
        .Method<&GenericDialogButtonText::OnClick>("OnClick");
    // Adds no members of its own; text, color and `OnClick` come from the registered base.
    types.Class<GenericDialogButtonRedText, GenericDialogButtonText>("GenericDialogButtonRedText");
    types.Class<GenericDialogBodyPriceItems>("GenericDialogBodyPriceItems")
        .Member<&GenericDialogBodyPriceItems::items>("items");
    types.Class<GenericDialogViewModel, IRootDialogViewModel>("GenericDialogViewModel")
        .Member<&GenericDialogViewModel::header>("header")
        .Member<&GenericDialogViewModel::body>("body")
        .Member<&GenericDialogViewModel::closeButtonActive>("closeButtonActive")
        .Member<&GenericDialogViewModel::buttons>("buttons")
        .Member<&GenericDialogViewModel::headerPrototype>("headerPrototype");
}

}  // namespace Tav::Kel
