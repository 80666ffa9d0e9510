/*
 * Places a tooltip beside an origin by narrowing the layout area to the strip on the chosen side,
 * centring the tooltip along that side and clamping it into the strip. The overloads that take
 * transforms or a mouse point first bring everything into the layer's space, then end in the one
 * that works on plain rectangles. CalculateAnchoredPosition turns such a corner into an anchored
 * position.
 */
#include "binding/tooltips/tooltip_layout.h"

#include <algorithm>
#include <cmath>

#include "runtime/base/exceptions.h"

namespace Tav::TooltipLayoutUtility {
namespace {

/// The lower bound wins where the two cross.
float Confine(float value, float lower, float upper) {
    return value < lower ? lower : std::min(value, upper);
}

bool TryLayoutOnLayer(TooltipRelativeSide side, Rect originRect, const RectTransform& layer,
                      const RectTransform& tooltip, Vector2 offset, Vector2& position) {
    // The layer measured against itself starts at zero, and the tooltip's size is taken in the
    // layer's space, so a difference in scale is allowed for.
    return TryLayoutTooltip(side, CalculateRelativeRect(layer, layer), originRect,
                            CalculateRelativeRect(tooltip, layer).size(), offset, position);
}

}  // namespace

bool TryLayoutTooltip(TooltipRelativeSide side, Rect layoutRect, Rect originRect, Vector2 tooltipSize,
                      Vector2 tooltipPosOffset, Vector2& tooltipRelativePos) {
    Vector2 lower = layoutRect.min();
    Vector2 upper = layoutRect.max();
    Vector2 position = originRect.min() + (originRect.size() - tooltipSize) * 0.5f;
    switch (side) {
        case TooltipRelativeSide::Top:
            lower.y = std::max(lower.y, originRect.yMax());
            position.y = originRect.yMax();
            break;
        case TooltipRelativeSide::Bottom:
            upper.y = std::min(upper.y, originRect.yMin());
            // This starts at the origin's lower edge, and the clamp brings the tooltip under it.
            // With the edge at 50, a height of 10 and an offset of -5, 45 is cut to 50 - 15 = 35,
            // so the tooltip spans 35 to 45.
            position.y = originRect.yMin();
            break;
        case TooltipRelativeSide::Left:
            upper.x = std::min(upper.x, originRect.xMin());
            position.x = originRect.xMin() - tooltipSize.x;
            break;
        case TooltipRelativeSide::Right:
            lower.x = std::max(lower.x, originRect.xMax());
            position.x = originRect.xMax();
            break;
        default: throw ArgumentOutOfRangeException("side");
    }
    position += tooltipPosOffset;
    // The offset takes up room whatever its sign, so the clamp keeps that much free too.
    const Vector2 extent = tooltipSize + Vector2(std::abs(tooltipPosOffset.x), std::abs(tooltipPosOffset.y));
    tooltipRelativePos = {Confine(position.x, lower.x, upper.x - extent.x),
                          Confine(position.y, lower.y, upper.y - extent.y)};
    // The position has been written even when this is false. An exact fit is false as well.
    return extent.x < upper.x - lower.x && extent.y < upper.y - lower.y;
}

bool TryLayoutTooltip(TooltipRelativeSide side, const RectTransform& layer, const RectTransform& origin,
                      const RectTransform& tooltip, Vector2 tooltipPositionOffset,
                      Vector2& tooltipRelativePos) {
    return TryLayoutOnLayer(side, CalculateRelativeRect(origin, layer), layer, tooltip, tooltipPositionOffset,
                            tooltipRelativePos);
}

bool TryLayoutTooltip(TooltipRelativeSide side, Vector3 mouseWorldPos, const RectTransform& layer,
                      const RectTransform& tooltip, Vector2 tooltipPositionOffset,
                      Vector2& tooltipRelativePos) {
    const Vector3 point = InverseTransformPoint(mouseWorldPos, layer);
    return TryLayoutOnLayer(side, Rect(point.x, point.y, 0, 0), layer, tooltip, tooltipPositionOffset,
                            tooltipRelativePos);
}

Rect CalculateRelativeRect(const RectTransform& target, const RectTransform& targetSpace) {
    if (&target == &targetSpace) {
        return {Vector2(), target.rect().size()};
    }
    const std::array<Vector3, 4> corners = target.GetWorldCorners();
    const Vector3 lowerLeft = InverseTransformPoint(corners[0], targetSpace);
    const Vector3 upperLeft = InverseTransformPoint(corners[1], targetSpace);
    const Vector3 upperRight = InverseTransformPoint(corners[2], targetSpace);
    return {lowerLeft.x, lowerLeft.y, upperRight.x - upperLeft.x, upperLeft.y - lowerLeft.y};
}

Vector3 InverseTransformPoint(Vector3 worldPoint, const RectTransform& targetSpace) {
    const Vector3 local = targetSpace.InverseTransformPoint(worldPoint);
    // Local coordinates are measured from the pivot. With rect().x at -50, a local x of 10 becomes
    // 60.
    return {local.x - targetSpace.rect().x, local.y - targetSpace.rect().y, 0};
}

Vector2 CalculateAnchoredPosition(const RectTransform& target, Vector2 targetSize, Vector2 targetRelativePos,
                                  Vector2 parentSize) {
    const Vector2 anchorCentre = (target.anchorMin() + target.anchorMax()) * 0.5f;
    // The pivot's place less the midpoint of the anchors. For a target 40 wide at 30 in a parent
    // 200 wide, with pivot and anchors at 0.5, x is 30 + 20 - 100 = -50.
    return targetRelativePos + Vector2::Scale(targetSize, target.pivot()) -
           Vector2::Scale(parentSize, anchorCentre);
}

}  // namespace Tav::TooltipLayoutUtility
