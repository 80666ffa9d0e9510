// Where a tooltip goes beside its origin. A relative point or rectangle is in a rectangle's local space,
// measured from its lower left corner. A side that is none of the four throws ArgumentOutOfRangeException.
#pragma once

#include "engine/canvas/ui_behaviour.h"

namespace Tav {

/// The side of the origin that the tooltip is on.
enum class TooltipRelativeSide { Top, Bottom, Left, Right };

enum class TooltipRelativeSides { Top = 1, Bottom = 2, Left = 4, Right = 8, Any = -1 };

/// Optional, on the root of a tooltip.
class TooltipLayout : public UIBehaviour {
public:
    /// Room between the tooltip and its origin, as for an arrow.
    virtual Vector2 CalculateRelativePositionOffset(TooltipRelativeSide side) = 0;
    /// The tooltip has been placed. The origin is relative to it.
    virtual void Layout(TooltipRelativeSide side, Rect relativeOriginRect) = 0;
};

namespace TooltipLayoutUtility {

/// Gives the tooltip's lower left corner, and tells whether there is more than enough room on that side.
bool TryLayoutTooltip(TooltipRelativeSide side, Rect layoutRect, Rect originRect, Vector2 tooltipSize,
                      Vector2 tooltipPosOffset, Vector2& tooltipRelativePos);
/// The same, relative to `layer`.
bool TryLayoutTooltip(TooltipRelativeSide side, const RectTransform& layer, const RectTransform& origin,
                      const RectTransform& tooltip, Vector2 tooltipPositionOffset,
                      Vector2& tooltipRelativePos);
/// Beside a point in world space.
bool TryLayoutTooltip(TooltipRelativeSide side, Vector3 mouseWorldPos, const RectTransform& layer,
                      const RectTransform& tooltip, Vector2 tooltipPositionOffset,
                      Vector2& tooltipRelativePos);

Rect CalculateRelativeRect(const RectTransform& target, const RectTransform& targetSpace);
Vector3 InverseTransformPoint(Vector3 worldPoint, const RectTransform& targetSpace);
/// The anchored position that puts the lower left corner of `target` at a point relative to its parent.
Vector2 CalculateAnchoredPosition(const RectTransform& target, Vector2 targetSize, Vector2 targetRelativePos,
                                  Vector2 parentSize);

}  // namespace TooltipLayoutUtility
}  // namespace Tav
