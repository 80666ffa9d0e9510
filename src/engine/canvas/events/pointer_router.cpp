/*
 * Turns input events into calls on the handlers of scene nodes. Raycast finds the topmost node
 * under a point, and from there the search goes upward to a node with a willing handler. Each
 * pointer that is down has a Contact, made by Press, updated by Move and ended by Release, which
 * remembers the nodes that were pressed, are hovered and are being dragged. Moves and lifts of a
 * pointer without a Contact are ignored.
 */
#include "engine/canvas/events/pointer_router.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphic.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/system/application.h"
#include "engine/system/guarded.h"

namespace Tav {
namespace {

enum class Audience {
    Running,
    /// For the events that end something, which a handler needs even if it was switched off meanwhile.
    All,
};

// A null node is allowed and gets nothing, so callers need not check whether anything was pressed
// or dragged. A handler destroyed by an earlier callback is skipped through its handle.
template <class Handler>
void Send(SceneNode* node, void (Handler::*callback)(const PointerEventData&), const PointerEventData& event,
          Audience audience = Audience::Running) {
    if (!node) {
        return;
    }
    // Chosen beforehand, so that a handler that hides the node does not keep the event from the others.
    std::vector<Handle<Handler>> handlers;
    for (const Ptr<Component>& component : node->components()) {
        auto* handler = As<Handler>(component.get());
        if (handler && (audience == Audience::All || component->isActiveAndEnabled())) {
            handlers.emplace_back(handler);
        }
    }
    for (const Handle<Handler>& handler : handlers) {
        if (handler) {
            Guarded([&] { (handler.get()->*callback)(event); });
        }
    }
}

/// The nearest node, from `node` upward, with a running handler that accepts.
template <class Handler, class Accepts>
SceneNode* FindHandler(SceneNode* node, Accepts accepts) {
    // Stops at the first handler that accepts, and the others on that node are not asked.
    for (; node; node = node->parent()) {
        for (const Ptr<Component>& component : node->components()) {
            auto* handler = As<Handler>(component.get());
            if (handler && component->isActiveAndEnabled() && accepts(*handler)) {
                return node;
            }
        }
    }
    return nullptr;
}

SceneNode* FindPressHandler(SceneNode* node) {
    return FindHandler<IPressHandler>(node,
                                      [](const IPressHandler& handler) { return handler.TakesPresses(); });
}

Camera* CameraOf(const SceneNode& node) {
    const Canvas* root = FindRootCanvas(node);
    return root ? root->worldCamera() : nullptr;
}

bool IsHit(const CanvasItem& item, Vector2 point) {
    // A transform with a determinant of 0 has no inverse, so it is ruled out before the point is
    // mapped back. The test in local units also holds for turned rectangles.
    if (!item.clip.Contains(point) || item.toScreen.determinant() == 0 ||
        !item.rect->rect().Contains(item.toScreen.UnmapPoint(point))) {
        return false;
    }
    return !item.graphic || item.graphic->IsRaycastLocationValid(point, CameraOf(item.rect->sceneNode()));
}

/// Canvases on top come after those of every camera.
float DrawingDepthOf(const Canvas* root) {
    const Camera* camera = DrawingCameraOf(*root);
    return camera ? camera->depth : Mathf::Infinity;
}

}  // namespace

// Goes through the canvases from the greatest depth down. Sorting order counts only among canvases
// of equal depth, so these are collected together: depths 0, 0, 1 and infinity take up to three
// rounds, with both zeros in the last.
SceneNode* PointerRouter::Raycast(Vector2 screenPoint) {
    system_.Update();
    std::vector<Canvas*> roots = system_.RootCanvases();
    std::ranges::stable_sort(roots, {}, DrawingDepthOf);
    while (!roots.empty()) {
        const auto topmost = std::ranges::find(roots, DrawingDepthOf(roots.back()), DrawingDepthOf);
        CollectItems(std::span(topmost, roots.end()), WalkPurpose::Pointer, items_);
        // Items run from back to front, so the first hit from the end is the topmost.
        for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
            if (IsHit(*item, screenPoint)) {
                return &item->rect->sceneNode();
            }
        }
        roots.erase(topmost, roots.end());
    }
    return nullptr;
}

void PointerRouter::DeliverInput() {
    for (const InputEvent& event : Input::events()) {
        if (const auto* pointer = std::get_if<PointerInput>(&event)) {
            Deliver(*pointer);
        } else if (const auto* wheel = std::get_if<WheelInput>(&event)) {
            TurnWheel(wheel->delta);
        }
    }
    // The right side reads the value just stored, so this holds only in the call that finds the
    // focus lost. Each contact then ends without a click.
    if (std::exchange(hadFocus_, Application::isFocused()) && !hadFocus_) {
        for (auto& [id, contact] : std::exchange(contacts_, {})) {
            Release(contact, false);
        }
    }
}

