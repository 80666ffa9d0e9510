/*
 * Places children in a row, a column or a grid and works out the room that this takes. `Measure`
 * reports the min and preferred size including padding, and `Arrange` asks `StartOf` where the
 * aligned content begins and sets each child with `PlaceChild`. Both take their children from
 * `Layout::ChildrenToLayOut`, so they agree on who takes part. A grid derives its rows from its
 * current width, so its horizontal arrangement has to come before its vertical measuring.
 */
#include "engine/canvas/layout/layout_groups.h"

#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

/// The gaps between that many things in a row.
float GapsOf(std::size_t count, float spacing) {
    // Three things spaced by 5 have gaps of 10. Zero is handled apart because the unsigned `count
    // - 1` would wrap around to a huge number.
    return count > 0 ? spacing * static_cast<float>(count - 1) : 0;
}

}  // namespace

void LayoutGroup::SetPadding(Insets padding) {
    if (Change(padding_, padding)) {
        OnFieldsChanged();
    }
}

void LayoutGroup::SetChildAlignment(Alignment alignment) {
    if (Change(childAlignment_, alignment)) {
        OnFieldsChanged();
    }
}

void LayoutGroup::OnFieldsChanged() {
    Layout::MarkForRebuild(rectTransform());
}

float LayoutGroup::InnerSize(RectAxis axis) const {
    // Negative when the padding is larger than the rectangle.
    return rectTransform().rect().size()[axis] - padding_.total()[axis];
}

// Normalized points count y upward, but children are placed from the top, hence `1 - point.y`.
// With 100 inside, content of 40 and a left padding of 10, centring starts at 10 + 60 * 0.5 = 40.
// Content that is too large makes `room` negative and, if centred, sticks out equally on both
// sides.
float LayoutGroup::StartOf(RectAxis axis, float contentSize) const {
    const Vector2 point = ToNormalizedPoint(childAlignment_);
    const float room = InnerSize(axis) - contentSize;
    return axis == HorizontalAxis ? padding_.lower().x + room * point.x
                                  : padding_.upper().y + room * (1 - point.y);
}

void LayoutGroup::PlaceChild(RectTransform& child, RectAxis axis, float start, float size) {
    child.DriveFromParentEdge(axis == HorizontalAxis ? RectEdge::Left : RectEdge::Top, start, size);
}

void LinearLayoutGroup::SetSpacing(float spacing) {
    if (Change(spacing_, spacing)) {
        OnFieldsChanged();
    }
}

// Sums along the flow and takes the largest across it. Children preferring 30 and 50, with spacing
// 10 and padding 5 on each side, give 100 along and 60 across. Flexible stays 0, so the children's
// shares are not passed on to an outer group.
LayoutRequest LinearLayoutGroup::Measure(RectAxis axis) const {
    const auto children = Layout::ChildrenToLayOut(rectTransform());
    const bool isAlong = axis == flow_;
    LayoutRequest total;
    for (const RectTransform* child : children) {
        const LayoutRequest request = Layout::RequestOf(*child, axis, !isAlong);
        total.min = isAlong ? total.min + request.min : std::max(total.min, request.min);
        total.preferred =
            isAlong ? total.preferred + request.preferred : std::max(total.preferred, request.preferred);
    }
    const float blank = padding().total()[axis] + (isAlong ? GapsOf(children.size(), spacing_) : 0);
    return {total.min + blank, total.preferred + blank};
}

void LinearLayoutGroup::Arrange(RectAxis axis) {
    axis == flow_ ? ArrangeAlong() : ArrangeAcross(axis);
}

// Sizes grow from min toward preferred together, and only room beyond that is split by flexible
// share. Take children of min 20, preferred 40, flexible 0 and min 20, preferred 60, flexible 1. A
// room of 70 is halfway from 40 to 100 and gives 30 and 40; a room of 130 gives 40 and 60 + 30 =
// 90.
void LinearLayoutGroup::ArrangeAlong() {
    const auto children = Layout::ChildrenToLayOut(rectTransform());
    std::vector<LayoutRequest> requests;
    LayoutRequest total;
    for (const RectTransform* child : children) {
        const LayoutRequest& request = requests.emplace_back(Layout::RequestOf(*child, flow_, false));
        total = {total.min + request.min, total.preferred + request.preferred,
                 total.flexible + request.flexible};
    }
    const float gaps = GapsOf(children.size(), spacing_);
    const float room = InnerSize(flow_) - gaps;
    const float towardPreferred = Mathf::InverseLerp(total.min, total.preferred, room);
    const float perShare = total.flexible > 0 ? std::max(0.0f, room - total.preferred) / total.flexible : 0;
    const auto sizeFor = [&](const LayoutRequest& request) {
        return Mathf::Lerp(request.min, request.preferred, towardPreferred) + request.flexible * perShare;
    };

    // `sizeFor` is linear, so applied to the totals it yields the sum of the children's sizes.
    float start = StartOf(flow_, sizeFor(total) + gaps);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float size = sizeFor(requests[i]);
        PlaceChild(*children[i], flow_, start, size);
        start += size + spacing_;
    }
}

