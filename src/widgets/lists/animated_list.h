// A carousel. It has no geometry: each child has a playing clip, which is sampled by the child's distance
// from the list's position. Let go, it snaps to the nearest item, which is drawn on top and becomes the
// selection.
#pragma once

#include <map>

#include "binding/lists/collection_control.h"
#include "engine/canvas/events/pointer_events.h"

namespace Tav {

class Scrollbar;

class AnimatedList : public SelectionCollectionBase {
public:
    /// The drag that goes back by one item.
    Vector2 swipeDirection{200, 0};
    /// The share of its clip that a child passes for each item of distance. At the position it is halfway.
    float stepFraction = 0.1f;
    /// How many items live on each side of the nearest one; 0 is all.
    int sideItemsLimit = 0;
    /// Seconds for each item while snapping.
    float easeTime = 0.1f;
    /// In items: how far a drag may pass the ends, and from how far a new selection is approached.
    float elasticRange = 0.4f;
    /// Selects the nearest item even on the move, when otherwise nothing is selected.
    bool trackingSelection = false;
    Handle<Scrollbar> scrollbar;

    /// Item k stands at k.
    float position() const { return pos_.Value(); }

    void ResetChildren() override;
    void SetChildren(Ptr<ICollectionChildrenFactory> childrenFactory, int count) override;
    void Insert(int index) override;
    void Remove(int index) override;
    void Replace(int index) override;
    ReactiveProperty<int> selectionIndex() const override { return selectionIndex_; }

protected:
    void OnStart() override;

private:
    void OnUpdate() override;

    void ApproachSelection(int index);
    void SelectByPosition();
    void WatchDragsOn(SceneNode& node);
    void ApplyDrag(const PointerEventData& event);
    void ApplyScroll(float value);
    void AdjustScrollbar();
    void RebuildChildren();
    void AdjustChildrenPositions(float pos);
    void DropChild(int index);
    void RenumberChildren(int from, int shift);

    int nearestItem() const;
    float lastPosition() const { return static_cast<float>(count_.Value() - 1); }

    ReactiveProperty<float> pos_;
    ReactiveProperty<int> count_;
    ReactiveProperty<int> selectionIndex_{0};
    bool isDragged_ = false;
    bool isSelectingByPosition_ = false;
    Ptr<ICollectionChildrenFactory> childrenFactory_;
    std::map<int, Ptr<IDisposableSceneNode>> items_;
};

void RegisterAnimatedList(TypeRegistry& types);

}  // namespace Tav
