// A scrolling list of any length that keeps alive only the children that reach into its rectangle. They are
// always one run of consecutive items. A child has its pivot at its leading edge and its final size when it
// is made. The list scrolls by moving itself from local position 0, under a parent that clips.
#pragma once

#include "binding/lists/collection_control.h"
#include "engine/canvas/events/pointer_events.h"
#include "widgets/lists/list_disposable.h"

namespace Tav {

class Scrollbar;

class VirtualList : public SelectionCollectionBase, public IDragHandler {
public:
    enum class Orientation { TopToBottom, LeftToRight, BottomToTop, RightToLeft };

    Orientation orientation = Orientation::TopToBottom;
    /// Stretches each new child across the list.
    bool forceExpandChildren = false;
    float spacing = 0;
    /// Seconds from the last drag until a fling has died out.
    float inertiaTime = 0;
    /// Seconds from the last drag until a gap at an end is closed.
    float easeTime = 0;
    /// Only shows the state. May be missing.
    Handle<Scrollbar> scrollbar;
    /// The item of the first living child. New children start from it, if they reach that far.
    int headIndex = 0;

    int tailIndex() const { return headIndex + aliveCount() - 1; }
    bool isHorizontal() const { return direction().x != 0; }

    void ResetChildren() override;
    void SetChildren(Ptr<ICollectionChildrenFactory> childrenFactory, int count) override;
    /// An item at or before the head is not shown until it is scrolled in.
    void Insert(int index) override;
    void Remove(int index) override;
    void Replace(int index) override;
    ReactiveProperty<int> selectionIndex() const override { return selectionIndex_; }

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

protected:
    void OnAwake() override { AdjustScrollbar(); }

private:
    void OnUpdate() override;
    /// False when there was none.
    bool CloseGapAtEnds();
    void EaseBy(float distance);
    void Fling(float seconds);
    void ScrollBy(float distance);

    Ptr<IDisposableSceneNode> SpawnItem(int index, int siblingIndex);
    void ExpandHead();
    void ExpandTail();
    void CollapseHead();
    void CollapseTail();
    /// Brings the list's own position back to 0 without moving a child, so that coordinates stay small.
    void ResetParentPositioning();
    void LayoutItems(float headPos);
    void AdjustScrollbar();

    int aliveCount() const { return items_.Count(); }
    bool isLastItemAlive() const { return headIndex + aliveCount() >= count_; }
    RectTransform& ChildAt(int position) const;

    // Oriented values run along the flow, from 0 where the window starts.
    Vector2 direction() const;
    float ToOriented(Vector2 vector) const { return Vector2::Dot(vector, direction()); }
    float GetParentOrientedPos() const;
    void SetParentOrientedPos(float position);
    float GetOrientedPos(const RectTransform& child) const;
    void SetOrientedPos(RectTransform& child, float position) const;
    void OrientedMove(RectTransform& rect, float distance) const;
    float GetOrientedSize(const RectTransform& rect) const;
    float GetOrientedVisibleRange() const { return GetOrientedSize(rectTransform()); }
    /// An empty list's origin is where its next item begins.
    float GetOrientedHeadPos() const;
    float GetOrientedTailPos() const;

    Ptr<ICollectionChildrenFactory> childrenFactory_;
    int count_ = 0;
    ListDisposable<IDisposableSceneNode> items_;
    float speed_ = 0;  ///< Units a second.
    bool hasDraggedThisFrame_ = false;
    bool isDragging_ = false;
    float timeSinceLastInteraction_ = 0;
    ReactiveProperty<int> selectionIndex_{0};
};

void RegisterVirtualList(TypeRegistry& types);

}  // namespace Tav
