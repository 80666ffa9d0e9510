// A floating stick. Touches and gamepads push into the same three streams, so whoever reads them treats both
// alike.
#pragma once

#include "binding/views/view.h"
#include "runtime/math/vector.h"
#include "runtime/reactive/reactive_property.h"

namespace Tav {
class Graphic;
class RectTransform;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

struct TrackPadEventData {
    Vector2 delta;  ///< x to the right, y up; no longer than 1.
    bool recognizedAsDrag = false;
    bool recognizedAsClick = false;
};

class TrackPadViewModel final : public WithCompositeDisposable {
public:
    TrackPadViewModel(float sensitivity, float clickTimeThreshold, Observable<bool> visibleBackground)
        : clickTimeThreshold(clickTimeThreshold),
          sensitivity(sensitivity),
          visibleBackground(std::move(visibleBackground)) {}

    const float
        clickTimeThreshold;   ///< Seconds. A touch no longer than this is a click, however far it moved.
    const float sensitivity;  ///< The output for a movement of 1000 units.
    const Vector3 limits{1, 1, 1};
    Subject<TrackPadEventData> onPointerDown;
    Subject<TrackPadEventData> onPointerUp;
    Subject<TrackPadEventData> onPointerMove;
    Observable<bool> visibleBackground;

    /// Reports a stick as a touch that goes down when the stick leaves its rest, and up when it returns.
    /// `moveOf` makes the event for each of its positions.
    void FollowStick(const Observable<Vector2>& stick, TrackPadEventData (*moveOf)(Vector2),
                     bool releaseIsDrag);
};

/// For a hint that the player dismisses by acting: true at first, false from each `dismiss`, and true again
/// `delay` seconds after the first `release` that follows.
Observable<bool> ShowHintWhenIdle(const Observable<TrackPadEventData>& dismiss,
                                  const Observable<TrackPadEventData>& release, float delay);

/// The pad jumps to where a finger lands, and reports in every frame until it lifts.
class TrackPadView final : public View<TrackPadViewModel> {
public:
    Handle<Graphic> touchScreen;          ///< Takes the touches.
    Handle<Graphic> touchPadArea;         ///< The pad itself; a child of that.
    Handle<Graphic> touchPadAreaNoShoot;  ///< Its share of the pad's width sets where a drag begins.
    Handle<RectTransform> targetPointer;  ///< The knob; a child of the pad.
    Handle<RectTransform> defaultPosition;

    void Bind(const Ptr<TrackPadViewModel>& viewModel, ITypedBinder& typedBinder,
              CompositeDisposable& container) override;

private:
    struct Touch {
        Vector2 screenPoint;
        Vector2 origin;  ///< In the pad's space.
        float startTime = 0;
        TrackPadEventData output;
    };

    void OnDown(const TrackPadViewModel& pad, Vector2 screenPoint);
    void OnFrame(const TrackPadViewModel& pad);
    void OnUp(const TrackPadViewModel& pad);

    std::optional<Touch> touch_;
};

void RegisterTrackPad(TypeRegistry& types);

}  // namespace Tav::Kel
