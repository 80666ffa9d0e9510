// A text that the player edits with the keyboard. At most one field has the focus. It takes it when it is
// pressed, and loses it to Return, Escape, a press elsewhere or being disabled.
#pragma once

#include <functional>
#include <string>

#include "engine/canvas/canvas.h"
#include "engine/canvas/widgets/selectable.h"

namespace Tav {

class Image;
class Text;
struct KeyInput;

class InputField : public Selectable, public IClipper {
public:
    enum class LineType {
        SingleLine,
        MultiLineSubmit,   ///< Wraps; Return submits.
        MultiLineNewline,  ///< Wraps; Return starts a line.
    };
    enum class ContentType { Standard, Password };

    /// Gives the character to insert at `index` in place of the one typed, or 0 to refuse it.
    using Validator = std::function<char32_t(const std::string& text, int index, char32_t typed)>;

    /// Shows the text.
    Handle<Text> textComponent;
    /// Active while the text is empty. May be missing.
    Handle<SceneNode> placeholder;
    /// In characters; 0 is none.
    int characterLimit = 0;
    LineType lineType = LineType::SingleLine;
    ContentType contentType = ContentType::Standard;

    /// Raised whenever the text becomes different, from code too.
    WidgetEvent<const std::string&> onValueChanged;
    /// Return was pressed. The end of the edit follows.
    WidgetEvent<const std::string&> onSubmit;
    /// The focus was lost, for whatever reason.
    WidgetEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    /// Cut to the limit, but not validated.
    void SetText(const std::string& text);
    /// Each validator is given what the one added before it let through.
    void AddValidator(Validator validator);

    bool isFocused() const;
    /// Takes the focus, unless the field is inactive or not interactable.
    void Select();
    void Deselect();

    void OnPointerDown(const PointerEventData& event) override;

protected:
    void OnDisable() override;

private:
    friend void RegisterInputFields(TypeRegistry& types);

    void OnUpdate() override;
    void OnLateUpdate() override;

    void Type(char32_t typed);
    void Press(const KeyInput& key);
    void Erase(int index);
    void ShowCaret(Text& label);

    std::string text_;
    std::vector<Validator> validators_;
    int caret_ = 0;  ///< The number of characters before it.
    float caretMovedAt_ = 0;
    float scroll_ = 0;  ///< How far the label is shifted left to keep the caret in view.
    Handle<Image> caretImage_;
};

/// An `InputField` under the name by which bindings tell the two kinds of field apart.
class RichInputField : public InputField {};

void RegisterInputFields(TypeRegistry& types);

}  // namespace Tav
