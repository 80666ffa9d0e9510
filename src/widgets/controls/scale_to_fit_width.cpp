/*
 * Fits a layout group into its original width by scaling it down, once on binding and again
 * whenever its dimensions change. Each fit starts from the width and scale measured first, not
 * from the current ones, so repeated fits do not compound.
 */
#include "widgets/controls/scale_to_fit_width.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_streams.h"
#include "runtime/base/exceptions.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

void ScaleLayoutGroupToFitWidth::Bind(const Ptr<Object>&, ITypedBinder&, CompositeDisposable& container) {
    WhenDimensionsChanged(target->rectTransform())
        .StartWith(Unit{})
        .Subscribe(container, [self = Handle(this)] { self->ScaleTargetToFitDimensions(); });
}

void ScaleLayoutGroupToFitWidth::ScaleTargetToFitDimensions() {
    MeasureOnce();
    // Brings pending layout up to date before the preferred width is read.
    Canvas::ForceUpdateCanvases();
    const float ratio = target->preferredWidth() > 0 ? *targetOriginWidth_ / target->preferredWidth() : 0;
    // An original width of 300 and a preferred 400 give 0.75; a preferred 200 gives 1.5, which is
    // capped at 1, so content is never enlarged.
    target->transform().SetLocalScale(targetOriginScale_ * std::min(ratio, 1.0f));
}

// A view may be bound before it awakes.
void ScaleLayoutGroupToFitWidth::MeasureOnce() {
    if (targetOriginWidth_) return;
    RectTransform& own = target->rectTransform();
    const RectTransform& measured = fitDimensionsOf == Source::Parent ? Require(own.parentRect()) : own;
    targetOriginWidth_ = measured.rect().size().x;
    targetOriginScale_ = own.localScale();
}

void RegisterScaleToFitWidth(TypeRegistry& types) {
    using Source = ScaleLayoutGroupToFitWidth::Source;
    types.Enum<Source>("FitWidthSource", {{"Self", Source::Self}, {"Parent", Source::Parent}});
    types.Class<ScaleLayoutGroupToFitWidth, ViewBase>("ScaleLayoutGroupToFitWidth")
        .Member<&ScaleLayoutGroupToFitWidth::target>("target")
        .Member<&ScaleLayoutGroupToFitWidth::fitDimensionsOf>("fitDimensionsOf");
}

}  // namespace Tav
