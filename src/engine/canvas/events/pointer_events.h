// How components hear of pointers. A press goes to the topmost graphic, and from there up to the nearest node
// that has a handler; every handler on that node gets it. That node keeps the pointer until it is lifted, and
// each pointer is on its own. A press always ends with an up and a drag with an end, unless the node is
// destroyed.
#pragma once

#include "engine/scene/handle.h"
#include "runtime/math/vector.h"

namespace Tav {

class Camera;
class SceneNode;

/// Positions are pixels from the screen's lower left corner. `RectTransform::ScreenToLocalVector` turns a
/// movement into canvas units.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    /// Since the previous event of this pointer. The movement that starts a drag is given to the first drag
    /// event; the begin and end events carry none.
    Vector2 delta;
    Vector2 pressPosition;
    /// Of the canvas that was pressed; null for one that has none.
    Handle<Camera> pressEventCamera;
    /// The topmost node under the pointer, or null.
    Handle<SceneNode> currentRaycast;
};

class IPressHandler {
public:
    virtual ~IPressHandler() = default;

    /// False lets presses pass to the ancestors.
    virtual bool TakesPresses() const { return true; }
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    /// The pointer was lifted or cancelled, or an ancestor took it for a drag.
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    /// After the up, if the pointer was lifted over the node that it pressed.
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
    /// A pointer that is down left the node, or was lifted over it.
    virtual void OnPointerExit(const PointerEventData& /*event*/) {}
};

/// A node that also took the press is dragged from the first movement, and keeps its click. Any other waits
/// for the drag threshold, and then cancels the click.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;

    /// Asked when the pointer has moved from `pressPosition` to `position`. False passes the drag upward.
    virtual bool TakesDrag(const PointerEventData& /*event*/) const { return true; }
    virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& /*event*/) {}
    /// The mouse wheel turned; +y is away from the user. False passes it upward.
    virtual bool OnWheel(Vector2 /*notches*/) { return false; }
};

namespace EventSystem {

/// How far a pointer moves before a press becomes a drag.
int pixelDragThreshold();
void SetPixelDragThreshold(int pixels);

/// The node of the topmost graphic that takes the pointer at a screen point, or null.
SceneNode* Raycast(Vector2 screenPoint);
/// The node whose handlers a press at a screen point would reach, or null.
SceneNode* FindPressTarget(Vector2 screenPoint);

}  // namespace EventSystem
}  // namespace Tav
