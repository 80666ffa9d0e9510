// Keeps characters beyond the basic multilingual plane, emoji among them, from being typed into a field.
#pragma once

#include "engine/scene/component.h"

namespace Tav {

class InputField;
class TypeRegistry;

class InputFieldEmojiFilter : public Component {
public:
    /// By default the field beside it.
    Handle<InputField> myInputField;

    static bool IsContainEmoji(std::string_view text);
    static std::string FilterOutEmoji(std::string_view text);

protected:
    void OnStart() override;
};

void RegisterInputFieldEmojiFilter(TypeRegistry& types);

}  // namespace Tav
