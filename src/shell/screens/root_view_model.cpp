/*
 * Runs the stack of dialogs, hints and single-model slots that the root view shows. `ShowDialog`
 * puts a dialog in the list of its layer and waits until it closes, the stack is emptied or the
 * token is cancelled; guards then undo what it set up. Foreground dialogs block the game controls,
 * and the blur is counted because several users can overlap. `Cleanup` empties everything in
 * loops, since ending one wait may let a flow open the next dialog.
 */
#include "shell/screens/root_view_model.h"

#include "engine/input/input.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"
#include "sdk/sdk.h"

namespace Tav::Kel {

namespace {

/// A flow that waited for the held model may answer by putting the next in the slot, which then goes too.
template <class T>
void DisposeHeld(const ReactiveProperty<Ptr<T>>& slot) {
    Ptr<T> disposed;
    // Ends when the slot is empty or still holds the model just disposed. If disposing A puts B in
    // the slot, B differs from A and is disposed too; then B is found again and the loop stops.
    while (slot.Value() && slot.Value() != disposed) {
        disposed = slot.Value();
        disposed->Dispose();
    }
}

// The slot is emptied last, because disposing the held model may fill it again.
template <class T>
void DisposeAndEmpty(const ReactiveProperty<Ptr<T>>& slot) {
    DisposeHeld(slot);
    slot.SetValue(nullptr);
}

}  // namespace

// While a dialog of the SDK is open, the key is left to it.
bool WasBackKeyReleased() {
    return Input::GetKeyUp(KeyCode::Escape) && !Sdk().IsDialogOpen();
}

// By default a foreground dialog blurs what lies behind it and a background dialog does not.
Task<> IRootViewModel::ShowDialog(Ptr<IRootDialogViewModel> dialog, DialogLayer layer,
                                  CancellationToken token) {
    return ShowDialog(std::move(dialog), layer, std::move(token), layer == DialogLayer::Foreground);
}

Task<> IRootViewModel::ShowDialog(Ptr<IRootDialogViewModel> dialog, CancellationToken token) {
    return ShowDialog(std::move(dialog), DialogLayer::Foreground, std::move(token));
}

void IRootViewModel::CloseAllDialogs() {
    CloseAllDialogs(DialogLayer::Background);
    CloseAllDialogs(DialogLayer::Foreground);
}

// Takes over the model: once the stack is closed, it is disposed at once instead of being shown.
// Setting the model already held changes nothing, as it would otherwise be disposed and then
// shown.
void RootViewModel::SetSlot(const ReactiveProperty<Disposable>& slot, Disposable model) {
    if (isClosed_) {
        if (model) {
            model->Dispose();
        }
        return;
    }
    if (slot.Value() == model) {
        return;
    }
    DisposeHeld(slot);
    slot.SetValue(std::move(model));
}

// Each call with a model adds a use of the blur and each call with null removes one, so the calls
// have to come in pairs.
void RootViewModel::SetBlockScreen(Disposable model) {
    SetSlot(blockScreen_, model);
    if (model) {
        EnableBlur();
    } else {
        DisableBlur();
    }
}

const RootViewModel::DialogList& RootViewModel::ListOf(DialogLayer layer) const {
    switch (layer) {
        case DialogLayer::Background: return backgroundDialogs_;
        case DialogLayer::Foreground: return foregroundDialogs_;
    }
    throw NotSupportedException(Format("Unhandled enum '{0}'", static_cast<int>(layer)));
}

Task<> RootViewModel::ShowDialog(Ptr<IRootDialogViewModel> dialog, DialogLayer layer, CancellationToken token,
                                 bool blured) {
    const DialogList list = ListOf(layer);
    // Taken once: a `close` that is replaced later is not waited for.
    const ReactiveCommand<> close = Require(dialog).close;
    if (blured) {
        EnableBlur();
    }
    // Runs when the coroutine ends, whether by closing, cancellation or failure. Locals go in
    // reverse order, so the back key subscription ends before the dialog leaves its list.
    const Disposable removal = MakeDisposable([this, list, dialog, blured] {
        list.Remove(dialog);
        // Counted after the removal: of two foreground dialogs, the first to close leaves one and
        // the controls stay blocked; the second leaves none and frees them. Background dialogs do
        // not count.
        Input::SetGameControlsBlocked(foregroundDialogs_.Count() > 0);
        if (blured) {
            DisableBlur();
        }
    });

    // The wait begins before the view is bound, which may already close the dialog.
    const Task<> closed = close.Take(1).TakeUntil(emptied_).WaitAsync(token);
    list.Add(dialog);
    Input::SetGameControlsBlocked(foregroundDialogs_.Count() > 0);
    // Only the last dialog of a list answers. This one is in the list for as long as the
    // subscription lives, so `back()` has an element to return.
    const Disposable backKey = Observables::EveryUpdate().Subscribe([list, dialog] {
        if (WasBackKeyReleased() && list.items().back() == dialog) {
            dialog->close.Execute();
        }
    });

    // Waiting for the end does not throw, so a cancelled token ends the call quietly. Only a
    // failure is raised again, by `Result`.
    co_await closed.WhenEnded();
    if (closed.IsFaulted()) {
        closed.Result();
    }
}

void RootViewModel::CloseAllDialogs(DialogLayer layer) {
    // A copy, because executing `close` can remove dialogs from the list during the loop.
    const std::vector<Ptr<IRootDialogViewModel>> open = ListOf(layer).items();
    for (const Ptr<IRootDialogViewModel>& dialog : open) {
        dialog->close.Execute();
    }
}

Task<> RootViewModel::ShowHint(Ptr<IHintViewModel> hint) {
    // The wait begins before the hint is added, so one that hides while its view is being bound is
    // not missed.
    const Task<> hidden = Require(hint).ObserveHide().WaitAsync();
    const Disposable removal = MakeDisposable([this, hint] { hints_.Remove(hint); });
    hints_.Add(hint);
    co_await hidden.WhenEnded();
    if (hidden.IsFaulted()) {
        hidden.Result();
    }
}

void RootViewModel::EnableUIPostEffect() {
    cameraPostEffect_.SetValue(Make<CameraViewModel>());
    cameraCommon_.SetValue(nullptr);
}

void RootViewModel::DisableUIPostEffect() {
    cameraPostEffect_.SetValue(nullptr);
    cameraCommon_.SetValue(Make<CameraViewModel>());
}

void RootViewModel::Cleanup() {
    // A flow that waited for one dialog may answer by opening the next.
    while (foregroundDialogs_.Count() + backgroundDialogs_.Count() > 0) {
        // Compared after the pass to see whether anything moved. If closing A made a flow open B,
        // the lists differ and another pass closes B.
        const auto before = std::pair(foregroundDialogs_.items(), backgroundDialogs_.items());
        CloseAllDialogs();
        // Ends the waits of dialogs whose `close` cannot be executed at present, such as a generic
        // dialog without its default close button.
        emptied_.OnNext();
        if (before == std::pair(foregroundDialogs_.items(), backgroundDialogs_.items())) {
            break;  // Called while a view of theirs is being bound: they leave as soon as that is over.
        }
    }
    while (hints_.Count() > 0) {
        const Ptr<IHintViewModel> newest = hints_.items().back();
        newest->Hide();
        // Removed here as well, so the count falls and the loop ends even if the waiting
        // `ShowHint` has not yet resumed.
        hints_.Remove(newest);
    }
    for (const auto& slot : {background_, cheats_, debug_, exceptions_, blockScreen_}) {
        DisposeAndEmpty(slot);
    }
    // The cameras go after the dialogs, whose removal calls `DisableBlur` and needs a camera to
    // execute `exit` on.
    DisposeAndEmpty(cameraPostEffect_);
    DisposeAndEmpty(cameraCommon_);
}

void RootViewModel::OnDispose() {
    Cleanup();
    foregroundDialogs_.Dispose();
    backgroundDialogs_.Dispose();
    hints_.Dispose();
    // Set last: from here on `SetSlot` disposes whatever it is given.
    isClosed_ = true;
}

// The post-effect camera takes precedence; null when neither slot is filled.
Ptr<CameraViewModel> RootViewModel::BlurCamera() const {
    return cameraPostEffect_.Value() ? cameraPostEffect_.Value() : cameraCommon_.Value();
}

// Only the first user starts the blur. With two dialogs the count goes 0, 1, 2 and `enter` runs
// once; on the way back `exit` runs at the step from 1 to 0. The count changes even without a
// camera, which keeps the pairs balanced.
void RootViewModel::EnableBlur() {
    if (const Ptr<CameraViewModel> camera = BlurCamera(); camera && blurUsageRef_ == 0) {
        camera->enter.Execute();
    }
    ++blurUsageRef_;
}

void RootViewModel::DisableBlur() {
    if (const Ptr<CameraViewModel> camera = BlurCamera(); camera && blurUsageRef_ == 1) {
        camera->exit.Execute();
    }
    --blurUsageRef_;
}

// The property is added to the model's own disposables, so it ends with the model.
ExceptionsViewModel::ExceptionsViewModel(const std::string& message)
    : text(AddTo(ReactiveProperty<std::string>(message), *this)) {}

void RegisterScreenStack(TypeRegistry& types) {
    types.Class<IRootDialogViewModel>("IRootDialogViewModel").Member<&IRootDialogViewModel::close>("close");
    types.Class<IHintViewModel>("IHintViewModel").Method<&IHintViewModel::Hide>("Hide");
    types.Class<CameraViewModel>("CameraViewModel")
        .Member<&CameraViewModel::enter>("enter")
        .Member<&CameraViewModel::exit>("exit");
    // The stack's lists and slots are registered through accessors, as properties; the other
    // models here expose fields.
    types.Class<RootViewModel>("RootViewModel")
        .Property<&RootViewModel::foregroundDialogs>("foregroundDialogs")
        .Property<&RootViewModel::backgroundDialogs>("backgroundDialogs")
        .Property<&RootViewModel::hints>("hints")
        .Property<&RootViewModel::background>("background")
        .Property<&RootViewModel::cheats>("cheats")
        .Property<&RootViewModel::debug>("debug")
        .Property<&RootViewModel::exceptions>("exceptions")
        .Property<&RootViewModel::blockScreen>("blockScreen")
        .Property<&RootViewModel::cameraPostEffect>("cameraPostEffect")
        .Property<&RootViewModel::cameraCommon>("cameraCommon");
    types.Class<LoadingViewModel>("LoadingViewModel");
    types.Class<LoadingMissionViewModel>("LoadingMissionViewModel");
    types.Class<ExceptionsViewModel>("ExceptionsViewModel")
        .Member<&ExceptionsViewModel::text>("text")
        .Member<&ExceptionsViewModel::onClick>("onClick");
}

}  // namespace Tav::Kel
