/*
 * Turns the input events of a frame into edits of one text and shows it with a caret. Select takes
 * CanvasSystem's focusedField from the field that had it; while this one holds it, OnUpdate passes
 * characters to Type and keys to Press. Edits go through SetText, which keeps the limit and raises
 * onValueChanged, and OnLateUpdate copies the result to the label. The text is stored as UTF-8,
 * but caret_ and characterLimit count UTF-32 characters, so edits convert there and back.
 */
#include "engine/canvas/widgets/input_field.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/widgets/image.h"
#include "engine/canvas/widgets/text.h"
#include "engine/input/input.h"
#include "engine/system/time.h"
#include "runtime/base/text.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

constexpr float kCaretWidth = 4;
constexpr float kCaretRise = 0.35f;  ///< From the baseline to the middle of the caret, in ems.
constexpr float kBlinkSeconds = 1;
constexpr char32_t kPasswordBullet = U'•';

int LengthOf(const std::string& text) {
    return static_cast<int>(ToUtf32(text).size());
}

/// The middle of a caret with `index` characters before it, in the label's space.
Vector2 CaretPosition(Text& label, int index) {
    const auto& characters = label.textInfo().characterInfo;
    const float rise = kCaretRise * label.fontSize();
    // Before a character the caret stands at that character's origin, and after the last one where
    // its advance ends.
    if (index < std::ssize(characters)) {
        return {characters[index].origin, characters[index].baseLine + rise};
    }
    return characters.empty() ? Vector2()
                              : Vector2(characters.back().advance, characters.back().baseLine + rise);
}

}  // namespace

void InputField::SetText(const std::string& text) {
    std::u32string characters = ToUtf32(text);
    if (characterLimit > 0 && std::ssize(characters) > characterLimit) {
        characters.resize(characterLimit);
    }
    if (Change(text_, ToUtf8(characters))) {
        // Pulled in before the event, so that a handler finds the caret inside the new text.
        caret_ = std::min(caret_, static_cast<int>(characters.size()));
        // A copy, because a handler that calls SetText changes text_ while the argument may still
        // be in use.
        onValueChanged.Invoke(std::string(text_));
    }
}

void InputField::AddValidator(Validator validator) {
    validators_.push_back(std::move(validator));
}

bool InputField::isFocused() const {
    return GetModule<CanvasSystem>().focusedField == this;
}

