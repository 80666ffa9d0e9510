/*
 * Shows a list of items around a continuous position, measured in items, that drags, the
 * scrollbar, selection changes and snapping all write to. Subscriptions made at start turn each
 * change of position into a selected index, a scrollbar value and an animation time for every
 * child. Children exist only for a window of indices around the nearest item when a limit is set,
 * and RebuildChildren drops and creates them as that window moves. Selection and position drive
 * each other, so a flag breaks the loop between them.
 */
#include "widgets/lists/animated_list.h"

#include "engine/animation/animation.h"
#include "engine/canvas/canvas_streams.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/scene/node_streams.h"
#include "engine/system/time.h"
#include "runtime/math/mathf.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

void AnimatedList::ResetChildren() {
    // The map is emptied before the first disposal, so code that runs during it finds no
    // half-disposed entries.
    for (const auto& [index, child] : std::exchange(items_, {})) child->Dispose();
    childrenFactory_ = nullptr;
    count_.SetValue(0);
    pos_.SetValue(0);
}

void AnimatedList::SetChildren(Ptr<ICollectionChildrenFactory> childrenFactory, int count) {
    // Checked before the reset, so a null factory leaves the current children in place.
    if (!childrenFactory) throw ArgumentNullException("childrenFactory");
    ResetChildren();
    childrenFactory_ = std::move(childrenFactory);
    count_.SetValue(count);
    pos_.SetValue(static_cast<float>(selectionIndex_.Value()));
    RebuildChildren();
}

void AnimatedList::Insert(int index) {
    // Frees the index, so the rebuild creates just the missing child: inserting at 3 turns
    // children 3 and 4 into 4 and 5.
    RenumberChildren(index, 1);
    count_.SetValue(count_.Value() + 1);
    RebuildChildren();
    if (position() < -elasticRange) pos_.SetValue(-elasticRange);
}

void AnimatedList::Remove(int index) {
    // Must precede the renumbering, which would otherwise move this child to index - 1, where
    // another may already be.
    DropChild(index);
    RenumberChildren(index, -1);
    count_.SetValue(count_.Value() - 1);
    RebuildChildren();
    const float limit = lastPosition() + elasticRange;
    if (position() > limit) pos_.SetValue(count_.Value() > 0 ? limit : 0);
}

void AnimatedList::Replace(int index) {
    DropChild(index);
    RebuildChildren();
}

void AnimatedList::OnStart() {
    selectionIndex_.Subscribe(*this, [this](int index) { ApproachSelection(index); });
    pos_.Subscribe(*this, [this] { SelectByPosition(); });
    WhenDrag(sceneNode()).Subscribe(*this, [this](const PointerEventData& event) { ApplyDrag(event); });
    WatchDragsOn(sceneNode());
    if (scrollbar) {
        // A scrollbar that isn't interactable still displays the position but does not control it.
        if (scrollbar->interactable) {
            AddTo(scrollbar->onValueChanged.Subscribe([this](float value) { ApplyScroll(value); }), *this);
        }
        pos_.Subscribe(*this, [this] { AdjustScrollbar(); });
        count_.Subscribe(*this, [this] { AdjustScrollbar(); });
        WatchDragsOn(scrollbar->sceneNode());
    }
    pos_.Subscribe(*this, [this] { AdjustChildrenPositions(position()); });
    // Children are rebuilt only when the nearest index changes; the subscription above moves them
    // on every change.
    pos_.Select([this] { return nearestItem(); }).DistinctUntilChanged().Subscribe(*this, [this] {
        RebuildChildren();
    });
}

void AnimatedList::OnUpdate() {
    const auto nearest = static_cast<float>(nearestItem());
    if (isDragged_ || position() == nearest || Time::deltaTime() == 0) return;
    // Moves one item per easeTime: at 0.5 seconds, a frame of 0.1 covers 0.2 items.
    pos_.SetValue(Mathf::MoveTowards(position(), nearest, std::abs(Time::deltaTime() / easeTime)));
}

void AnimatedList::ApproachSelection(int index) {
    if (isSelectingByPosition_ || index == nearestItem()) return;
    const auto target = static_cast<float>(index);
    // Jumps close to the target and leaves the rest to OnUpdate. From 0 to item 5 with an
    // elasticRange of 0.4, the position becomes 4.6 and glides to 5. The range must stay below
    // 0.5, or the glide would head for a different item.
    pos_.SetValue(position() >= target ? target + elasticRange : target - elasticRange);
}

