/*
 * Scrolls a long list while keeping only the children near the window alive. They are one unbroken
 * run of items starting at `headIndex`, placed by their distance along the flow, so one set of
 * sums serves four orientations. A drag or fling moves this rect itself; the expand steps then
 * spawn children until the window is full, the collapse steps drop those wholly outside, and the
 * offset passes from the rect to the children. Edits inside the run lay it out again from its head
 * and use the same steps.
 */
#include "widgets/lists/virtual_list.h"

#include "engine/canvas/widgets/slider.h"
#include "engine/system/time.h"
#include "runtime/math/mathf.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

void CheckIndex(int index, int limit) {
    if (index < 0) throw ArgumentException("must be positive (Parameter 'index')");
    if (index >= limit) throw ArgumentException("must be in range (Parameter 'index')");
}

RectTransform& RectOf(const IDisposableSceneNode& child) {
    return *Cast<RectTransform>(&child.sceneNode()->transform());
}

void StretchAlong(RectTransform& rect, RectAxis axis) {
    const auto with = [axis](Vector2 vector, float value) {
        vector[axis] = value;
        return vector;
    };
    rect.SetAnchors(with(rect.anchorMin(), 0), with(rect.anchorMax(), 1));
    rect.SetOffsets(with(rect.offsetMin(), 0), with(rect.offsetMax(), 0));
}

}  // namespace

void VirtualList::ResetChildren() {
    if (!childrenFactory_) return;
    childrenFactory_ = nullptr;
    items_.Clear();
    count_ = 0;
    SetParentOrientedPos(0);
    AdjustScrollbar();
}

void VirtualList::SetChildren(Ptr<ICollectionChildrenFactory> childrenFactory, int count) {
    if (!childrenFactory) throw ArgumentNullException("childrenFactory");
    ResetChildren();
    // Set here only if something run by the reset, such as an item being disposed, called
    // `SetChildren` itself.
    if (childrenFactory_) throw InvalidOperationException("must reset before init");
    childrenFactory_ = std::move(childrenFactory);
    count_ = count;
    // The reset keeps `headIndex`, so the new list opens at the same index: 7 stays 7 of ten
    // items, but becomes 0 of five.
    if (headIndex >= count) headIndex = 0;
    ExpandTail();
}

void VirtualList::Insert(int index) {
    CheckIndex(index, count_ + 1);
    ++count_;
    // The new item lands before the run, so the living children stay put and only their indexes
    // shift.
    if (index <= headIndex) {
        ++headIndex;
    } else {
        if (index <= tailIndex()) {
            const float head = GetOrientedHeadPos();
            items_.Insert(index - headIndex, SpawnItem(index, index - headIndex));
            LayoutItems(head);
            CollapseHead();
            CollapseTail();
        }
        // Also for an index past the run, as an item appended after the last living one may still
        // fit the window.
        ExpandTail();
    }
    AdjustScrollbar();
}

void VirtualList::Remove(int index) {
    CheckIndex(index, count_);
    --count_;
    if (index < headIndex) {
        --headIndex;
    } else if (index <= tailIndex()) {
        // Read before the removal, which may take the head itself; the next child then moves into
        // its place.
        const float head = GetOrientedHeadPos();
        items_.RemoveAt(index - headIndex);
        LayoutItems(head);
        // A shorter child may now stand at the head: at -50 with size 30 it ends at -20, out of
        // the window.
        CollapseHead();
        ExpandTail();
    }
    AdjustScrollbar();
}

void VirtualList::Replace(int index) {
    CheckIndex(index, count_);
    if (index >= headIndex && index <= tailIndex()) {
        const float head = GetOrientedHeadPos();
        items_.Set(index - headIndex, SpawnItem(index, index - headIndex));
        LayoutItems(head);
        CollapseHead();
        CollapseTail();
        ExpandTail();
    }
    AdjustScrollbar();
}

void VirtualList::OnBeginDrag(const PointerEventData& event) {
    isDragging_ = true;
    OnDrag(event);
}

void VirtualList::OnEndDrag(const PointerEventData& event) {
    isDragging_ = false;
    OnDrag(event);
}

void VirtualList::OnDrag(const PointerEventData& event) {
    if (!childrenFactory_) return;
    const float distance = ToOriented(rectTransform().ScreenToLocalVector(event.delta));
    ScrollBy(distance);
    timeSinceLastInteraction_ = 0;
    // Averages the last speed with this event's: from 0, two events at 1000 give 500, then 750. A
    // frame of no length would divide by zero.
    if (Time::deltaTime() > 0) speed_ = (speed_ + distance / Time::deltaTime()) * 0.5f;
    hasDraggedThisFrame_ = true;
}

