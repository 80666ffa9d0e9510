// Clicks and raw pointer events of buttons.
#include "binding/binder/binding_support.h"
#include "engine/canvas/canvas_streams.h"
#include "engine/canvas/widgets/selectable.h"
#include "services/sound/ui_sound.h"

namespace Tav {

using namespace BindingSupport;

namespace {

using PointerEvents = Observable<PointerEventData> (*)(SceneNode&);

/// Owned by the container. Null without a factory, an id or a sound for it.
Ptr<IUISound> CreateSound(const ITypedBinder& binder, const std::string& soundId,
                          const std::string& defaultId, CompositeDisposable& container) {
    const std::string& id = soundId.empty() ? defaultId : soundId;
    const Ptr<IUISound> sound =
        binder.uiSoundFactory() && !id.empty() ? binder.uiSoundFactory()->Create(id) : nullptr;
    return sound ? AddTo(sound, container) : nullptr;
}

void BindPointerEvent(ITypedBinder& binder, PointerEvents eventsOf, Button* button,
                      std::function<void(Vector2 delta)> action, CompositeDisposable& container) {
    RequireTarget(button, "button");
    const auto deliver = [action = std::move(action)](const PointerEventData& event) {
        if (action) {
            action(event.delta);
        }
    };
    eventsOf(button->sceneNode()).Subscribe(container, Guarded<const PointerEventData&>(binder, deliver));
}

std::function<void(Vector2)> IgnoringDelta(std::function<void()> action) {
    if (!action) {
        return nullptr;
    }
    return [action = std::move(action)](Vector2) { action(); };
}

std::function<void()> Executing(const ReactiveCommand<>& command) {
    return [command] { command.Execute(); };
}

}  // namespace

void ITypedBinder::BindButtonToAction(std::function<void()> action, Button* button,
                                      CompositeDisposable& container) {
    BindButtonToAction(std::move(action), button, "", "", container);
}

void ITypedBinder::BindButtonToAction(std::function<void()> action, Button* button,
                                      const std::string& pressSoundId, const std::string& releaseSoundId,
                                      CompositeDisposable& container) {
    RequireTarget(button, "button");
    RequireWhenBinding(action != nullptr, "action applicable to view model", button);
    if (const auto pressSound =
            CreateSound(*this, pressSoundId, services_.defaultButtonPressSoundId, container)) {
        WhenPointerDown(button->sceneNode()).Subscribe(container, [pressSound] { pressSound->Play(); });
    }
    const auto releaseSound =
        CreateSound(*this, releaseSoundId, services_.defaultButtonReleaseSoundId, container);
    container.Add(button->onClick.Subscribe(Guarded<>(*this, [releaseSound, action = std::move(action)] {
        if (releaseSound) {
            releaseSound->Play();
        }
        action();
    })));
}

void ITypedBinder::BindButtonToReactiveCommand(const ReactiveCommand<>& reactiveCommand, Button* button,
                                               CompositeDisposable& container) {
    BindButtonToReactiveCommand(reactiveCommand, button, "", "", container);
}

void ITypedBinder::BindButtonToReactiveCommand(const ReactiveCommand<>& reactiveCommand, Button* button,
                                               const std::string& pressSoundId,
                                               const std::string& releaseSoundId,
                                               CompositeDisposable& container) {
    BindButtonToAction(Executing(reactiveCommand), button, pressSoundId, releaseSoundId, container);
    BindInteractivityToObservableBool(reactiveCommand.canExecute(), button, false, container);
}

void ITypedBinder::BindButtonToActionMouseDown(std::function<void()> action, Button* button,
                                               CompositeDisposable& container) {
    BindPointerEvent(*this, &WhenPointerDown, button, IgnoringDelta(std::move(action)), container);
}

void ITypedBinder::BindButtonToActionMouseDown(const ReactiveCommand<>& action, Button* button,
                                               CompositeDisposable& container) {
    BindButtonToActionMouseDown(Executing(action), button, container);
}

void ITypedBinder::BindButtonToActionMouseUp(std::function<void()> action, Button* button,
                                             CompositeDisposable& container) {
    BindPointerEvent(*this, &WhenPointerUp, button, IgnoringDelta(std::move(action)), container);
}

void ITypedBinder::BindButtonToActionMouseUp(const ReactiveCommand<>& action, Button* button,
                                             CompositeDisposable& container) {
    BindButtonToActionMouseUp(Executing(action), button, container);
}

void ITypedBinder::BindButtonToActionMouseExit(std::function<void()> action, Button* button,
                                               CompositeDisposable& container) {
    BindPointerEvent(*this, &WhenPointerExit, button, IgnoringDelta(std::move(action)), container);
}

void ITypedBinder::BindButtonToActionMouseExit(const ReactiveCommand<>& action, Button* button,
                                               CompositeDisposable& container) {
    BindButtonToActionMouseExit(Executing(action), button, container);
}

void ITypedBinder::BindButtonToActionMouseMove(std::function<void(Vector2)> action, Button* button,
                                               CompositeDisposable& container) {
    BindPointerEvent(*this, &WhenDrag, button, std::move(action), container);
}

void ITypedBinder::BindButtonToActionMouseMove(const ReactiveCommand<Vector2>& action, Button* button,
                                               CompositeDisposable& container) {
    BindPointerEvent(*this, &WhenDrag, button, [action](Vector2 delta) { action.Execute(delta); }, container);
}

}  // namespace Tav
