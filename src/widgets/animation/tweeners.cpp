/*
 * Both tweeners write their start value on enabling and advance by the frame's time. The colour is
 * computed from the elapsed time, the height step by step from the element's current value.
 */
#include "widgets/animation/tweeners.h"

#include "engine/canvas/layout/layout.h"
#include "engine/canvas/widgets/image.h"
#include "engine/system/time.h"
#include "runtime/base/exceptions.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

void ImageColorTweener::OnEnable() {
    elapsedTime = 0;
    Show(from);
}

void ImageColorTweener::OnUpdate() {
    elapsedTime += Time::deltaTime();
    if (elapsedTime <= delay) return;
    // With a delay of 1 and a time of 2, 1.5 seconds elapsed give a fraction of 0.25. A time of 0
    // fails this test, so nothing is divided by it.
    if (elapsedTime < delay + time) {
        Show(Color::LerpUnclamped(from, to, (elapsedTime - delay) / time));
        return;
    }
    Show(to);
    SetEnabled(false);
}

void ImageColorTweener::Show(Color color) const {
    Require(GetComponent<Image>()).SetColor(color);
}

void PreferredHeightTweener::OnEnable() {
    Require(GetComponent<LayoutElement>()).SetPreferredHeight(from);
}

void PreferredHeightTweener::OnUpdate() {
    LayoutElement& element = Require(GetComponent<LayoutElement>());
    float height = element.preferredHeight();
    // A frame without elapsed time must not reach the division, which would be 0 / 0 for a `time`
    // of 0.
    if (height == to || Time::deltaTime() == 0) return;

    height += Time::deltaTime() * (to - from) / time;
    // Equal orderings mean that the step overshot, in either direction: going from 100 to 0, a
    // height of -3 is below `to` just as `to` is below `from`.
    if ((to <=> from) == (height <=> to)) {
        height = to;
        SetEnabled(false);
    }
    element.SetPreferredHeight(height);
}

void RegisterTweeners(TypeRegistry& types) {
    types.Class<ImageColorTweener, Component>("ImageColorTweener")
        .Member<&ImageColorTweener::from>("from")
        .Member<&ImageColorTweener::to>("to")
        .Member<&ImageColorTweener::delay>("delay")
        .Member<&ImageColorTweener::time>("time");
    types.Class<PreferredHeightTweener, Component>("PreferredHeightTweener")
        .Member<&PreferredHeightTweener::from>("from")
        .Member<&PreferredHeightTweener::to>("to")
        .Member<&PreferredHeightTweener::time>("time");
}

}  // namespace Tav
