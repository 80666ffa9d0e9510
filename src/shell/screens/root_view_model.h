// The screen stack, through which every screen, dialog and hint is shown: five slots that own their model,
// two layers of dialogs and a list of hints that do not, and the camera that draws them.
#pragma once

#include <vector>

#include "binding/lists/selection_collection.h"
#include "shell/screens/dialog_contracts.h"

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

/// In this frame. The key belongs to an outside service while one of its dialogs is open.
bool WasBackKeyReleased();

class IUIPostEffect : public virtual Object {
public:
    virtual void DisableUIPostEffect() = 0;
    virtual void EnableUIPostEffect() = 0;
};

class IRootViewModel : public IUIPostEffect {
public:
    using Dialogs = ISelectionCollectionModel<Ptr<IRootDialogViewModel>>;

    // Oldest first.
    virtual Dialogs foregroundDialogs() const = 0;
    virtual Dialogs backgroundDialogs() const = 0;

    // Each disposes the model that the slot held. Null empties the slot; the held model changes nothing.
    virtual void SetBackground(Disposable model) = 0;
    virtual void SetCheats(Disposable model) = 0;
    virtual void SetDebug(Disposable model) = 0;
    virtual void SetExceptions(Disposable model) = 0;
    /// Also counts as one more user of the blur, or with null as one less.
    virtual void SetBlockScreen(Disposable model) = 0;

    /// Completes when the dialog closes, the token is cancelled or the stack is emptied. The caller still
    /// owns the dialog. The back key executes `close` of the last dialog of each layer.
    virtual Task<> ShowDialog(Ptr<IRootDialogViewModel> dialog, DialogLayer layer, CancellationToken token,
                              bool blured) = 0;
    /// Blurred on the foreground layer only.
    Task<> ShowDialog(Ptr<IRootDialogViewModel> dialog, DialogLayer layer, CancellationToken token = {});
    /// On the foreground layer.
    Task<> ShowDialog(Ptr<IRootDialogViewModel> dialog, CancellationToken token = {});

    /// Executes `close` of each, oldest first. A dialog whose command is disabled stays.
    virtual void CloseAllDialogs(DialogLayer layer) = 0;
    void CloseAllDialogs();

    /// Completes when the hint is hidden. The caller still owns it.
    virtual Task<> ShowHint(Ptr<IHintViewModel> hint) = 0;
};

class IRenewableRootViewModel : public IRootViewModel {
public:
    /// Ends every dialog, whether it can close or not, hides every hint and empties every slot.
    virtual void Cleanup() = 0;
};

/// The camera through which the UI is drawn. Its commands run as the blur behind dialogs turns on and off.
class CameraViewModel final : public WithCompositeDisposable {
public:
    ReactiveCommand<> enter;
    ReactiveCommand<> exit;
};

class RootViewModel final : public DisposableObject, public IRenewableRootViewModel {
public:
    using IRootViewModel::CloseAllDialogs;
    using IRootViewModel::ShowDialog;

    Dialogs foregroundDialogs() const override { return foregroundDialogs_; }
    Dialogs backgroundDialogs() const override { return backgroundDialogs_; }
    ISelectionCollectionModel<Ptr<IHintViewModel>> hints() const { return hints_; }
    ReadOnlyReactiveProperty<Disposable> background() const { return background_; }
    ReadOnlyReactiveProperty<Disposable> cheats() const { return cheats_; }
    ReadOnlyReactiveProperty<Disposable> debug() const { return debug_; }
    ReadOnlyReactiveProperty<Disposable> exceptions() const { return exceptions_; }
    ReadOnlyReactiveProperty<Disposable> blockScreen() const { return blockScreen_; }
    ReadOnlyReactiveProperty<Ptr<CameraViewModel>> cameraPostEffect() const { return cameraPostEffect_; }
    ReadOnlyReactiveProperty<Ptr<CameraViewModel>> cameraCommon() const { return cameraCommon_; }

    void SetBackground(Disposable model) override { SetSlot(background_, std::move(model)); }
    void SetCheats(Disposable model) override { SetSlot(cheats_, std::move(model)); }
    void SetDebug(Disposable model) override { SetSlot(debug_, std::move(model)); }
    void SetExceptions(Disposable model) override { SetSlot(exceptions_, std::move(model)); }
    void SetBlockScreen(Disposable model) override;
    Task<> ShowDialog(Ptr<IRootDialogViewModel> dialog, DialogLayer layer, CancellationToken token,
                      bool blured) override;
    void CloseAllDialogs(DialogLayer layer) override;
    Task<> ShowHint(Ptr<IHintViewModel> hint) override;
    void DisableUIPostEffect() override;
    void EnableUIPostEffect() override;
    void Cleanup() override;

private:
    using DialogList = SelectionCollectionModel<Ptr<IRootDialogViewModel>>;

    void OnDispose() override;
    void SetSlot(const ReactiveProperty<Disposable>& slot, Disposable model);
    const DialogList& ListOf(DialogLayer layer) const;
    Ptr<CameraViewModel> BlurCamera() const;
    void EnableBlur();
    void DisableBlur();

    DialogList foregroundDialogs_;
    DialogList backgroundDialogs_;
    SelectionCollectionModel<Ptr<IHintViewModel>> hints_;
    ReactiveProperty<Disposable> background_;
    ReactiveProperty<Disposable> cheats_;
    ReactiveProperty<Disposable> debug_;
    ReactiveProperty<Disposable> exceptions_;
    ReactiveProperty<Disposable> blockScreen_;
    ReactiveProperty<Ptr<CameraViewModel>> cameraPostEffect_;
    ReactiveProperty<Ptr<CameraViewModel>> cameraCommon_;
    Subject<Unit> emptied_;  ///< Ends the wait of every dialog that is still open.
    int blurUsageRef_ = 0;
    bool isClosed_ = false;
};

class LoadingViewModel final : public WithCompositeDisposable {};
class LoadingMissionViewModel final : public WithCompositeDisposable {};

/// A bare message to tap away.
class ExceptionsViewModel final : public WithCompositeDisposable {
public:
    explicit ExceptionsViewModel(const std::string& message);

    Observable<std::string> text;
    ReactiveCommand<> onClick = AddTo(ReactiveCommand<>(), *this);
};

void RegisterScreenStack(TypeRegistry& types);

}  // namespace Tav::Kel
