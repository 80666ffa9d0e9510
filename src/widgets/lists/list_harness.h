// Components that drive a list control without a view model, for trying it out by hand: the buttons of a
// scene call their methods. The template "UI/ListBench" has both.
#pragma once

#include <optional>

#include "widgets/lists/virtual_list.h"

namespace Tav {

/// Destroys its node when disposed.
class StubDisposableSceneNode final : public IDisposableSceneNode, public DisposableObject {
public:
    explicit StubDisposableSceneNode(SceneNode* sceneNode) : sceneNode_(sceneNode) {}

    const Handle<SceneNode>& sceneNode() const override { return sceneNode_; }
    void SetSceneNode(SceneNode* sceneNode) { sceneNode_ = sceneNode; }

private:
    void OnDispose() override;

    Handle<SceneNode> sceneNode_;
};

/// Fills a `VirtualList` with items of random sizes. The edits do nothing before `Init`.
class VirtualListTest : public Component, public ICollectionChildrenFactory {
public:
    Handle<VirtualList> virtualList;
    int nItems = 10;
    Handle<SceneNode> itemTemplate;

    /// 20 to 100 along the flow, 100 to 400 across it.
    Vector2 Generate() const;
    void Init();
    void Reset();

    void AddHead() { Add(0); }
    void AddMiddle() { Add(middleIndex()); }
    void AddTail() { Add(itemCount()); }
    void RemoveHead() { Remove(0); }
    void RemoveMiddle() { Remove(middleIndex()); }
    void RemoveTail() { Remove(itemCount() - 1); }
    void ReplaceMiddle();

    // These throw InvalidOperationException before `Init`, and for an index out of range.
    Ptr<IDisposableSceneNode> Create(int index, Transform* parent, int siblingIndex) override;
    void Recycle(int index, const IDisposableSceneNode& item);
    int GetCount() const;

private:
    void Add(int index);
    void Remove(int index);
    int itemCount() const { return items_ ? GetCount() : 0; }
    /// Of the living children.
    int middleIndex() const { return (virtualList->headIndex + virtualList->tailIndex()) / 2; }

    std::optional<std::vector<Vector2>> items_;
};

/// Fills any list control with copies of one item. The edits do nothing before `InitMe`.
class SelectionCollectionTest : public Component, public ICollectionChildrenFactory {
public:
    static constexpr int START_ITEMS_COUNT = 10;

    Handle<SelectionCollectionBase> collectionControl;
    Handle<SceneNode> itemTemplate;

    void InitMe();
    void ResetMe();

    void AddHead() { Add(0); }
    void AddMiddle() { Add((nItems_ + 1) / 2); }
    void AddTail() { Add(nItems_); }
    void RemoveHead() { Remove(0); }
    void RemoveMiddle() { Remove((nItems_ - 1) / 2); }
    void RemoveTail() { Remove(nItems_ - 1); }
    void ReplaceMiddle();
    void SelectHead() { Select(0); }
    void SelectTail() { Select(nItems_ - 1); }

    // These throw InvalidOperationException before `InitMe`, and for an index out of range.
    Ptr<IDisposableSceneNode> Create(int index, Transform* parent, int siblingIndex) override;
    void Recycle(const IDisposableSceneNode& item);

private:
    void Add(int index);
    void Remove(int index);
    void Select(int index);

    bool initialized_ = false;
    int nItems_ = 0;
};

void RegisterListHarness(TypeRegistry& types);

}  // namespace Tav
