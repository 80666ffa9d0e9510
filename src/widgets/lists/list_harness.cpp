/*
 * Feeds list controls from plain data so that their edits can be tried by hand. Each test
 * component is both the data and the factory: for an edit it changes its own count or sizes first
 * and then tells the control, which may call `Create` before the edit returns. `Create` checks the
 * index against the new count, so that order matters. A child is a copy of the template, destroyed
 * when its wrapper is disposed.
 */
#include "widgets/lists/list_harness.h"

#include "runtime/base/random.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

void CheckState(bool holds) {
    if (!holds) throw InvalidOperationException("The list has no such item.");
}

Ptr<IDisposableSceneNode> CopyItem(const SceneNode& itemTemplate, Transform* parent, int siblingIndex) {
    SceneNode& node = Instantiate(itemTemplate, &Require(parent).sceneNode());
    node.SetSiblingIndex(siblingIndex);
    return Make<StubDisposableSceneNode>(&node);
}

}  // namespace

// The node stays until the frame ends, and must not shift the sibling indexes of the living meanwhile.
void StubDisposableSceneNode::OnDispose() {
    if (!sceneNode_) return;
    sceneNode_->SetAsLastSibling();
    Destroy(sceneNode_);
}

Vector2 VirtualListTest::Generate() const {
    // With `first` 0.25 and `second` 0.5 a horizontal list gets (40, 250), a vertical one (175,
    // 60).
    const float first = RandomGenerator::Shared().Range(0, 1);
    const float second = RandomGenerator::Shared().Range(0, 1);
    return virtualList->isHorizontal() ? Vector2(20 + 80 * first, 100 + 300 * second)
                                       : Vector2(100 + 300 * first, 20 + 80 * second);
}

// The sizes must be there first: `SetChildren` fills the window at once, and `Create` reads them.
// A second call starts over with new sizes.
void VirtualListTest::Init() {
    items_.emplace();
    for (int i = 0; i < nItems; ++i) items_->push_back(Generate());
    virtualList->SetChildren(Share(this), GetCount());
}

void VirtualListTest::Reset() {
    virtualList->ResetChildren();
    items_.reset();
}

void VirtualListTest::Add(int index) {
    if (!items_) return;
    items_->insert(items_->begin() + index, Generate());
    virtualList->Insert(index);
}

void VirtualListTest::Remove(int index) {
    // Covers both an empty list and one before `Init`; without it, removing the tail would pass
    // -1.
    if (itemCount() == 0) return;
    items_->erase(items_->begin() + index);
    virtualList->Remove(index);
}

void VirtualListTest::ReplaceMiddle() {
    if (itemCount() == 0) return;
    // Stored before the call, since `Replace` spawns the new child at once and `Create` gives it
    // this size.
    At(*items_, middleIndex()) = Generate();
    virtualList->Replace(middleIndex());
}

Ptr<IDisposableSceneNode> VirtualListTest::Create(int index, Transform* parent, int siblingIndex) {
    CheckState(index >= 0 && index < GetCount());
    const auto item = CopyItem(*itemTemplate, parent, siblingIndex);
    // The list reads this size to place the next child; with `forceExpandChildren` it then
    // overrides the part across the flow.
    RectTransform::GetOrAdd(*item->sceneNode()).SetSizeDelta(At(*items_, index));
    return item;
}

void VirtualListTest::Recycle(int index, const IDisposableSceneNode& item) {
    // The count itself passes, as that is the last item's old index once its size has been erased:
    // 9 after removing the last of ten.
    CheckState(index >= 0 && index <= GetCount());
    Destroy(item.sceneNode());
}

int VirtualListTest::GetCount() const {
    CheckState(items_.has_value());
    return static_cast<int>(items_->size());
}

void SelectionCollectionTest::InitMe() {
    // Both fields are set before the call because `Create` checks the index against `nItems_`.
    initialized_ = true;
    nItems_ = START_ITEMS_COUNT;
    collectionControl->SetChildren(Share(this), nItems_);
}

void SelectionCollectionTest::ResetMe() {
    if (!initialized_) return;
    // The state is cleared only after this, as `Recycle` throws once `initialized_` is false.
    collectionControl->ResetChildren();
    initialized_ = false;
    nItems_ = 0;
}

void SelectionCollectionTest::Add(int index) {
    if (!initialized_) return;
    ++nItems_;
    collectionControl->Insert(index);
}

void SelectionCollectionTest::Remove(int index) {
    // Zero before `InitMe` as well as when emptied, so one test covers both.
    if (nItems_ == 0) return;
    --nItems_;
    collectionControl->Remove(index);
}

void SelectionCollectionTest::ReplaceMiddle() {
    // Ten items give 5 and one gives 0, so the index stays in range.
    if (nItems_ > 0) collectionControl->Replace(nItems_ / 2);
}

void SelectionCollectionTest::Select(int index) {
    if (initialized_) collectionControl->selectionIndex().SetValue(index);
}

Ptr<IDisposableSceneNode> SelectionCollectionTest::Create(int index, Transform* parent, int siblingIndex) {
    // The index is only checked: every item is the same copy of the template.
    CheckState(index >= 0 && index < nItems_);
    return CopyItem(*itemTemplate, parent, siblingIndex);
}

void SelectionCollectionTest::Recycle(const IDisposableSceneNode& item) {
    CheckState(initialized_);
    Destroy(item.sceneNode());
}

void RegisterListHarness(TypeRegistry& types) {
    types.Class<VirtualListTest, Component>("VirtualListTest")
        .Member<&VirtualListTest::virtualList>("virtualList")
        .Member<&VirtualListTest::nItems>("nItems")
        .Member<&VirtualListTest::itemTemplate>("itemTemplate")
        .Method<&VirtualListTest::Init>("Init")
        .Method<&VirtualListTest::Reset>("Reset")
        .Method<&VirtualListTest::AddHead>("AddHead")
        .Method<&VirtualListTest::AddMiddle>("AddMiddle")
        .Method<&VirtualListTest::AddTail>("AddTail")
        .Method<&VirtualListTest::RemoveHead>("RemoveHead")
        .Method<&VirtualListTest::RemoveMiddle>("RemoveMiddle")
        .Method<&VirtualListTest::RemoveTail>("RemoveTail")
        .Method<&VirtualListTest::ReplaceMiddle>("ReplaceMiddle");
    types.Class<SelectionCollectionTest, Component>("SelectionCollectionTest")
        .Member<&SelectionCollectionTest::collectionControl>("collectionControl")
        .Member<&SelectionCollectionTest::itemTemplate>("itemTemplate")
        .Method<&SelectionCollectionTest::InitMe>("InitMe")
        .Method<&SelectionCollectionTest::ResetMe>("ResetMe")
        .Method<&SelectionCollectionTest::AddHead>("AddHead")
        .Method<&SelectionCollectionTest::AddMiddle>("AddMiddle")
        .Method<&SelectionCollectionTest::AddTail>("AddTail")
        .Method<&SelectionCollectionTest::RemoveHead>("RemoveHead")
        .Method<&SelectionCollectionTest::RemoveMiddle>("RemoveMiddle")
        .Method<&SelectionCollectionTest::RemoveTail>("RemoveTail")
        .Method<&SelectionCollectionTest::ReplaceMiddle>("ReplaceMiddle")
        .Method<&SelectionCollectionTest::SelectHead>("SelectHead")
        .Method<&SelectionCollectionTest::SelectTail>("SelectTail");
}

}  // namespace Tav
