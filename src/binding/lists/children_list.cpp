/*
 * Keeps one disposable child per item, in item order, as the collection reports its changes.
 * Insert and Replace get their child from CreateChild, which asks the factory and settles the
 * sibling position. Creating a child can run code that resets this list, so both look at
 * `childrenFactory_` again afterwards: null means the new child is no longer wanted.
 */
#include "binding/lists/children_list.h"

namespace Tav {

// The factory and the list are cleared before the first Dispose, so code that runs during disposal
// already finds an empty list.
void ChildrenList::ResetChildren() {
    childrenFactory_ = nullptr;
    for (const Ptr<IDisposableSceneNode>& child : std::exchange(children_, {})) {
        child->Dispose();
    }
}

void ChildrenList::SetChildren(Ptr<ICollectionChildrenFactory> childrenFactory, int count) {
    if (!childrenFactory) {
        throw ArgumentNullException("childrenFactory");
    }
    ResetChildren();
    childrenFactory_ = childrenFactory;
    if (count < 0) {
        throw ArgumentOutOfRangeException("capacity");
    }
    // Binding a child may end the list's own binding.
    for (int index = 0; index < count && childrenFactory_ == childrenFactory; ++index) {
        Insert(index);
    }
}

void ChildrenList::Insert(int index) {
    Ptr<IDisposableSceneNode> child = CreateChild(index);
    if (!childrenFactory_) {
        child->Dispose();
        return;
    }
    // Checked after creation, against the list as it stands now; an index equal to itemCount()
    // appends.
    if (index < 0 || index > itemCount()) {
        ThrowIndexOutOfRange(index, itemCount() + 1);
    }
    children_.insert(children_.begin() + index, std::move(child));
}

void ChildrenList::Remove(int index) {
    const Ptr<IDisposableSceneNode> child = At(children_, index);
    children_.erase(children_.begin() + index);
    child->Dispose();
}

void ChildrenList::Replace(int index) {
    Ptr<IDisposableSceneNode> child = CreateChild(index);
    if (childrenFactory_) {
        std::swap(child, At(children_, index));
    }
    // After the swap this is the old child; without a factory it is still the new one.
    child->Dispose();
}

SceneNode* ChildrenList::FindItemNode(int index) const {
    return index >= 0 && index < itemCount() ? At(children_, index)->sceneNode().get() : nullptr;
}

Ptr<IDisposableSceneNode> ChildrenList::CreateChild(int index) {
    const Ptr<ICollectionChildrenFactory> factory = childrenFactory_;
    const Handle<SceneNode> next = FindItemNode(index);
    const int siblingIndex = next ? next->siblingIndex() : sceneNode().childCount();
    Ptr<IDisposableSceneNode> child = Require(factory).Create(index, &transform(), siblingIndex);

    // A reused node that stood further up has overshot: leaving its place moved the others.
    SceneNode* node = Require(child).sceneNode();
    // With `next` at 4 and a reused node moved there from 1, `next` slips to 3 and the node lands
    // behind it. Moving the node to 3 puts `next` back at 4.
    if (node && next && node->siblingIndex() > next->siblingIndex()) {
        node->SetSiblingIndex(next->siblingIndex());
    }
    return child;
}

}  // namespace Tav
