/*
 * Collects typed text for at most one open keyboard at a time. The module holds that keyboard and
 * lets it go through the frame's events in the input phase, where they edit the text or end the
 * entry. Opening another closes the one before, and every ending goes through `Close`, which also
 * empties the module's slot.
 */
#include "engine/system/on_screen_keyboard.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "runtime/base/text.h"

namespace Tav {

class OnScreenKeyboardSystem final : public EngineModule {
public:
    Ptr<OnScreenKeyboard> open;

    void OnPhase(FramePhase phase) override {
        // The local copy holds the keyboard while it reads, since `Close` empties `open` from
        // within `ReadInput`.
        if (const Ptr<OnScreenKeyboard> keyboard = open; keyboard && phase == FramePhase::Input) {
            keyboard->ReadInput();
        }
    }
};

Ptr<OnScreenKeyboard> OnScreenKeyboard::Open(OnScreenKeyboardOptions options) {
    auto keyboard = Make<OnScreenKeyboard>(std::move(options));
    keyboard->SetActive(true);
    return keyboard;
}

void OnScreenKeyboard::SetActive(bool active) {
    if (active == this->active()) {
        return;
    }
    if (!active) {
        Close(Status::Canceled);
        return;
    }
    OnScreenKeyboardSystem& system = GetModule<OnScreenKeyboardSystem>();
    // Closed before the new one is set, because `Close` stops text input and empties `open`.
    if (const Ptr<OnScreenKeyboard> previous = system.open) {
        previous->Close(Status::LostFocus);
    }
    system.open = Share(this);
    status_ = Status::Visible;
    Input::StartTextInput();
}

void OnScreenKeyboard::Close(Status status) {
    status_ = status;
    Input::StopTextInput();
    GetModule<OnScreenKeyboardSystem>().open.reset();
}

void OnScreenKeyboard::ReadInput() {
    for (const InputEvent& event : Input::events()) {
        const auto* key = std::get_if<KeyInput>(&event);
        const KeyCode pressed = key && key->isDown ? key->key : KeyCode::Unknown;
        if (const auto* typed = std::get_if<TextInput>(&event)) {
            Append(typed->text);
        } else if (pressed == KeyCode::Backspace && !options_.text.empty()) {
            // Removes a whole code point, so that an "é" of two UTF-8 bytes is not cut in half.
            std::u32string characters = ToUtf32(options_.text);
            characters.pop_back();
            options_.text = ToUtf8(characters);
        } else if (pressed == KeyCode::Return && options_.multiline && !Input::GetKey(KeyCode::LeftControl) &&
                   !Input::GetKey(KeyCode::RightControl)) {
            Append("\n");
        } else if (pressed == KeyCode::Return || pressed == KeyCode::Escape) {
            Close(pressed == KeyCode::Return ? Status::Done : Status::Canceled);
            // Later events of this frame are left out of the ended text.
            return;
        }
    }
}

void OnScreenKeyboard::Append(const std::string& typed) {
    std::u32string characters = ToUtf32(options_.text + typed);
    // The limit counts code points, not bytes: at 5, "abcd" and "xyz" give "abcdx".
    if (options_.characterLimit > 0) {
        characters.resize(std::min(characters.size(), static_cast<size_t>(options_.characterLimit)));
    }
    options_.text = ToUtf8(characters);
}

}  // namespace Tav
