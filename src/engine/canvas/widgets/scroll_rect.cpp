/*
 * Scrolls by shifting the content's anchored position. TravelOn measures an axis afresh from the
 * current rectangles; the drag, the wheel and the glide work out a new offset from it and hand the
 * difference to MoveContent. OnDrag collects its movement in movedThisFrame_, which OnLateUpdate
 * turns into velocity_. Once the drag ends, Coast uses up that velocity and draws the content back
 * inside its ends.
 */
#include "engine/canvas/widgets/scroll_rect.h"

#include "engine/canvas/canvas_space.h"
#include "engine/system/time.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

// Rates are per second, of an exponential decay; lengths are canvas units.
constexpr float kGlideDecay = 2.5f;
constexpr float kOvershootDecay = 28;
constexpr float kSpringRate = 12;
constexpr float kVelocityFollowRate = 20;
constexpr float kRestingSpeed = 20;
constexpr float kRestingDistance = 0.5f;
constexpr float kRubberGive = 0.55f;
constexpr float kWheelStep = 180;

/// How far content follows a pull beyond its end: never farther than the viewport is long.
float Stretch(float pull, float viewSize) {
    // In a viewport of 400, a pull of 400 gives 220 * 400 / 620, about 142. The result approaches
    // 400 as the pull grows.
    return viewSize > 0 ? pull * kRubberGive * viewSize / (std::abs(pull) * kRubberGive + viewSize) : 0;
}

}  // namespace

/// On one axis: where the content's lower edge is, and may be, relative to the viewport's.
struct ScrollRect::Travel {
    float offset = 0;
    float lowest = 0;
    float highest = 0;
    float viewSize = 0;

    // True only if the content is longer than the view. Then `highest` is 0 and `lowest` is
    // negative, so that normalizedPosition can divide by it.
    bool hasRoom() const { return highest - lowest > kRestingDistance; }
    float Clamp(float wanted) const { return Mathf::Clamp(wanted, lowest, highest); }
};

RectTransform* ScrollRect::content() const {
    const SceneNode& holder = viewport().sceneNode();
    return content_ || holder.children().empty() ? content_.get()
                                                 : RectTransform::Of(*holder.children().front());
}

RectTransform& ScrollRect::viewport() const {
    return viewport_ ? *viewport_ : rectTransform();
}

ScrollRect::Travel ScrollRect::TravelOn(RectAxis axis) const {
    const RectTransform* moved = content();
    if (!moved) {
        return {};
    }
    const Rect view = viewport().rect();
    const Rect area = LocalToAncestor(moved->sceneNode(), &viewport().sceneNode()).MapRect(moved->rect());
    const float slack = view.size()[axis] - area.size()[axis];
    // Content that fits rests where its pivot says.
    const float highest = slack > 0 ? slack * moved->pivot()[axis] : 0;
    // Content of 1000 in a view of 400 has a slack of -600 and lies between -600, where its top
    // shows, and 0, where its bottom shows. Content of 300 has a slack of 100; with its pivot at 1
    // both limits are 100, flush with the top.
    return {(area.min() - view.min())[axis], slack > 0 ? highest : slack, highest, view.size()[axis]};
}

void ScrollRect::MoveContent(RectAxis axis, float distance) {
    if (RectTransform* moved = content(); moved && distance != 0) {
        Vector2 position = moved->anchoredPosition();
        position[axis] += distance;
        moved->SetAnchoredPosition(position);
    }
}

Vector2 ScrollRect::normalizedPosition() const {
    Vector2 position(0, 1);
    for (const RectAxis axis : {HorizontalAxis, VerticalAxis}) {
        if (const Travel travel = TravelOn(axis); travel.hasRoom()) {
            position[axis] = travel.offset / travel.lowest;
        }
    }
    return position;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    Canvas::ForceUpdateCanvases();
    velocity_ = {};
    for (const RectAxis axis : {HorizontalAxis, VerticalAxis}) {
        // A NaN or infinite coordinate leaves its axis alone. Finite ones are not clamped: outside
        // 0..1 the content lands beyond an end, and Coast brings it back if the axis is allowed.
        if (const Travel travel = TravelOn(axis); travel.hasRoom() && std::isfinite(position[axis])) {
            MoveContent(axis, position[axis] * travel.lowest - travel.offset);
        }
    }
}

