/*
 * Converts between a number and a stretch of a track, in both directions. To show a value, the
 * widgets anchor their parts to shares of the track; to read one, they turn the pointer's place
 * into a share and pass it to their own setter, which redraws and raises the event. The slider
 * keeps the raw request and clamps on reading, while the scrollbar also allows for the length of
 * its handle.
 */
#include "engine/canvas/widgets/slider.h"

#include "runtime/reflection/type_registry.h"

namespace Tav {

RectAxis TrackWidget::axis() const {
    // Relies on the two horizontal directions coming first in the enum.
    return direction <= TrackDirection::RightToLeft ? HorizontalAxis : VerticalAxis;
}

bool TrackWidget::isReversed() const {
    return direction == TrackDirection::RightToLeft || direction == TrackDirection::TopToBottom;
}

void TrackWidget::Span(RectTransform& part, float from, float to) const {
    Vector2 min = part.anchorMin();
    Vector2 max = part.anchorMax();
    // Reversing mirrors the stretch and swaps its ends, so min stays below max: 0 to 0.3 becomes
    // 0.7 to 1. The anchors of the other axis are kept.
    min[axis()] = isReversed() ? 1 - to : from;
    max[axis()] = isReversed() ? 1 - from : to;
    part.SetAnchors(min, max);
}

float TrackWidget::TrackPosition(const PointerEventData& event) const {
    const RectTransform* parent = handleRect ? handleRect->parentRect() : nullptr;
    const RectTransform& track = parent ? *parent : rectTransform();
    const float length = track.rect().size()[axis()];
    const float along = (track.ScreenToLocalPoint(event.position) - track.rect().min())[axis()];
    // A track without length would divide by zero; the pointer then counts as at its low end.
    const float share = length > 0 ? along / length : 0;
    return isReversed() ? 1 - share : share;
}

float Slider::value() const {
    // NaN is caught first because clamping cannot bring it into the range.
    return std::isnan(requestedValue_) ? minValue_ : Mathf::Clamp(requestedValue_, minValue_, maxValue_);
}

float Slider::normalizedValue() const {
    return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetValue(float value) {
    Set(requestedValue_, value);
}

void Slider::SetMinValue(float value) {
    Set(minValue_, value);
}

void Slider::SetMaxValue(float value) {
    Set(maxValue_, value);
}

void Slider::Set(float& field, float newValue) {
    // Compares what `value` reports, not the raw field. With 5 in a range of 0 to 10, raising the
    // maximum to 20 moves the handle from 0.5 to 0.25 but raises no event; lowering it to 4 does
    // raise one.
    const float before = value();
    field = newValue;
    ShowValue();
    if (value() != before) {
        onValueChanged.Invoke(value());
    }
}

void Slider::ShowValue() {
    if (fillRect) {
        Span(*fillRect, 0, normalizedValue());
    }
    if (handleRect) {
        Span(*handleRect, normalizedValue(), normalizedValue());
    }
}

void Slider::OnPointerDown(const PointerEventData& event) {
    TrackWidget::OnPointerDown(event);
    // A press alone already moves the handle to the pointer.
    OnDrag(event);
}

void Slider::OnDrag(const PointerEventData& event) {
    if (handleRect && IsInteractable()) {
        SetValue(Mathf::Lerp(minValue_, maxValue_, TrackPosition(event)));
    }
}

void Scrollbar::SetValue(float value) {
    // NaN differs even from itself, so it would count as a change each time.
    if (!std::isnan(value) && Change(value_, value)) {
        ShowValue();
        onValueChanged.Invoke(value);
    }
}

void Scrollbar::SetSize(float size) {
    if (!std::isnan(size) && Change(size_, Mathf::Clamp01(size))) {
        ShowValue();
    }
}

float Scrollbar::HandleStart() const {
    // The start can travel only over the track that the handle leaves free: value 0.5 with size
    // 0.2 starts at 0.4.
    return Mathf::Clamp01(value_) * (1 - size_);
}

void Scrollbar::ShowValue() {
    if (handleRect) {
        Span(*handleRect, HandleStart(), HandleStart() + size_);
    }
}

void Scrollbar::OnPointerDown(const PointerEventData& event) {
    TrackWidget::OnPointerDown(event);
    grip_ = TrackPosition(event) - HandleStart();
    // A press beside the handle centres it under the pointer; one on the handle moves nothing yet.
    // With the handle from 0.4 to 0.6, a press at 0.7 makes the grip 0.1 and the value (0.7 - 0.1)
    // / 0.8 = 0.75.
    if (grip_ < 0 || grip_ > size_) {
        grip_ = size_ / 2;
        OnDrag(event);
    }
}

void Scrollbar::OnDrag(const PointerEventData& event) {
    // A handle as long as its track has nowhere to go, and the division below would be by zero.
    if (handleRect && size_ < 1 && IsInteractable()) {
        SetValue(Mathf::Clamp01((TrackPosition(event) - grip_) / (1 - size_)));
    }
}

void RegisterSliders(TypeRegistry& types) {
    types.Enum<TrackDirection>("TrackDirection", {{"LeftToRight", TrackDirection::LeftToRight},
                                                  {"RightToLeft", TrackDirection::RightToLeft},
                                                  {"BottomToTop", TrackDirection::BottomToTop},
                                                  {"TopToBottom", TrackDirection::TopToBottom}});
    types.Class<TrackWidget, Selectable>("TrackWidget")
        .Member<&TrackWidget::direction>("direction")
        .Member<&TrackWidget::handleRect>("handle");
    types.Class<Slider, TrackWidget>("Slider")
        .Member<&Slider::fillRect>("fill")
        .Member<&Slider::requestedValue_>("value")
        .Member<&Slider::minValue_>("minValue")
        .Member<&Slider::maxValue_>("maxValue");
    types.Class<Scrollbar, TrackWidget>("Scrollbar")
        .Member<&Scrollbar::value_>("value")
        .Member<&Scrollbar::size_>("handleSize");
}

}  // namespace Tav