void LinearLayoutGroup::ArrangeAcross(RectAxis axis) {
    for (RectTransform* child : Layout::ChildrenToLayOut(rectTransform())) {
        const LayoutRequest request = Layout::RequestOf(*child, axis, true);
        // A flexible child fills the inner size, others stop at their preferred one. With 100
        // inside, min 20 and preferred 60 give 60; with only 10 inside the child keeps its 20 and
        // sticks out.
        const float largest = request.flexible > 0 ? Mathf::Infinity : request.preferred;
        const float size = Mathf::Clamp(InnerSize(axis), request.min, largest);
        PlaceChild(*child, axis, StartOf(axis, size), size);
    }
}

int GridLayoutGroup::ColumnsFor(int childCount) const {
    constexpr float kRounding = 0.001f;
    // n cells have only n - 1 gaps, so one spacing is added to the width before dividing: 320 wide
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addition keeps a quotient
    // like 2.9999 from losing a column.
    const int fitting =
        Mathf::FloorToInt((InnerSize(HorizontalAxis) + spacing_.x) / (cellSize_.x + spacing_.x) + kRounding);
    // At least 1 even without children, since callers divide by it. The cap at the child count
    // lets a part-filled single row be aligned by the cells it really has.
    return std::max(1, std::min(childCount, columns_ > 0 ? columns_ : fitting));
}

float GridLayoutGroup::ExtentOf(RectAxis axis, int childCount, int columns) const {
    // Rows are rounded up: 7 children in 3 columns make (7 + 2) / 3 = 3 rows.
    const int cells =
        axis == HorizontalAxis ? std::min(childCount, columns) : (childCount + columns - 1) / columns;
    return static_cast<float>(cells) * cellSize_[axis] + GapsOf(cells, spacing_[axis]);
}

LayoutRequest GridLayoutGroup::Measure(RectAxis axis) const {
    const int count = static_cast<int>(Layout::ChildrenToLayOut(rectTransform()).size());
    const float blank = padding().total()[axis];
    // The width is still open here, so the grid asks for one column at least and a single row of
    // all cells at best.
    if (axis == HorizontalAxis && columns_ <= 0) {
        return {blank + ExtentOf(axis, count, 1), blank + ExtentOf(axis, count, count)};
    }
    const float size = blank + ExtentOf(axis, count, ColumnsFor(count));
    return {size, size};
}

void GridLayoutGroup::Arrange(RectAxis axis) {
    const auto children = Layout::ChildrenToLayOut(rectTransform());
    const int count = static_cast<int>(children.size());
    const int columns = ColumnsFor(count);
    const float start = StartOf(axis, ExtentOf(axis, count, columns));
    for (int i = 0; i < count; ++i) {
        // Cells fill row by row: with 3 columns, child 4 lands in column 1 of row 1, both counted
        // from 0.
        const auto cell = static_cast<float>(axis == HorizontalAxis ? i % columns : i / columns);
        PlaceChild(*children[i], axis, start + cell * (cellSize_[axis] + spacing_[axis]), cellSize_[axis]);
    }
}

void RegisterLayoutGroups(TypeRegistry& types) {
    types.Class<LayoutGroup, UIBehaviour>("LayoutGroup")
        .Member<&LayoutGroup::padding_>("padding")
        .Member<&LayoutGroup::childAlignment_>("align");
    types.Class<LinearLayoutGroup, LayoutGroup>("LinearLayoutGroup")
        .Member<&LinearLayoutGroup::spacing_>("spacing");
    // This type and the next register no fields of their own; spacing, padding and alignment come
    // from their bases.
    types.Class<HorizontalLayoutGroup, LinearLayoutGroup>("HorizontalLayoutGroup");
    types.Class<VerticalLayoutGroup, LinearLayoutGroup>("VerticalLayoutGroup");
    types.Class<GridLayoutGroup, LayoutGroup>("GridLayoutGroup")
        .Member<&GridLayoutGroup::cellSize_>("cellSize")
        .Member<&GridLayoutGroup::spacing_>("spacing")
        .Member<&GridLayoutGroup::columns_>("columns");
}

}  // namespace Tav
