// Small components and helpers for the templates of the screens.
#pragma once

#include "engine/scene/component.h"

namespace Tav {
class RectTransform;
class RichInputField;
class TypeRegistry;
struct Rect;
struct Vector2;
}  // namespace Tav

namespace Tav::Kel {

/// Each sets the distance of one edge from its anchor, inwards.
namespace RectTransformExtensions {

void SetLeft(RectTransform& rectangle, float left);
void SetRight(RectTransform& rectangle, float right);
void SetTop(RectTransform& rectangle, float top);
void SetBottom(RectTransform& rectangle, float bottom);

}  // namespace RectTransformExtensions

/// Gives the field the keyboard at the end of the component's first frame.
class InputFieldFocusOnStart final : public Component {
public:
    Handle<RichInputField> inputField;

private:
    void OnStart() override;
    Routine Focus();
};

/// Insets its rectangle once, on waking: by a third of the unsafe width and half of the unsafe height.
class SafeAreaAdjustRectTransform final : public Component {
public:
    void Adjust(const Vector2& screenSize, const Rect& safeArea);

private:
    void OnAwake() override;
};

/// The range that an editor offers for a property. It does nothing at run time.
struct MinMaxSliderAttribute {
    float min = 0;
    float max = 1;
};

void RegisterUiUtilities(TypeRegistry& types);

}  // namespace Tav::Kel
