/*
 * Turns pointer events into a held state, a fading press depth and the actions of buttons and
 * toggles. A press counts only if the widget is interactable when it begins, and its end starts a
 * fade that is worked out on demand from the unscaled clock. A click checks interactability anew,
 * whatever became of the press.
 */
#include "engine/canvas/widgets/selectable.h"

#include "engine/canvas/canvas.h"
#include "engine/system/time.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

constexpr float kRiseSeconds = 0.1f;

}  // namespace

bool Selectable::IsInteractable() const {
    // A disabled group forbids nothing, even with its own flag off.
    const auto forbids = [](const CanvasGroup* group) { return group->enabled() && !group->interactable; };
    return interactable &&
           std::ranges::none_of(sceneNode().GetComponentsInParent<CanvasGroup>(true), forbids);
}

float Selectable::pressDepth() const {
    if (isPressed_) {
        return 1;
    }
    // Released 0.025 s ago, it gives 1 - 0.25 = 0.75; with no release recorded it gives 0.
    return releasedAt_ ? 1 - Mathf::Clamp01((Time::unscaledTime() - *releasedAt_) / kRiseSeconds) : 0;
}

void Selectable::OnPointerDown(const PointerEventData& /*event*/) {
    isPressed_ = IsInteractable();
}

void Selectable::OnPointerUp(const PointerEventData& /*event*/) {
    Release();
}

void Selectable::OnPointerExit(const PointerEventData& /*event*/) {
    Release();
}

void Selectable::Release() {
    // If the pointer leaves and is then released, the second call finds nothing held and does not
    // restart the fade.
    if (std::exchange(isPressed_, false)) {
        releasedAt_ = Time::unscaledTime();
    }
}

void Selectable::OnDisable() {
    // Not through `Release`, so a widget enabled again shows no leftover fade.
    isPressed_ = false;
    releasedAt_.reset();
}

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    if (IsInteractable()) {
        clickCalls.Invoke();
        onClick.Invoke();
    }
}

void Toggle::SetIsOn(bool on) {
    if (Change(isOn_, on)) {
        // The checkmark is updated first, so listeners already see it match the new value.
        ShowValue();
        onValueChanged.Invoke(on);
    }
}

void Toggle::OnPointerClick(const PointerEventData& /*event*/) {
    if (IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::OnStart() {
    // The registered field can be filled without `SetIsOn`, so the checkmark is matched to it
    // here, without an event.
    ShowValue();
}

void Toggle::ShowValue() {
    if (checkmark) {
        checkmark->SetActive(isOn_);
    }
}

void RegisterSelectables(TypeRegistry& types) {
    types.Class<Selectable, UIBehaviour>("Selectable")
        .Member<&Selectable::interactable>("interactable")
        .Member<&Selectable::showsState>("showsState");
    types.Class<Button, Selectable>("Button").Member<&Button::clickCalls>("onClick");
    types.Class<Toggle, Selectable>("Toggle")
        .Member<&Toggle::checkmark>("checkmark")
        .Member<&Toggle::isOn_>("isOn");
}

}  // namespace Tav
