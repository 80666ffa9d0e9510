// Small behaviours that act on clicks and drags without a view model.
#pragma once

#include <vector>

#include "engine/canvas/events/pointer_events.h"
#include "engine/canvas/ui_behaviour.h"
#include "engine/canvas/widget_event.h"

namespace Tav {

class ICheckBox {
public:
    virtual ~ICheckBox() = default;

    virtual bool isChecked() const = 0;
    /// Does not raise `toggled`.
    virtual void SetIsChecked(bool checked) = 0;
    virtual WidgetEvent<bool>& toggled() = 0;
};

/// Shows one of two contents; either may be missing.
class CheckBox : public Component, public ICheckBox {
public:
    bool isChecked() const override { return isChecked_; }
    void SetIsChecked(bool checked) override;
    WidgetEvent<bool>& toggled() override { return toggled_; }

    /// For a button to call.
    void Toggle();
    void Apply();

protected:
    void OnStart() override { Apply(); }

private:
    friend void RegisterInputWidgets(TypeRegistry& types);

    Handle<SceneNode> checkedContent_;
    Handle<SceneNode> uncheckedContent_;
    bool isChecked_ = false;
    WidgetEvent<bool> toggled_;
};

/// Makes the button beside it show the hidden targets and hide the shown ones.
class ToggleActivityButton : public Component {
public:
    void Toggle();

protected:
    void OnEnable() override;
    void OnDisable() override { clicks_ = nullptr; }

private:
    friend void RegisterInputWidgets(TypeRegistry& types);

    std::vector<Handle<SceneNode>> targets_;
    Disposable clicks_;
};

/// Tells the drag sources below it where to carry what they drag.
class DragEnvironment : public Component {
public:
    Handle<Transform> draggingParent;
};

/// Shows a hidden node for the length of a drag, and carries it along with the pointer.
class DragSource : public UIBehaviour, public IDragHandler {
public:
    WidgetEvent<> beginDrag;
    // With the node under the pointer, or null.
    WidgetEvent<SceneNode*> dragOver;
    WidgetEvent<SceneNode*> endDrag;

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

protected:
    void OnAwake() override;

private:
    friend void RegisterInputWidgets(TypeRegistry& types);

    Vector3 PointerInWorld(const PointerEventData& event) const;

    Handle<Transform> draggedRoot_;
    Vector3 offset_;  ///< From the pointer to the root.
    Vector3 originalDraggedRootPosition_;
    Handle<SceneNode> originalDraggedRootParent_;
    float z_ = 0;  ///< How far in front of the camera the pointer is taken to be.
};

/// Makes the drag threshold a physical length, where the screen's density is known.
class DragTresholdSetter : public Component {
public:
    float dragThresholdInInches = 0.1f;
    int fallbackDragThresholdInPixels = 5;

    int ThresholdFor(float dotsPerInch) const;

protected:
    void OnStart() override;
};

void RegisterInputWidgets(TypeRegistry& types);

}  // namespace Tav