bool ScrollRect::TakesDrag(const PointerEventData& event) const {
    // So that a row and the column around it each get the drags that go their way.
    const Vector2 way = rectTransform().ScreenToLocalVector(event.position - event.pressPosition);
    return Allows(std::abs(way.x) > std::abs(way.y) ? HorizontalAxis : VerticalAxis);
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
    // The first pointer keeps the drag, and others are ignored until it ends.
    if (!draggingPointer_) {
        draggingPointer_ = event.pointerId;
        pulledOffset_ = {TravelOn(HorizontalAxis).offset, TravelOn(VerticalAxis).offset};
        velocity_ = {};
    }
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    if (draggingPointer_ != event.pointerId) {
        return;
    }
    // Summed without resistance, because stretching an offset that is already stretched would
    // compound with each event.
    pulledOffset_ += viewport().ScreenToLocalVector(event.delta);
    for (const RectAxis axis : {HorizontalAxis, VerticalAxis}) {
        if (Allows(axis)) {
            const Travel travel = TravelOn(axis);
            // With ends at -600 and 0 in a view of 400, a pull to 100 gives 0 for `within` and a
            // stretch of 55 * 400 / 455, so the content stands about 48 beyond its end.
            const float within = travel.Clamp(pulledOffset_[axis]);
            const float distance =
                within + Stretch(pulledOffset_[axis] - within, travel.viewSize) - travel.offset;
            MoveContent(axis, distance);
            movedThisFrame_[axis] += distance;
        }
    }
}

void ScrollRect::OnEndDrag(const PointerEventData& event) {
    if (draggingPointer_ == event.pointerId) {
        // velocity_ is left as it is, and becomes the fling.
        draggingPointer_.reset();
    }
}

bool ScrollRect::OnWheel(Vector2 notches) {
    const RectAxis axis = vertical ? VerticalAxis : HorizontalAxis;
    const Travel travel = TravelOn(axis);
    if (!Allows(axis) || !travel.hasRoom()) {
        return false;
    }
    // A positive y moves vertical content down, to show what is above, and horizontal content
    // right, to show what is left of it.
    const float distance = (vertical ? -notches.y : notches.y - notches.x) * kWheelStep;
    MoveContent(axis, travel.Clamp(travel.offset + distance) - travel.offset);
    velocity_ = {};
    return true;
}

void ScrollRect::OnDisable() {
    // A pointer kept here would make OnBeginDrag refuse later drags.
    draggingPointer_.reset();
    velocity_ = {};
}

void ScrollRect::OnLateUpdate() {
    const float seconds = Time::unscaledDeltaTime();
    // Taken before the check below, so that the movement of a frame without duration does not
    // count in the next one.
    const Vector2 moved = std::exchange(movedThisFrame_, {});
    if (seconds <= 0) {
        return;
    }
    if (draggingPointer_) {
        // The exponential makes the smoothing independent of the frame rate: at 60 frames per
        // second about 72% of the old velocity stays. While the pointer is held still it fades, so
        // that a late release does not fling.
        velocity_ = Vector2::Lerp(moved / seconds, velocity_, std::exp(-kVelocityFollowRate * seconds));
        return;
    }
    // Content that has just been filled must not be pulled back to the ends it had before.
    Canvas::ForceUpdateCanvases();
    for (const RectAxis axis : {HorizontalAxis, VerticalAxis}) {
        if (Allows(axis)) {
            Coast(axis, seconds);
        }
    }
}

void ScrollRect::Coast(RectAxis axis, float seconds) {
    const Travel travel = TravelOn(axis);
    const bool isBeyondEnd = travel.Clamp(travel.offset) != travel.offset;
    float& speed = velocity_[axis];
    // Over a sixtieth of a second the speed keeps about 96% inside the ends, but 63% beyond them.
    speed *= std::exp(-(isBeyondEnd ? kOvershootDecay : kGlideDecay) * seconds);
    if (std::abs(speed) < kRestingSpeed) {
        speed = 0;
    }
    const float glided = travel.offset + speed * seconds;
    const float overshoot = (glided - travel.Clamp(glided)) * std::exp(-kSpringRate * seconds);
    // Decay alone would never quite arrive, so the last half unit is dropped. Content that fits
    // has both limits in one place, so here any distance from it is overshoot.
    const float target = travel.Clamp(glided) + (std::abs(overshoot) < kRestingDistance ? 0 : overshoot);
    MoveContent(axis, target - travel.offset);
}

void RegisterScrollRect(TypeRegistry& types) {
    types.Class<ScrollRect, UIBehaviour>("ScrollRect")
        .Member<&ScrollRect::horizontal>("horizontal")
        .Member<&ScrollRect::vertical>("vertical")
        .Member<&ScrollRect::content_>("content")
        .Member<&ScrollRect::viewport_>("viewport");
}

}  // namespace Tav
