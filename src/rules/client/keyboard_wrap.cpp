/*
 * Runs one text entry as a coroutine and reports how it ended. The setters fill one options
 * object, and Open then picks the system keyboard, which is polled until it closes, or an input
 * field from a template, which waits for the first of several events. Both ways put a template
 * instance on screen that lasts as long as the coroutine's local object.
 */
#include "rules/client/keyboard_wrap.h"

#include "engine/canvas/widgets/input_field.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "runtime/base/exceptions.h"

namespace Tav::Kel {
namespace {

/// A copy of a template that is destroyed with this object.
class Overlay {
public:
    // When the template is missing this throws before anything is instantiated, so there is no
    // node left to destroy.
    explicit Overlay(const std::string& path) {
        const SceneNode* source = Resources::LoadTemplate(path);
        if (!source) throw FileNotFoundException("There is no template " + path);
        node_ = &Instantiate(*source);
    }
    // A copy would hold the same node, and both destructors would then destroy it.
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;
    ~Overlay() { Destroy(node_); }

    template <class T>
    Handle<T> Find() const {
        return node_->GetComponentInChildren<T>();
    }

private:
    Handle<SceneNode> node_;
};

}  // namespace

void KeyboardWrap::SetCharacterLimit(int limit) {
    if (limit <= 0) throw ArgumentException("Character limit must be great or equal 1");
    options_.characterLimit = limit;
}

Task<KeyboardResult> KeyboardWrap::Open(CancellationToken cancellationToken) {
    return OnScreenKeyboard::isSupported ? OpenSystemKeyboard(cancellationToken)
                                         : OpenInternalKeyboard(cancellationToken);
}

Task<KeyboardResult> KeyboardWrap::OpenSystemKeyboard(CancellationToken cancellationToken) {
    const Ptr<OnScreenKeyboard> keyboard = OnScreenKeyboard::Open(options_);
    // The lambda holds its own pointer to the keyboard. A click on the blocker and the cleanup on
    // exit share it.
    const auto close = [keyboard] { keyboard->SetActive(false); };
    const Disposable closeOnExit = MakeDisposable(close);
    const Overlay blocker("InputBlocker");
    const Disposable click = blocker.Find<Button>()->onClick.Subscribe(close);

    keyboard->SetActive(true);
    // Looks ten times a second. A cancelled token ends the delay early without an exception, so
    // the loop condition ends the wait and the text is still returned.
    while (keyboard->active() && !cancellationToken.IsCancellationRequested()) {
        co_await Tasks::Delay(TimeSpan::FromSeconds(0.1), cancellationToken).WhenEnded();
    }
    // Any status other than Done is reported as Cancel.
    const bool isDone = keyboard->status() == OnScreenKeyboard::Status::Done;
    co_return KeyboardResult{keyboard->text(), isDone ? KeyboardStatus::Done : KeyboardStatus::Cancel};
}

Task<KeyboardResult> KeyboardWrap::OpenInternalKeyboard(CancellationToken cancellationToken) {
    const Overlay editor("EditorInput");
    const Handle<InputField> field = editor.Find<InputField>();
    field->characterLimit = options_.characterLimit;
    field->SetText(options_.text);
    field->lineType =
        options_.multiline ? InputField::LineType::MultiLineSubmit : InputField::LineType::SingleLine;
    field->contentType =
        options_.secure ? InputField::ContentType::Password : InputField::ContentType::Standard;
    field->Select();

    // The handlers below hold copies that complete the same task. TrySetResult lets the first
    // event decide, and later ones change nothing.
    const TaskCompletionSource<bool> submitted;
    const auto giveUp = [submitted] { submitted.TrySetResult(false); };
    const CompositeDisposable listeners = {
        field->onSubmit.Subscribe([submitted](const std::string&) { submitted.TrySetResult(true); }),
        field->onEndEdit.Subscribe([giveUp](const std::string&) {
            // An edit can also end because the field loses focus. That leaves the entry open, and
            // only Escape gives it up.
            if (Input::GetKeyDown(KeyCode::Escape)) giveUp();
        }),
        editor.Find<Button>()->onClick.Subscribe(giveUp), cancellationToken.Register(giveUp)};
    const bool isDone = co_await submitted.task();

    // If this raises onEndEdit again, the result is already set and stays as it is.
    field->Deselect();
    co_return isDone ? KeyboardResult{field->text(), KeyboardStatus::Done}
                     : KeyboardResult{"", KeyboardStatus::Cancel};
}

}  // namespace Tav::Kel
