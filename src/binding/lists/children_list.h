// The simplest list control: one child for each item, in the items' order, placed by the node's layout.
#pragma once

#include "binding/lists/collection_control.h"

namespace Tav {

/// Its node should have no other children.
class ChildrenList : public SelectionCollectionBase {
public:
    void ResetChildren() override;
    void SetChildren(Ptr<ICollectionChildrenFactory> childrenFactory, int count) override;
    void Insert(int index) override;
    void Remove(int index) override;
    /// The new child is made before the old one goes.
    void Replace(int index) override;
    ReactiveProperty<int> selectionIndex() const override { return selectionIndex_; }

    int itemCount() const { return static_cast<int>(children_.size()); }
    /// Null when out of range. The node's own children also hold those that are dying or kept for reuse.
    SceneNode* FindItemNode(int index) const;

private:
    Ptr<IDisposableSceneNode> CreateChild(int index);

    Ptr<ICollectionChildrenFactory> childrenFactory_;
    std::vector<Ptr<IDisposableSceneNode>> children_;
    ReactiveProperty<int> selectionIndex_{0};
};

}  // namespace Tav
