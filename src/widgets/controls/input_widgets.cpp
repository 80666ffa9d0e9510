/*
 * Implements a two-state switch, a button that flips the visibility of nodes, a drag that carries
 * a hidden node, and a drag threshold derived from screen density. The switch and the button act
 * by activating and deactivating scene nodes. A drag saves the root's position and parent when it
 * begins, moves the root on each step, and puts both back at the end, so the three handlers must
 * run in that order.
 */
#include "widgets/controls/input_widgets.h"

#include "engine/canvas/widgets/selectable.h"
#include "engine/graphics/camera.h"
#include "engine/system/screen.h"
#include "runtime/math/mathf.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

void CheckBox::SetIsChecked(bool checked) {
    isChecked_ = checked;
    Apply();
}

void CheckBox::Toggle() {
    // The contents are switched before the event is raised, so listeners already see the new
    // state.
    SetIsChecked(!isChecked_);
    toggled_.Invoke(isChecked_);
}

void CheckBox::Apply() {
    if (checkedContent_) checkedContent_->SetActive(isChecked_);
    if (uncheckedContent_) uncheckedContent_->SetActive(!isChecked_);
}

void ToggleActivityButton::Toggle() {
    // Flips each target's own flag, whatever its ancestors' state: one shown and one hidden target
    // swap places.
    for (const Handle<SceneNode>& target : targets_) target->SetActive(!target->activeSelf());
}

void ToggleActivityButton::OnEnable() {
    // The subscription lasts until OnDisable clears it, so a disabled component ignores clicks.
    clicks_ = Require(GetComponent<Button>()).onClick.Subscribe([this] { Toggle(); });
}

void DragSource::OnAwake() {
    draggedRoot_->sceneNode().SetActive(false);
}

void DragSource::OnBeginDrag(const PointerEventData& event) {
    // Raised before the position and parent are saved, so what a listener changes on the root here
    // counts as its original state.
    beginDrag.Invoke();
    SceneNode& root = draggedRoot_->sceneNode();
    originalDraggedRootPosition_ = draggedRoot_->position();
    originalDraggedRootParent_ = root.parent();
    if (const Camera* camera = event.pressEventCamera) {
        z_ = camera->transform().InverseTransformVector(originalDraggedRootPosition_).z;
    }
    // Needs z_ from above, because PointerInWorld reads it. Keeping the distance stops the root
    // from jumping to the pointer: without a camera, a root at x 100 grabbed at x 90 stays 10
    // ahead.
    offset_ = originalDraggedRootPosition_ - PointerInWorld(event);

    if (const auto* environment = GetComponentInParent<DragEnvironment>()) {
        root.SetParent(&environment->draggingParent->sceneNode());
    }
    root.SetActive(true);
}

void DragSource::OnDrag(const PointerEventData& event) {
    draggedRoot_->SetPosition(PointerInWorld(event) + offset_);
    dragOver.Invoke(event.currentRaycast);
}

void DragSource::OnEndDrag(const PointerEventData& event) {
    SceneNode& root = draggedRoot_->sceneNode();
    root.SetActive(false);
    root.SetParent(originalDraggedRootParent_);
    // Set after the parent, so that whatever the change of parent does to the position is
    // overwritten. Listeners of endDrag then find the root hidden and back home.
    draggedRoot_->SetPosition(originalDraggedRootPosition_);
    endDrag.Invoke(event.currentRaycast);
}

// The world of a canvas without a camera is the screen itself.
Vector3 DragSource::PointerInWorld(const PointerEventData& event) const {
    const Vector3 pointer(event.position.x, event.position.y, z_);
    return event.pressEventCamera ? event.pressEventCamera->ScreenToWorldPoint(pointer) : pointer;
}

int DragTresholdSetter::ThresholdFor(float dotsPerInch) const {
    // Rounds up to whole pixels: 96 dots per inch at 0.1 inches gives 9.6, hence 10. A density of
    // zero or less selects the fallback.
    return dotsPerInch > 0 ? Mathf::CeilToInt(dotsPerInch * dragThresholdInInches)
                           : fallbackDragThresholdInPixels;
}

void DragTresholdSetter::OnStart() {
    EventSystem::SetPixelDragThreshold(ThresholdFor(Screen::dpi()));
}

void RegisterInputWidgets(TypeRegistry& types) {
    types.Class<CheckBox, Component>("CheckBox")
        .Member<&CheckBox::checkedContent_>("checkedContent")
        .Member<&CheckBox::uncheckedContent_>("uncheckedContent")
        .Member<&CheckBox::isChecked_>("isChecked")
        .Method<&CheckBox::Toggle>("Toggle")
        .Method<&CheckBox::Apply>("Apply");
    types.Class<ToggleActivityButton, Component>("ToggleActivityButton")
        .Member<&ToggleActivityButton::targets_>("targets")
        .Method<&ToggleActivityButton::Toggle>("Toggle");
    types.Class<DragEnvironment, Component>("DragEnvironment")
        .Member<&DragEnvironment::draggingParent>("draggingParent");
    types.Class<DragSource, UIBehaviour>("DragSource").Member<&DragSource::draggedRoot_>("draggedRoot");
    types.Class<DragTresholdSetter, Component>("DragTresholdSetter")
        .Member<&DragTresholdSetter::dragThresholdInInches>("dragThresholdInInches")
        .Member<&DragTresholdSetter::fallbackDragThresholdInPixels>("fallbackDragThresholdInPixels");
}

}  // namespace Tav
