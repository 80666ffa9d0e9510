/*
 * Edits the edges of UI rectangles, focuses an input field and keeps a screen's content within the
 * safe area. SafeAreaAdjustRectTransform computes its insets from the screen size when it wakes
 * and applies them through the four edge setters.
 */
#include "rules/client/ui_utilities.h"

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets/input_field.h"
#include "engine/system/screen.h"
#include "runtime/math/mathf.h"
#include "runtime/reflection/type_registry.h"
#include "runtime/tasks/routine.h"

namespace Tav::Kel {

namespace RectTransformExtensions {

void SetLeft(RectTransform& rectangle, float left) {
    // The setter takes both axes, so the other one is read back and kept.
    rectangle.SetOffsetMin({left, rectangle.offsetMin().y});
}

void SetRight(RectTransform& rectangle, float right) {
    // The upper offset grows outwards, hence the sign: an inset of 20 is stored as -20.
    rectangle.SetOffsetMax({-right, rectangle.offsetMax().y});
}

void SetTop(RectTransform& rectangle, float top) {
    rectangle.SetOffsetMax({rectangle.offsetMax().x, -top});
}

void SetBottom(RectTransform& rectangle, float bottom) {
    rectangle.SetOffsetMin({rectangle.offsetMin().x, bottom});
}

}  // namespace RectTransformExtensions

void InputFieldFocusOnStart::OnStart() {
    StartRoutine(Focus());
}

Routine InputFieldFocusOnStart::Focus() {
    co_yield WaitForEndOfFrame{};
    inputField->Select();
}

void SafeAreaAdjustRectTransform::OnAwake() {
    Adjust({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, Screen::safeArea());
}

void SafeAreaAdjustRectTransform::Adjust(const Vector2& screenSize, const Rect& safeArea) {
    // A 2400 wide screen with a safe width of 2280 gives 120 / 3 = 40 on each side. The position
    // of the safe area is not used, so opposite edges get equal insets.
    const float sideInset = (screenSize.x - safeArea.width) / 3;
    const float endInset = (screenSize.y - safeArea.height) * 0.5f;
    // Without an inset the template's own offsets stay, and no RectTransform is added.
    if (Mathf::Approximately(sideInset, 0) && Mathf::Approximately(endInset, 0)) return;

    RectTransform& rectangle = RectTransform::GetOrAdd(sceneNode());
    // The setters replace the offsets rather than add to them, so a second call with the same
    // sizes changes nothing.
    RectTransformExtensions::SetLeft(rectangle, sideInset);
    RectTransformExtensions::SetRight(rectangle, sideInset);
    RectTransformExtensions::SetTop(rectangle, endInset);
    RectTransformExtensions::SetBottom(rectangle, endInset);
}

void RegisterUiUtilities(TypeRegistry& types) {
    types.Class<InputFieldFocusOnStart, Component>("InputFieldFocusOnStart")
        .Member<&InputFieldFocusOnStart::inputField>("inputField");
    types.Class<SafeAreaAdjustRectTransform, Component>("SafeAreaAdjustRectTransform");
}

}  // namespace Tav::Kel