void AnimatedList::SelectByPosition() {
    const bool isResting = !isDragged_ && position() == static_cast<float>(nearestItem());
    // Keeps ApproachSelection from answering the selection set below by moving the list again.
    isSelectingByPosition_ = true;
    const Disposable unblock = MakeDisposable([this] { isSelectingByPosition_ = false; });
    // While the list moves, nothing is selected (-1) unless trackingSelection is on.
    selectionIndex_.SetValue(trackingSelection || isResting ? nearestItem() : -1);
}

void AnimatedList::WatchDragsOn(SceneNode& node) {
    WhenBeginDrag(node).Subscribe(*this, [this] { isDragged_ = true; });
    WhenEndDrag(node).Subscribe(*this, [this] {
        isDragged_ = false;
        // Let go exactly on an item, there is no snap whose landing would select it.
        SelectByPosition();
    });
}

void AnimatedList::ApplyDrag(const PointerEventData& event) {
    const Vector2 delta = rectTransform().ScreenToLocalVector(event.delta);
    // The length of swipeDirection is the drag that passes one item, so it must not be zero. With
    // (200, 0), dragging by -100 gives 20000 / 40000, half an item forward.
    const float items = Vector2::Dot(delta, -swipeDirection) / swipeDirection.sqrMagnitude();
    pos_.SetValue(Mathf::Clamp(position() + items, -elasticRange, lastPosition() + elasticRange));
}

void AnimatedList::ApplyScroll(float value) {
    pos_.SetValue(lastPosition() * value);
}

void AnimatedList::AdjustScrollbar() {
    const int count = count_.Value();
    scrollbar->SetSize(count > 0 ? 1 / static_cast<float>(count) : 1);
    // Fewer than two items leave no distance to divide by.
    scrollbar->SetValue(count >= 2 ? position() / lastPosition() : 0);
}

void AnimatedList::RebuildChildren() {
    int from = 0;
    int to = count_.Value() - 1;
    // A limit of zero or less keeps a child for every item.
    if (sideItemsLimit > 0) {
        from = std::max(from, nearestItem() - sideItemsLimit);
        to = std::min(to, nearestItem() + sideItemsLimit);
    }
    // Iterates over a copy, because DropChild erases from items_.
    for (const auto& [index, child] : decltype(items_)(items_)) {
        if (index < from || index > to) DropChild(index);
    }
    // Binding a child may end the list's own binding.
    for (int index = from; index <= to && childrenFactory_; ++index) {
        if (!items_.contains(index)) items_.emplace(index, childrenFactory_->Create(index, &transform(), 0));
    }
    AdjustChildrenPositions(position());
}

void AnimatedList::AdjustChildrenPositions(float pos) {
    const int nearest = nearestItem();
    for (const auto& [index, child] : items_) {
        SceneNode& node = *child->sceneNode();
        // The nearest item becomes the last sibling and so is drawn on top; each step away from it
        // lies one lower.
        node.SetSiblingIndex(sceneNode().childCount() - 1 - std::abs(index - nearest));
        for (AnimationState& state : Require(node.GetComponent<Animation>()).states()) {
            // The clip serves as a path whose middle is the current position. With a stepFraction
            // of 0.2, the item there is at 0.5, the next at 0.7 and the previous at 0.3.
            state.SetNormalizedTime(Mathf::Clamp01((static_cast<float>(index) - pos) * stepFraction + 0.5f));
            // Stops the clip from playing on by itself, so that only the position sets its time.
            state.speed = 0;
        }
    }
}

void AnimatedList::DropChild(int index) {
    // Taken out of the map before it is disposed; an index without a child is ignored.
    if (const auto entry = items_.extract(index)) entry.mapped()->Dispose();
}

void AnimatedList::RenumberChildren(int from, int shift) {
    // Moves the existing children to new keys in a fresh map, without creating them again.
    for (const auto& [index, child] : std::exchange(items_, {})) {
        items_.emplace(index >= from ? index + shift : index, child);
    }
}

int AnimatedList::nearestItem() const {
    return Mathf::RoundToInt(position());
}

void RegisterAnimatedList(TypeRegistry& types) {
    types.Class<AnimatedList, SelectionCollectionBase>("AnimatedList")
        .Member<&AnimatedList::swipeDirection>("swipeDirection")
        .Member<&AnimatedList::stepFraction>("stepFraction")
        .Member<&AnimatedList::sideItemsLimit>("sideItemsLimit")
        .Member<&AnimatedList::easeTime>("easeTime")
        .Member<&AnimatedList::elasticRange>("elasticRange")
        .Member<&AnimatedList::trackingSelection>("trackingSelection")
        .Member<&AnimatedList::scrollbar>("scrollbar");
}

}  // namespace Tav
