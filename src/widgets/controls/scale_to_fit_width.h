// While it is bound, shrinks a layout group uniformly so that its content fits the width it started with.
#pragma once

#include <optional>

#include "binding/views/view.h"
#include "engine/canvas/layout/layout_groups.h"

namespace Tav {

class ScaleLayoutGroupToFitWidth : public View<Object> {
public:
    enum class Source { Self, Parent };

    /// Watched for changes of its size, so it needs a `ContentSizeFitter`.
    Handle<LayoutGroup> target;
    /// Whose width is the limit: the target's or its parent's.
    Source fitDimensionsOf = Source::Self;

    void Bind(const Ptr<Object>& viewModel, ITypedBinder& typedBinder,
              CompositeDisposable& container) override;
    /// A target without content is scaled to nothing.
    void ScaleTargetToFitDimensions();

protected:
    void OnAwake() override { MeasureOnce(); }

private:
    void MeasureOnce();

    std::optional<float> targetOriginWidth_;
    Vector3 targetOriginScale_{1, 1, 1};
};

void RegisterScaleToFitWidth(TypeRegistry& types);

}  // namespace Tav