void VirtualList::OnUpdate() {
    // No drag event since the last update means the pointer is held still, so letting go later
    // does not fling at an old speed.
    if (!std::exchange(hasDraggedThisFrame_, false) && isDragging_) speed_ = 0;
    if (!childrenFactory_) return;

    const float seconds = Time::deltaTime();
    timeSinceLastInteraction_ += seconds;
    // During a drag the ends may show a gap, unless `easeTime` is shorter than the frame.
    if ((!isDragging_ || easeTime < seconds) && CloseGapAtEnds()) {
        AdjustScrollbar();
    } else if (!isDragging_ && inertiaTime > seconds) {
        Fling(seconds);
    }
}

bool VirtualList::CloseGapAtEnds() {
    const float tailGap = GetOrientedVisibleRange() - GetOrientedTailPos();
    const bool hasTailGap = isLastItemAlive() && tailGap > 0;
    if (hasTailGap) {
        // A list shorter than the window keeps to the window's start.
        EaseBy(headIndex == 0 ? std::min(tailGap, -GetOrientedHeadPos()) : tailGap);
        ExpandHead();
    }
    const bool hasHeadGap = headIndex == 0 && GetOrientedHeadPos() > 0;
    if (hasHeadGap) {
        EaseBy(-GetOrientedHeadPos());
        ExpandTail();
    }
    return hasTailGap || hasHeadGap;
}

void VirtualList::EaseBy(float distance) {
    // A growing share of the gap that is left: 0.05 s after the last drag, with an `easeTime` of
    // 0.2, a quarter; from 0.2 s on, all.
    const float share = easeTime > 0 ? Mathf::Clamp01(timeSinceLastInteraction_ / easeTime) : 1;
    OrientedMove(rectTransform(), distance * share);
}

void VirtualList::Fling(float seconds) {
    speed_ = Mathf::Lerp(speed_, 0, timeSinceLastInteraction_ / inertiaTime);
    float distance = speed_ * seconds;
    // Stops the fling at the start: with the head at -30, a distance of 50 becomes 30. The next
    // line does the same at the end.
    if (headIndex == 0) distance = std::min(distance, -GetOrientedHeadPos());
    if (isLastItemAlive()) distance = std::max(distance, GetOrientedVisibleRange() - GetOrientedTailPos());
    ScrollBy(distance);
}

void VirtualList::ScrollBy(float distance) {
    OrientedMove(rectTransform(), distance);
    // Growing comes first, so new children are placed against living ones even after a jump that
    // carries the whole run out of the window.
    ExpandHead();
    ExpandTail();
    CollapseHead();
    CollapseTail();
    AdjustScrollbar();
}

Ptr<IDisposableSceneNode> VirtualList::SpawnItem(int index, int siblingIndex) {
    const auto child = childrenFactory_->Create(index, &rectTransform(), siblingIndex);
    RectTransform& rect = RectOf(*child);
    if (forceExpandChildren) StretchAlong(rect, isHorizontal() ? VerticalAxis : HorizontalAxis);
    return child;
}

void VirtualList::ExpandHead() {
    const int countBefore = aliveCount();
    while (headIndex > 0 && GetOrientedHeadPos() > spacing) {
        // With the head at 60 and spacing 10, a child of 40 goes to 10; no more than the spacing
        // is then left, and the loop ends.
        const float end = GetOrientedHeadPos() - spacing;
        items_.Insert(0, SpawnItem(headIndex - 1, 0));
        --headIndex;
        SetOrientedPos(ChildAt(0), end - GetOrientedSize(ChildAt(0)));
    }
    if (aliveCount() != countBefore) ResetParentPositioning();
}

void VirtualList::ExpandTail() {
    const int countBefore = aliveCount();
    while (!isLastItemAlive() && GetOrientedVisibleRange() > GetOrientedTailPos() + spacing) {
        const float start = GetOrientedTailPos() + spacing;
        const auto child = SpawnItem(tailIndex() + 1, aliveCount());
        items_.Add(child);
        SetOrientedPos(RectOf(*child), start);
    }
    if (aliveCount() != countBefore) ResetParentPositioning();
}

void VirtualList::CollapseHead() {
    const int countBefore = aliveCount();
    while (aliveCount() > 0) {
        const float end = GetOrientedHeadPos() + GetOrientedSize(ChildAt(0));
        if (!(end < 0)) break;
        items_.RemoveAt(0);
        ++headIndex;
        // With no child left, the rect's own position marks where item `headIndex` would start.
        if (aliveCount() == 0) SetParentOrientedPos(end + spacing);
    }
    if (aliveCount() != countBefore) ResetParentPositioning();
}

