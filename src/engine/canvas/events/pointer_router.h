// Turns the frame's pointer input into the calls that `pointer_events.h` describes.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/events/pointer_events.h"

namespace Tav {

class CanvasSystem;
struct PointerInput;

class PointerRouter {
public:
    explicit PointerRouter(CanvasSystem& system) : system_(system) {}

    int dragThreshold = 10;  ///< Pixels.

    void DeliverInput();
    SceneNode* Raycast(Vector2 screenPoint);

private:
    /// A pointer that is down.
    struct Contact {
        PointerEventData event;
        Handle<SceneNode> origin;   ///< What was hit at first; drags are offered from there upward.
        Handle<SceneNode> pressed;  ///< Empty once it has had its up.
        Handle<SceneNode> hovered;  ///< The press handler that the pointer is over.
        Handle<SceneNode> dragged;
        bool isDragging = false;
    };

    void Deliver(const PointerInput& input);
    void Press(const PointerInput& input);
    void Move(Contact& contact, Vector2 position);
    void TryBeginDrag(Contact& contact);
    void Release(Contact& contact, bool mayClick);
    void Hover(Contact& contact, SceneNode* node);
    void TurnWheel(Vector2 notches);

    CanvasSystem& system_;
    std::map<int, Contact> contacts_;  ///< By pointer id.
    std::vector<CanvasItem> items_;
    bool hadFocus_ = true;
};

}  // namespace Tav
