/*
 * Picks and places the arrow that joins a tooltip to its origin. One table, chosen by the side on
 * which the tooltip stands, feeds both the offset that makes room for the arrow and the placing of
 * the arrow itself, so the two agree. Layout shows one arrow, slides it towards the origin's
 * centre and can pass the touching point on as the content's pivot.
 */
#include "widgets/tooltips/arrow_tooltip_layout.h"

#include "runtime/base/exceptions.h"
#include "runtime/math/mathf.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

struct ArrowTooltipLayout::Placement {
    RectTransform& arrow;
    Vector2 awayFromOrigin;
    Vector2 sizeOffset;  ///< From the point of touch to the arrow's lower left corner, in arrow sizes.
    Vector2 clampAxis;   ///< The edge that the arrow slides along.
};

// The arrow stands on the edge that faces the origin, so the names are crossed: a tooltip on top
// uses bottomArrow. The SetActive calls in Layout repeat this pairing and must change together
// with it.
ArrowTooltipLayout::Placement ArrowTooltipLayout::PlacementFor(TooltipRelativeSide side) const {
    switch (side) {
        case TooltipRelativeSide::Top: return {*bottomArrow, {0, 1}, {-0.5f, -1}, {1, 0}};
        case TooltipRelativeSide::Bottom: return {*topArrow, {0, -1}, {-0.5f, 0}, {1, 0}};
        case TooltipRelativeSide::Left: return {*rightArrow, {-1, 0}, {0, -0.5f}, {0, 1}};
        case TooltipRelativeSide::Right: return {*leftArrow, {1, 0}, {-1, -0.5f}, {0, 1}};
    }
    throw ArgumentOutOfRangeException("side");
}

// Only the arrow's extent towards the origin counts: an arrow of 20 by 10 gives (0, 10) for Top
// and (-20, 0) for Left.
Vector2 ArrowTooltipLayout::CalculateRelativePositionOffset(TooltipRelativeSide side) {
    const Placement placement = PlacementFor(side);
    return Vector2::Scale(placement.arrow.rect().size(), placement.awayFromOrigin);
}

void ArrowTooltipLayout::Layout(TooltipRelativeSide side, Rect relativeOriginRect) {
    topArrow->sceneNode().SetActive(side == TooltipRelativeSide::Bottom);
    bottomArrow->sceneNode().SetActive(side == TooltipRelativeSide::Top);
    leftArrow->sceneNode().SetActive(side == TooltipRelativeSide::Right);
    rightArrow->sceneNode().SetActive(side == TooltipRelativeSide::Left);

    const Vector2 normalizedArrowPos = LayoutArrow(PlacementFor(side), relativeOriginRect);
    // `content` is used only under this flag, so a layout that leaves the flag off does not need
    // it.
    if (updateContentPivot) content->SetPivot(normalizedArrowPos);
}

Vector2 ArrowTooltipLayout::LayoutArrow(const Placement& placement, Rect originRect) const {
    const Vector2 parentSize = rectTransform().rect().size();
    // Padding counts only along the edge that the arrow slides on. Across it the range is the full
    // size, so a centre outside the tooltip is pulled onto the edge. For Top, with a parent of 200
    // by 100, side paddings of 10 and a centre at (250, -30), the touch is (190, 0), a 20 by 10
    // arrow has its corner at (180, -10), and the result is (0.95, 0).
    const Vector2 lower = Vector2::Scale({paddingLeft, paddingBottom}, placement.clampAxis);
    const Vector2 upper = parentSize - Vector2::Scale({paddingRight, paddingTop}, placement.clampAxis);
    const Vector2 touch(Mathf::Clamp(originRect.center().x, lower.x, upper.x),
                        Mathf::Clamp(originRect.center().y, lower.y, upper.y));

    RectTransform& arrow = placement.arrow;
    const Vector2 arrowSize = arrow.rect().size();
    const Vector2 corner = touch + Vector2::Scale(arrowSize, placement.sizeOffset);
    arrow.SetAnchoredPosition(
        TooltipLayoutUtility::CalculateAnchoredPosition(arrow, arrowSize, corner, parentSize));
    return {touch.x / parentSize.x, touch.y / parentSize.y};
}

void RegisterArrowTooltipLayout(TypeRegistry& types) {
    types.Class<ArrowTooltipLayout, TooltipLayout>("ArrowTooltipLayout")
        .Member<&ArrowTooltipLayout::leftArrow>("leftArrow")
        .Member<&ArrowTooltipLayout::rightArrow>("rightArrow")
        .Member<&ArrowTooltipLayout::topArrow>("topArrow")
        .Member<&ArrowTooltipLayout::bottomArrow>("bottomArrow")
        .Member<&ArrowTooltipLayout::paddingLeft>("paddingLeft")
        .Member<&ArrowTooltipLayout::paddingRight>("paddingRight")
        .Member<&ArrowTooltipLayout::paddingTop>("paddingTop")
        .Member<&ArrowTooltipLayout::paddingBottom>("paddingBottom")
        .Member<&ArrowTooltipLayout::updateContentPivot>("updateContentPivot")
        .Member<&ArrowTooltipLayout::content>("content");
}

}  // namespace Tav
