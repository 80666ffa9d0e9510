// Asks the player for a text: with the on-screen keyboard where there is one, else with a field of its own.
// Cancelling the token ends the entry with a result, never with a cancelled task.
#pragma once

#include <limits>
#include <string>

#include "engine/system/on_screen_keyboard.h"
#include "runtime/tasks/task.h"

namespace Tav::Kel {

struct KeyboardResult;

class KeyboardWrap final : public virtual Object {
public:
    enum class KeyboardStatus { Done, Cancel };

    /// Throws ArgumentException below 1.
    void SetCharacterLimit(int limit);
    void SetType(OnScreenKeyboardType type) { options_.type = type; }
    void SetText(std::string text) { options_.text = std::move(text); }
    void SecurityMode(bool enable) { options_.secure = enable; }
    void MultilineMode(bool enable) { options_.multiline = enable; }

    Task<KeyboardResult> Open(CancellationToken cancellationToken);
    /// The result has the text, whether or not the entry was finished.
    Task<KeyboardResult> OpenSystemKeyboard(CancellationToken cancellationToken);
    /// The result has the text only if it was submitted.
    Task<KeyboardResult> OpenInternalKeyboard(CancellationToken cancellationToken);

private:
    OnScreenKeyboardOptions options_{.type = OnScreenKeyboardType::AsciiCapable,
                                     .multiline = true,
                                     .characterLimit = std::numeric_limits<int>::max()};
};

struct KeyboardResult {
    std::string text;
    KeyboardWrap::KeyboardStatus result = KeyboardWrap::KeyboardStatus::Done;
};

}  // namespace Tav::Kel
