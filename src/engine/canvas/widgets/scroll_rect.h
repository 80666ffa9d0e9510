// A window on a larger content, moved by dragging and by the wheel. It glides on after a fling and springs
// back from beyond its ends, in real time. It masks what lies outside its rectangle, and is hit anywhere
// inside it.
#pragma once

#include <optional>

#include "engine/canvas/canvas.h"
#include "engine/canvas/events/pointer_events.h"

namespace Tav {

class ScrollRect : public UIBehaviour, public IDragHandler, public IClipper {
public:
    // These hold back only the user.
    bool horizontal = false;
    bool vertical = true;

    /// By default the first child; null if there is none.
    RectTransform* content() const;
    void SetContent(RectTransform* content) { content_ = content; }
    /// The content's parent or an ancestor of it; by default the node's own rectangle.
    RectTransform& viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

    /// (0, 1) shows the top left of the content. It leaves 0..1 while the content is pulled beyond an end. On
    /// an axis where the content fits, it is that of the top left.
    Vector2 normalizedPosition() const;
    /// Runs pending layouts first, and stops a fling.
    void SetNormalizedPosition(Vector2 position);
    /// Local units per second.
    Vector2 velocity() const { return velocity_; }

    bool TakesDrag(const PointerEventData& event) const override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
    bool OnWheel(Vector2 notches) override;

protected:
    void OnDisable() override;

private:
    friend void RegisterScrollRect(TypeRegistry& types);
    struct Travel;

    void OnLateUpdate() override;

    bool Allows(RectAxis axis) const { return axis == HorizontalAxis ? horizontal : vertical; }
    Travel TravelOn(RectAxis axis) const;
    void MoveContent(RectAxis axis, float distance);
    void Coast(RectAxis axis, float seconds);

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    std::optional<int> draggingPointer_;
    Vector2 pulledOffset_;  ///< Where the drag would have put the content if the ends did not resist.
    Vector2 movedThisFrame_;
    Vector2 velocity_;
};

void RegisterScrollRect(TypeRegistry& types);

}  // namespace Tav
