/*
 * Turns a finger or a stick into down, move and up events. A touch lives in touch_ from OnDown to
 * OnUp: drags only note the finger's latest point, OnFrame makes an event of it once per frame,
 * and OnUp publishes the last one as the release. FollowStick feeds the same streams without the
 * view. The order differs at the end: a finger sends its release before the final zero move, a
 * stick after it.
 */
#include "hud/input/track_pad.h"

#include "engine/canvas/canvas_streams.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/system/time.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

void TrackPadViewModel::FollowStick(const Observable<Vector2>& stick, TrackPadEventData (*moveOf)(Vector2),
                                    bool releaseIsDrag) {
    stick.Subscribe(*this,
                    [this, moveOf, releaseIsDrag, wasHeld = std::optional<bool>()](Vector2 position) mutable {
                        const bool isHeld = position != Vector2::zero;
                        // wasHeld starts empty, and an empty optional equals neither true nor
                        // false, so the first reading sends a move but no down or up.
                        const bool hasChanged = std::exchange(wasHeld, isHeld) == !isHeld;
                        onPointerMove.OnNext(moveOf(position));
                        if (hasChanged && isHeld) onPointerDown.OnNext({.recognizedAsDrag = true});
                        if (hasChanged && !isHeld) onPointerUp.OnNext({.recognizedAsDrag = releaseIsDrag});
                    });
}

Observable<bool> ShowHintWhenIdle(const Observable<TrackPadEventData>& dismiss,
                                  const Observable<TrackPadEventData>& release, float delay) {
    // With a delay of 3, a touch at 10 that is released at 11 brings the hint back at 14. Another
    // one at 13 makes Switch drop this wait and start a new one.
    const Observable<bool> hiddenForAWhile =
        release.Take(1).Delay(TimeSpan::FromSeconds(delay)).Select([] { return true; }).StartWith(false);
    return dismiss.Select([hiddenForAWhile] { return hiddenForAWhile; }).Switch().StartWith(true);
}

void TrackPadView::Bind(const Ptr<TrackPadViewModel>& viewModel, ITypedBinder&,
                        CompositeDisposable& container) {
    const TrackPadViewModel& pad = *viewModel;
    // The view may be bound again, so a touch from the previous binding is dropped and the pad put
    // back to rest at once.
    touch_.reset();
    OnFrame(pad);
    pad.visibleBackground.Subscribe(container, [area = touchPadArea](bool isVisible) {
        if (area) area->SetEnabled(isVisible);
    });

    SceneNode& zone = touchScreen->sceneNode();
    WhenPointerDown(zone).Subscribe(
        container, [this, &pad](const PointerEventData& pointer) { OnDown(pad, pointer.position); });
    // Only notes the point. The frame update sends the moves, so a finger that holds still goes on
    // steering.
    WhenDrag(zone).Subscribe(container, [this](const PointerEventData& pointer) {
        if (touch_) touch_->screenPoint = pointer.position;
    });
    WhenPointerUp(zone).Subscribe(container, [this, &pad] { OnUp(pad); });
    Observables::EveryUpdate().Subscribe(container, [self = Handle<TrackPadView>(this), &pad] {
        if (!self) return;
        // A pad that is hidden under a finger hears of no release, and would steer for ever.
        if (self->touch_ && !self->touchScreen->isActiveAndEnabled()) {
            self->touch_.reset();
            // No release is sent, so hiding the pad stops the movement without firing a shot.
            pad.onPointerMove.OnNext({});
        }
        self->OnFrame(pad);
    });
}

void TrackPadView::OnDown(const TrackPadViewModel& pad, Vector2 screenPoint) {
    RectTransform& area = touchPadArea->rectTransform();
    // The pad must move first, because the origin is measured in its space.
    area.SetLocalPosition(Vector3(touchScreen->rectTransform().ScreenToLocalPoint(screenPoint)));
    touch_ = Touch{screenPoint, area.ScreenToLocalPoint(screenPoint), Time::time()};
    pad.onPointerDown.OnNext({});
}

void TrackPadView::OnFrame(const TrackPadViewModel& pad) {
    RectTransform& area = touchPadArea->rectTransform();
    if (!touch_) {
        // Each position is compared first, so a resting pad does not write its transforms in every
        // frame.
        if (area.localPosition() != defaultPosition->localPosition())
            area.SetLocalPosition(defaultPosition->localPosition());
        if (targetPointer->localPosition() != Vector3::zero) targetPointer->SetLocalPosition(Vector3::zero);
        return;
    }
    const Vector2 travel = area.ScreenToLocalPoint(touch_->screenPoint) - touch_->origin;
    const Vector2 direction = Vector2::Scale(travel.normalized(), pad.limits.xy());
    const float width = area.rect().width;
    // Keeps the knob inside the pad: with widths of 300 and 100 it moves at most 100 units. This
    // limits the drawing, not the output.
    targetPointer->SetLocalPosition(
        Vector3(direction * std::min(travel.magnitude(), (width - targetPointer->rect().width) / 2)));

    // With a sensitivity of 5, a travel of 100 units gives 0.5, and 200 or more give 1.
    const Vector2 delta = direction * std::min(travel.magnitude() / 1000 * pad.sensitivity, 1.0f);
    // A pad 300 wide with an inner area of 60 gives 0.1. It is compared with the output, not with
    // the travel, so a higher sensitivity makes drags begin sooner.
    const float dragThreshold = touchPadAreaNoShoot->rectTransform().rect().width / width / 2;
    touch_->output = {delta, delta.magnitude() > dragThreshold};
    pad.onPointerMove.OnNext(TrackPadEventData(touch_->output));
}

void TrackPadView::OnUp(const TrackPadViewModel& pad) {
    // Empty when the pad was hidden under the finger.
    if (!touch_) return;
    TrackPadEventData release = touch_->output;
    // The drag flag of the last frame is kept beside this one, so a release can carry both.
    release.recognizedAsClick = Time::time() - touch_->startTime <= pad.clickTimeThreshold;
    touch_.reset();
    // Must come before the empty move, or listeners would find the aim already cleared.
    pad.onPointerUp.OnNext(release);
    pad.onPointerMove.OnNext({});
}

void RegisterTrackPad(TypeRegistry& types) {
    types.Class<TrackPadViewModel>("TrackPadViewModel")
        .Member<&TrackPadViewModel::visibleBackground>("visibleBackground");
    types.Class<TrackPadView, ViewBase>("TrackPadView")
        .Member<&TrackPadView::touchScreen>("touchScreen")
        .Member<&TrackPadView::touchPadArea>("touchPadArea")
        .Member<&TrackPadView::touchPadAreaNoShoot>("touchPadAreaNoShoot")
        .Member<&TrackPadView::targetPointer>("targetPointer")
        .Member<&TrackPadView::defaultPosition>("defaultPosition");
}

}  // namespace Tav::Kel