void PointerRouter::Deliver(const PointerInput& input) {
    if (const auto found = contacts_.find(input.pointerId); found != contacts_.end()) {
        Contact& contact = found->second;
        // A lift also moves the pointer first, so that hover and drag are right for the place
        // where it was lifted.
        if (input.action == PointerAction::Move || input.action == PointerAction::Up) {
            Move(contact, input.position);
        }
        // A second Down for a pointer already held also lands here: the old press ends without a
        // click before the new one starts.
        if (input.action != PointerAction::Move) {
            Release(contact, input.action == PointerAction::Up);
            contacts_.erase(found);
        }
    }
    if (input.action == PointerAction::Down) {
        Press(input);
    }
}

void PointerRouter::Press(const PointerInput& input) {
    SceneNode* hit = Raycast(input.position);
    // Made even if nothing was hit, so that later events of this pointer find it.
    Contact& contact = contacts_[input.pointerId];
    contact.event = {.pointerId = input.pointerId,
                     .position = input.position,
                     .pressPosition = input.position,
                     .pressEventCamera = hit ? CameraOf(*hit) : nullptr,
                     .currentRaycast = hit};
    contact.origin = hit;
    contact.pressed = contact.hovered = FindPressHandler(hit);
    Send(contact.pressed, &IPressHandler::OnPointerDown, contact.event);
}

void PointerRouter::Move(Contact& contact, Vector2 position) {
    PointerEventData& event = contact.event;
    const Vector2 delta = position - std::exchange(event.position, position);
    event.currentRaycast = Raycast(position);
    // Done even without movement, since nodes may have moved under a still pointer.
    Hover(contact, FindPressHandler(event.currentRaycast));
    if (delta == Vector2::zero) {
        return;
    }
    if (!contact.isDragging) {
        TryBeginDrag(contact);
    }
    // Set only around the drag event. With a threshold of 10 and two moves of 6, a drag that takes
    // over from the press starts at the second, and its first event carries 6, not 12.
    event.delta = delta;
    Send(contact.dragged, &IDragHandler::OnDrag, event);
    event.delta = {};
}

void PointerRouter::TryBeginDrag(Contact& contact) {
    const PointerEventData& event = contact.event;
    // The search starts at the node that was hit, which may lie below the pressed one. If it has
    // been destroyed, the pressed node stands in.
    SceneNode* start = contact.origin ? contact.origin : contact.pressed;
    SceneNode* target = FindHandler<IDragHandler>(
        start, [&](const IDragHandler& handler) { return handler.TakesDrag(event); });
    // The pressed node may drag its own press at once. Any other target has to wait for the
    // threshold, and a distance equal to it is enough.
    const bool takesOver = target != contact.pressed.get();
    const float distance = Vector2::Distance(event.position, event.pressPosition);
    if (!target || (takesOver && distance < static_cast<float>(dragThreshold))) {
        return;
    }
    if (takesOver) {
        // Clearing the pressed node is what cancels the click, and its up comes before the new
        // node's begin.
        Send(std::exchange(contact.pressed, nullptr), &IPressHandler::OnPointerUp, event, Audience::All);
    }
    contact.isDragging = true;
    contact.dragged = target;
    Send(contact.dragged, &IDragHandler::OnBeginDrag, event);
}

void PointerRouter::Release(Contact& contact, bool mayClick) {
    // Decided before the up is sent, since its handlers may change what is there. The order is up,
    // click, end of drag, exit.
    const bool clicks = mayClick && contact.pressed == contact.hovered;
    Send(contact.pressed, &IPressHandler::OnPointerUp, contact.event, Audience::All);
    if (clicks) {
        Send(contact.pressed, &IPressHandler::OnPointerClick, contact.event);
    }
    Send(contact.dragged, &IDragHandler::OnEndDrag, contact.event, Audience::All);
    Hover(contact, nullptr);
}

void PointerRouter::Hover(Contact& contact, SceneNode* node) {
    // Compares nodes with press handlers, not the graphics that were hit, so moving between the
    // children of one button is no exit.
    if (contact.hovered.get() != node) {
        Send(std::exchange(contact.hovered, node), &IPressHandler::OnPointerExit, contact.event);
    }
}

void PointerRouter::TurnWheel(Vector2 notches) {
    // The search itself delivers the event: each handler asked gets OnWheel, until one returns
    // true.
    FindHandler<IDragHandler>(Raycast(Input::mousePosition()),
                              [&](IDragHandler& handler) { return handler.OnWheel(notches); });
}

int EventSystem::pixelDragThreshold() {
    return GetModule<CanvasSystem>().pointers().dragThreshold;
}

void EventSystem::SetPixelDragThreshold(int pixels) {
    // Read at each movement, so it also applies to presses under way. At 0, any movement starts a
    // drag.
    GetModule<CanvasSystem>().pointers().dragThreshold = pixels;
}

SceneNode* EventSystem::Raycast(Vector2 screenPoint) {
    return GetModule<CanvasSystem>().pointers().Raycast(screenPoint);
}

SceneNode* EventSystem::FindPressTarget(Vector2 screenPoint) {
    return FindPressHandler(Raycast(screenPoint));
}

}  // namespace Tav
