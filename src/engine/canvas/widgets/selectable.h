// Widgets that are pressed. Without any set-up, the node and all below it sink and darken under the pointer,
// and turn grey while the widget is not interactable. The node is hit by its rectangle even if it has no
// graphic.
#pragma once

#include "engine/canvas/events/pointer_events.h"
#include "engine/canvas/ui_behaviour.h"
#include "engine/canvas/widget_event.h"
#include "engine/scene/scene_event.h"

namespace Tav {

class Selectable : public UIBehaviour, public IPressHandler {
public:
    /// While false the widget still takes presses, so that they reach nothing behind it, but does not act.
    bool interactable = true;
    /// Off for a widget that should look the same in every state, as a full-screen one should.
    bool showsState = true;

    /// Whether it and every canvas group above it are interactable.
    bool IsInteractable() const;
    /// 1 while it is held, easing back to 0 afterwards.
    float pressDepth() const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;

protected:
    void OnDisable() override;

private:
    void Release();

    bool isPressed_ = false;
    std::optional<float> releasedAt_;  ///< Unscaled time.
};

class Button : public Selectable {
public:
    WidgetEvent<> onClick;
    /// Authored as `onClick`; they run before the listeners.
    SceneEvent clickCalls;

    void OnPointerClick(const PointerEventData& event) override;
};

class Toggle : public Selectable {
public:
    /// Active exactly while the toggle is on. May be missing.
    Handle<SceneNode> checkmark;
    /// Raised on every change, from code too.
    WidgetEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void OnStart() override;

private:
    friend void RegisterSelectables(TypeRegistry& types);

    void ShowValue();

    bool isOn_ = false;
};

void RegisterSelectables(TypeRegistry& types);

}  // namespace Tav
