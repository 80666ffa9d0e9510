// The contract between a list's binding and the control that shows it. The binding knows the items and makes
// a child for each; the control decides which children exist, where they stand and when they go.
#pragma once

#include "binding/views/scene_node_view.h"
#include "engine/canvas/ui_behaviour.h"
#include "runtime/reactive/reactive_property.h"

namespace Tav {

class ICollectionChildrenFactory : public virtual Object {
public:
    /// The child of the item at `index`. Disposing the result takes the child away, though its node may stay
    /// under `parent` for a while: dying, or inactive and kept for reuse.
    virtual Ptr<IDisposableSceneNode> Create(int index, Transform* parent, int siblingIndex) = 0;
};

/// Each call tells of a change that the collection has already made.
class ICollectionControl {
public:
    virtual ~ICollectionControl() = default;

    /// Drops every child and forgets the factory.
    virtual void ResetChildren() = 0;
    virtual void SetChildren(Ptr<ICollectionChildrenFactory> childrenFactory, int count) = 0;
    virtual void Insert(int index) = 0;
    virtual void Remove(int index) = 0;
    virtual void Replace(int index) = 0;
};

class ISelectionControl {
public:
    virtual ~ISelectionControl() = default;

    /// The binding keeps it equal to the model's, in both directions.
    virtual ReactiveProperty<int> selectionIndex() const = 0;
};

/// Implemented by components only.
class ISelectionCollectionControl : public ICollectionControl, public ISelectionControl {};

class SelectionCollectionBase : public UIBehaviour, public ISelectionCollectionControl {};

}  // namespace Tav
