// Widgets that show a number as a place on a track. The track of a part is that part's parent rectangle.
#pragma once

#include "engine/canvas/widgets/selectable.h"

namespace Tav {

enum class TrackDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// One without a handle is a progress bar: the pointer passes through it.
class TrackWidget : public Selectable, public IDragHandler {
public:
    // After changing one on a live component, call `OnFieldsChanged`.
    TrackDirection direction = TrackDirection::LeftToRight;
    Handle<RectTransform> handleRect;

    /// Raised on every change of the value, from code too.
    WidgetEvent<float> onValueChanged;

    bool TakesPresses() const override { return handleRect != nullptr; }
    bool TakesDrag(const PointerEventData& /*event*/) const override { return TakesPresses(); }
    void OnFieldsChanged() override { ShowValue(); }

protected:
    virtual void ShowValue() = 0;

    /// Anchors `part` to a stretch of its track, which runs from 0 to 1 in the widget's direction.
    void Span(RectTransform& part, float from, float to) const;
    /// Where the pointer is on the handle's track; not clamped.
    float TrackPosition(const PointerEventData& event) const;

    void OnEnable() override { ShowValue(); }

private:
    RectAxis axis() const;
    bool isReversed() const;
};

class Slider : public TrackWidget {
public:
    Slider() { showsState = false; }

    /// Stretched from the start of its track to the value. May be missing.
    Handle<RectTransform> fillRect;

    /// The value last asked for, within the present range: so it may be set before the range is.
    float value() const;
    void SetValue(float value);
    float minValue() const { return minValue_; }
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    float normalizedValue() const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

protected:
    void ShowValue() override;

private:
    friend void RegisterSliders(TypeRegistry& types);

    void Set(float& field, float newValue);

    float requestedValue_ = 0;
    float minValue_ = 0;
    float maxValue_ = 1;
};

class Scrollbar : public TrackWidget {
public:
    Scrollbar() { showsState = false; }

    /// 0 to 1. A value outside that range is kept, and shown at the nearer end.
    float value() const { return value_; }
    void SetValue(float value);
    /// The handle's share of the track, 0 to 1.
    float size() const { return size_; }
    void SetSize(float size);

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

protected:
    void ShowValue() override;

private:
    friend void RegisterSliders(TypeRegistry& types);

    float HandleStart() const;

    float value_ = 0;
    float size_ = 0.2f;
    float grip_ = 0;  ///< From the start of the handle to the pointer, as a share of the track.
};

void RegisterSliders(TypeRegistry& types);

}  // namespace Tav