void VirtualList::CollapseTail() {
    const int countBefore = aliveCount();
    while (aliveCount() > 0) {
        const float start = GetOrientedPos(ChildAt(aliveCount() - 1));
        if (!(start > GetOrientedVisibleRange())) break;
        items_.RemoveAt(aliveCount() - 1);
        if (aliveCount() == 0) SetParentOrientedPos(start);
    }
    if (aliveCount() != countBefore) ResetParentPositioning();
}

void VirtualList::ResetParentPositioning() {
    const float position = GetParentOrientedPos();
    // An empty run keeps its place in this position, so it must not be zeroed.
    if (aliveCount() == 0 || std::abs(position) <= 1) return;
    SetParentOrientedPos(0);
    // Nothing moves on screen: a rect at 35 with a child at 5 becomes 0 and 40.
    for (int i = 0; i < aliveCount(); ++i) OrientedMove(ChildAt(i), position);
}

void VirtualList::LayoutItems(float headPos) {
    SetParentOrientedPos(0);
    for (int i = 0; i < aliveCount(); ++i) {
        SetOrientedPos(ChildAt(i), headPos);
        headPos += GetOrientedSize(ChildAt(i)) + spacing;
    }
}

void VirtualList::AdjustScrollbar() {
    if (!scrollbar) return;
    const auto share = [](int part, int whole) {
        return static_cast<float>(part) / static_cast<float>(whole);
    };
    // Ten items with four alive from index 3 give size 0.4 and value 3/6 = 0.5. The value reaches
    // 1 when the last item is alive.
    const int hiddenCount = count_ - aliveCount();
    scrollbar->interactable = false;
    scrollbar->SetSize(count_ > 0 ? share(aliveCount(), count_) : 1);
    scrollbar->SetValue(hiddenCount > 0 ? share(headIndex, hiddenCount) : 0);
}

RectTransform& VirtualList::ChildAt(int position) const {
    return RectOf(*items_[position]);
}

Vector2 VirtualList::direction() const {
    switch (orientation) {
        case Orientation::TopToBottom: return {0, -1};
        case Orientation::LeftToRight: return {1, 0};
        case Orientation::BottomToTop: return {0, 1};
        case Orientation::RightToLeft: return {-1, 0};
    }
    throw NotSupportedException("orientation not supported");
}

float VirtualList::GetParentOrientedPos() const {
    return ToOriented(transform().localPosition().xy());
}

void VirtualList::SetParentOrientedPos(float position) {
    OrientedMove(rectTransform(), position - GetParentOrientedPos());
}

// Taken as the child's start, to which its size is added for its end, so an item's pivot belongs
// on its leading edge.
float VirtualList::GetOrientedPos(const RectTransform& child) const {
    return GetParentOrientedPos() + ToOriented(child.localPosition().xy());
}

void VirtualList::SetOrientedPos(RectTransform& child, float position) const {
    OrientedMove(child, position - GetOrientedPos(child));
}

void VirtualList::OrientedMove(RectTransform& rect, float distance) const {
    if (distance == 0) return;
    const Vector2 step = direction() * distance;
    rect.SetLocalPosition(rect.localPosition() + Vector3(step.x, step.y, 0));
}

float VirtualList::GetOrientedSize(const RectTransform& rect) const {
    // Going down or left the flow is negative, so a height of 40 comes out as -40 first.
    return std::abs(ToOriented(rect.rect().size()));
}

float VirtualList::GetOrientedHeadPos() const {
    return aliveCount() == 0 ? GetParentOrientedPos() : GetOrientedPos(ChildAt(0));
}

float VirtualList::GetOrientedTailPos() const {
    // One spacing early, so that the first child spawned by `ExpandTail` starts exactly at the
    // rect's position.
    if (aliveCount() == 0) return GetParentOrientedPos() - spacing;
    const RectTransform& last = ChildAt(aliveCount() - 1);
    return GetOrientedPos(last) + GetOrientedSize(last);
}

void RegisterVirtualList(TypeRegistry& types) {
    using enum VirtualList::Orientation;
    types.Enum<VirtualList::Orientation>("VirtualListOrientation", {{"TopToBottom", TopToBottom},
                                                                    {"LeftToRight", LeftToRight},
                                                                    {"BottomToTop", BottomToTop},
                                                                    {"RightToLeft", RightToLeft}});
    types.Class<VirtualList, SelectionCollectionBase>("VirtualList")
        .Member<&VirtualList::orientation>("orientation")
        .Member<&VirtualList::forceExpandChildren>("forceExpandChildren")
        .Member<&VirtualList::spacing>("spacing")
        .Member<&VirtualList::inertiaTime>("inertiaTime")
        .Member<&VirtualList::easeTime>("easeTime")
        .Member<&VirtualList::scrollbar>("scrollbar");
}

}  // namespace Tav
