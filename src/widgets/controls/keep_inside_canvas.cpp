#include "widgets/controls/keep_inside_canvas.h"

#include "engine/canvas/canvas.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

/// How far `shown` must move along one axis to lie within `lower` and `upper`; the lower edge wins.
float Overshoot(float shownMin, float shownMax, float lower, float upper) {
    if (shownMin < lower) return lower - shownMin;
    if (shownMax > upper) return upper - shownMax;
    return 0;
}

}  // namespace

void KeepInsideCanvas::OnLateUpdate() {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    RectTransform* parent = rectTransform().parentRect();
    if (!canvas || !parent) return;
    RectTransform& own = rectTransform();
    // Measured where the node would be without this, as whoever placed it last left it.
    own.SetAnchoredPosition(own.anchoredPosition() - shift_);
    const Rect bounds = canvas->rootCanvas().rectTransform().ScreenRect();
    const Rect shown = (content ? *content : own).ScreenRect();
    const Vector2 onScreen(Overshoot(shown.xMin(), shown.xMax(), bounds.xMin(), bounds.xMax()),
                           Overshoot(shown.yMin(), shown.yMax(), bounds.yMin(), bounds.yMax()));
    shift_ = onScreen == Vector2() ? Vector2() : parent->ScreenToLocalVector(onScreen);
    own.SetAnchoredPosition(own.anchoredPosition() + shift_);
}

void RegisterKeepInsideCanvas(TypeRegistry& types) {
    types.Class<KeepInsideCanvas, UIBehaviour>("KeepInsideCanvas")
        .Member<&KeepInsideCanvas::content>("content");
}

}  // namespace Tav