void InputField::Select() {
    if (isFocused() || !isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    Handle<InputField>& focused = GetModule<CanvasSystem>().focusedField;
    // The old field must let go first: its Deselect stops text input, which would otherwise undo
    // the start below.
    if (focused) {
        focused->Deselect();
    }
    focused = this;
    caret_ = LengthOf(text_);
    caretMovedAt_ = Time::unscaledTime();
    Input::StartTextInput();
}

void InputField::Deselect() {
    if (isFocused()) {
        // Cleared before the event, so that a handler may call Deselect again without effect, or
        // select another field and not be overruled.
        GetModule<CanvasSystem>().focusedField = nullptr;
        Input::StopTextInput();
        onEndEdit.Invoke(std::string(text_));
    }
}

void InputField::OnPointerDown(const PointerEventData& /*event*/) {
    Select();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    Deselect();
}

void InputField::OnUpdate() {
    for (const InputEvent& event : Input::events()) {
        // Asked for each event, since the one before may have ended the edit: given "a", Return
        // and "b" in one frame, a single-line field submits "a" and ignores "b".
        if (!isFocused()) {
            return;
        }
        const auto* pointer = std::get_if<PointerInput>(&event);
        if (const auto* typed = std::get_if<TextInput>(&event)) {
            std::ranges::for_each(ToUtf32(typed->text), [&](char32_t character) { Type(character); });
        } else if (const auto* key = std::get_if<KeyInput>(&event); key && key->isDown) {
            Press(*key);
        } else if (pointer && pointer->action == PointerAction::Down &&
                   !rectTransform().ScreenRect().Contains(pointer->position)) {
            Deselect();
        }
    }
}

void InputField::Type(char32_t typed) {
    if (typed < U' ' && !(typed == U'\n' && lineType == LineType::MultiLineNewline)) {
        return;
    }
    // Runs over a copy, so that a validator may add another. Once one returns 0, the rest are not
    // asked.
    for (const Validator& validator : std::vector(validators_)) {
        typed = typed ? validator(std::string(text_), caret_, typed) : typed;
    }
    std::u32string characters = ToUtf32(text_);
    // A full field refuses the character here, because SetText would accept it and cut off the
    // last one instead.
    if (typed && (characterLimit <= 0 || std::ssize(characters) < characterLimit)) {
        // The caret advances before SetText, whose clamp to the new length then leaves it alone:
        // "ab" with the caret at 1 becomes "axb" with the caret at 2.
        characters.insert(characters.begin() + caret_++, typed);
        caretMovedAt_ = Time::unscaledTime();
        SetText(ToUtf8(characters));
    }
}

void InputField::Erase(int index) {
    // The range check makes Backspace at the start, index -1, and Delete at the end do nothing.
    if (std::u32string characters = ToUtf32(text_); index >= 0 && index < std::ssize(characters)) {
        caret_ = index;
        SetText(ToUtf8(characters.erase(index, 1)));
    }
}

void InputField::Press(const KeyInput& key) {
    // Restarts the blink, so that the caret is visible while it moves.
    caretMovedAt_ = Time::unscaledTime();
    switch (key.key) {
        case KeyCode::Backspace: Erase(caret_ - 1); break;
        case KeyCode::Delete: Erase(caret_); break;
        case KeyCode::LeftArrow: caret_ = std::max(caret_ - 1, 0); break;
        case KeyCode::RightArrow: caret_ = std::min(caret_ + 1, LengthOf(text_)); break;
        case KeyCode::Home: caret_ = 0; break;
        case KeyCode::End: caret_ = LengthOf(text_); break;
        case KeyCode::Escape: Deselect(); break;
        case KeyCode::Return:
            if (lineType == LineType::MultiLineNewline) {
                Type(U'\n');
            } else {
                onSubmit.Invoke(std::string(text_));
                Deselect();
            }
            break;
        default: break;
    }
}

void InputField::OnLateUpdate() {
    if (placeholder) {
        placeholder->SetActive(text_.empty());
    }
    if (!textComponent) {
        return;
    }
    const bool isSecret = contentType == ContentType::Password;
    // One bullet per character, so that caret_ still counts the label's characters.
    const std::string shown = isSecret ? ToUtf8(std::u32string(LengthOf(text_), kPasswordBullet)) : text_;
    // Tags must show as typed; if the label took them as markup, its characters would no longer
    // line up with caret_.
    textComponent->SetRichText(false);
    textComponent->SetWraps(lineType != LineType::SingleLine);
    // The blank stands for the place after the last character, which may be on an empty line.
    textComponent->SetText(isFocused() ? shown + ' ' : shown);
    ShowCaret(*textComponent);
}

void InputField::ShowCaret(Text& label) {
    RectTransform& labelRect = label.rectTransform();
    float scroll = 0;
    if (isFocused()) {
        if (!caretImage_) {
            // A child of the label, so that it scrolls along with the text.
            caretImage_ = &SceneNode::Create("Caret", &label.sceneNode()).AddComponent<Image>();
            caretImage_->raycastTarget = false;
        }
        // CaretPosition reads the label's layout, which would otherwise still be that of the text
        // before the edit.
        if (label.havePropertiesChanged) {
            label.ForceMeshUpdate();
        }
        const Vector2 place = CaretPosition(label, caret_);
        caretImage_->SetColor(label.color());
        caretImage_->rectTransform().SetSizeDelta({kCaretWidth, label.fontSize()});
        caretImage_->transform().SetLocalPosition(Vector3(place));
        const float lastFitting = std::max(0.0f, place.x - labelRect.rect().xMax());
        // Scrolls no farther than needed. In a label from 0 to 200, a caret at 260 raises the
        // scroll from 0 to 60, which puts it on the right edge; moved back to 40, it lowers the
        // scroll to 40, which puts it on the left edge.
        scroll = Mathf::Clamp(scroll_, lastFitting, place.x - labelRect.rect().xMin());
    }
    if (caretImage_) {
        const float phase = Mathf::Repeat(Time::unscaledTime() - caretMovedAt_, kBlinkSeconds);
        caretImage_->SetEnabled(isFocused() && phase < kBlinkSeconds / 2);
    }
    if (scroll != scroll_) {
        // Applied as a difference, so that the label is back at its own position once the focus is
        // lost and the scroll returns to 0.
        labelRect.SetAnchoredPosition(labelRect.anchoredPosition() + Vector2(scroll_ - scroll, 0));
        scroll_ = scroll;
    }
}

void RegisterInputFields(TypeRegistry& types) {
    using LineType = InputField::LineType;
    using ContentType = InputField::ContentType;
    types.Enum<LineType>("InputLineType", {{"SingleLine", LineType::SingleLine},
                                           {"MultiLineSubmit", LineType::MultiLineSubmit},
                                           {"MultiLineNewline", LineType::MultiLineNewline}});
    types.Enum<ContentType>("InputContentType",
                            {{"Standard", ContentType::Standard}, {"Password", ContentType::Password}});
    // The text is bound as a field, so a value set this way passes neither the limit nor the event
    // of SetText.
    types.Class<InputField, Selectable>("InputField")
        .Member<&InputField::textComponent>("label")
        .Member<&InputField::placeholder>("placeholder")
        .Member<&InputField::characterLimit>("characterLimit")
        .Member<&InputField::lineType>("lineType")
        .Member<&InputField::contentType>("contentType")
        .Member<&InputField::text_>("value");
    types.Class<RichInputField, InputField>("RichInputField");
}

}  // namespace Tav
