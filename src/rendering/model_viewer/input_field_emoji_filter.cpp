/*
 * Strips characters above U+FFFF from text and hooks that filter into an input field. The work is
 * done on UTF-32, where one element is one code point, so a character is never cut in half.
 */
#include "rendering/model_viewer/input_field_emoji_filter.h"

#include "engine/canvas/widgets/input_field.h"
#include "runtime/base/text.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

bool IsEmoji(char32_t character) {
    return character > 0xffff;
}

}  // namespace

bool InputFieldEmojiFilter::IsContainEmoji(std::string_view text) {
    return std::ranges::any_of(ToUtf32(text), IsEmoji);
}

std::string InputFieldEmojiFilter::FilterOutEmoji(std::string_view text) {
    std::u32string characters = ToUtf32(text);
    std::erase_if(characters, IsEmoji);
    return ToUtf8(characters);
}

void InputFieldEmojiFilter::OnStart() {
    if (!myInputField) myInputField = GetComponent<InputField>();
    // The lambda holds its own copy of the handle, so assigning myInputField later does not
    // redirect it.
    myInputField->AddValidator(
        [field = myInputField](const std::string& text, int, char32_t typed) -> char32_t {
            std::string combined = text;
            AppendUtf8(combined, typed);
            if (!IsContainEmoji(combined)) return typed;
            // The filtered text already includes an ordinary typed character, so 0 is returned in
            // its place.
            field->SetText(FilterOutEmoji(combined));
            return 0;
        });
}

void RegisterInputFieldEmojiFilter(TypeRegistry& types) {
    types.Class<InputFieldEmojiFilter, Component>("InputFieldEmojiFilter")
        .Member<&InputFieldEmojiFilter::myInputField>("myInputField");
}

}  // namespace Tav
