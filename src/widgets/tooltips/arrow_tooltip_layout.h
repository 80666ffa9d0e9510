// Leaves room for an arrow between a tooltip and its origin, and points it at the origin's centre.
#pragma once

#include "binding/tooltips/tooltip_layout.h"

namespace Tav {

class ArrowTooltipLayout : public TooltipLayout {
public:
    // Direct children, each named after the edge that it stands outside of.
    Handle<RectTransform> leftArrow;
    Handle<RectTransform> rightArrow;
    Handle<RectTransform> topArrow;
    Handle<RectTransform> bottomArrow;

    // How near an arrow's centre may slide to each edge.
    float paddingLeft = 0;
    float paddingRight = 0;
    float paddingTop = 0;
    float paddingBottom = 0;

    /// Puts the pivot of `content` at the arrow, so that it grows out of it.
    bool updateContentPivot = false;
    Handle<RectTransform> content;

    Vector2 CalculateRelativePositionOffset(TooltipRelativeSide side) override;
    void Layout(TooltipRelativeSide side, Rect relativeOriginRect) override;

private:
    struct Placement;

    Placement PlacementFor(TooltipRelativeSide side) const;
    /// Returns where the arrow touches the tooltip, as shares of its size.
    Vector2 LayoutArrow(const Placement& placement, Rect originRect) const;
};

void RegisterArrowTooltipLayout(TypeRegistry& types);

}  // namespace Tav
