// Tells a list control of each change of a collection, and makes the children that the control asks for.
#include "binding/binder/binding_support.h"
#include "binding/lists/collection_control.h"
#include "runtime/reflection/facets.h"

namespace Tav {

using namespace BindingSupport;

namespace {

// Acts as the child factory of the control it feeds: collection changes go to the control as bare
// indexes, and the item itself is read from the collection only when the control calls Create.
class SelectionCollectionBinding final : public WithCompositeDisposable, public ICollectionChildrenFactory {
public:
    SelectionCollectionBinding(const Value& collection, ISelectionCollectionControl* control,
                               SceneNode* prototype, ITypedBinder& typedBinder)
        : collection_(collection),
          control_(control),
          prototype_(prototype),
          typedBinder_(Share(&typedBinder)) {}

    /// The control shares the binding from here until it is disposed.
    void Connect() {
        collection_.ObserveAdd().Subscribe(*this, [this](int index) { control_->Insert(index); });
        collection_.ObserveRemove().Subscribe(*this, [this](int index) { control_->Remove(index); });
        collection_.ObserveReplace().Subscribe(*this, [this](int index) { control_->Replace(index); });
        collection_.ObserveReset().Subscribe(*this, [this] { Rebuild(); });

        const ReactiveProperty<int> modelIndex = Require(collection_.selectionIndex());
        const ReactiveProperty<int> controlIndex = control_->selectionIndex();
        // Selection runs both ways, each side's index being written to the other. The lambdas
        // capture the properties, not the binding.
        modelIndex.Subscribe(*this, [controlIndex](int index) { controlIndex.SetValue(index); });
        controlIndex.Subscribe(*this, [modelIndex](int index) { modelIndex.SetValue(index); });

        // Registered before the first Rebuild, so children made by a Rebuild that fails midway are
        // still dropped on disposal.
        Add([this] { DropChildren(); });
        Rebuild();
    }

    Ptr<IDisposableSceneNode> Create(int index, Transform* parent, int siblingIndex) override {
        const bool hasPrototype = prototype_.instanceId() != 0;
        return hasPrototype ? CreateFromPrototype(index, parent, siblingIndex)
                            : CreateFromTemplate(index, parent, siblingIndex);
    }

private:
    void Rebuild() { control_->SetChildren(Share(this), collection_.Count()); }

    // The control lets go of its children first, so nodes that come back through Recycle meanwhile
    // are in the pool before it is emptied.
    void DropChildren() {
        if (control_) {
            control_->ResetChildren();
        }
        // The exchange leaves pool_ empty before the loop starts, so nothing that Destroy sets off
        // can change the list being walked.
        for (const Handle<SceneNode>& node : std::exchange(pool_, {})) {
            Destroy(node);
        }
    }

    Ptr<ISceneNodeView> CreateFromTemplate(int index, Transform* parent, int siblingIndex) {
        Ptr<ISceneNodeView> view;
        // If Guard swallows a failure, view stays null and the placeholder below takes its place.
        Guard(*typedBinder_,
              [&] { view = typedBinder_->CreateChild(collection_.At(index).ToObject(), parent); });
        if (!view) {
            // The control still needs one child for each item.
            SceneNode& placeholder = SceneNode::Create("Placeholder", NodeOf(parent));
            RectTransform::GetOrAdd(placeholder);
            view = Make<SceneNodeView>(&placeholder, true);
        }
        view->sceneNode()->SetSiblingIndex(siblingIndex);
        return view;
    }

    Ptr<ISceneNodeView> CreateFromPrototype(int index, Transform* parent, int siblingIndex) {
        Handle<SceneNode> node = Pop(siblingIndex);
        if (!node) {
            node = Spawn(parent, siblingIndex);
        }
        // The lambda shares the binding, so pool_ still exists if this view is disposed after
        // every other owner has let go.
        const Disposable recycling = MakeDisposable([self = Share(this), node] { self->Recycle(node); });
        // False, unlike for the placeholder: the view must not own the node, which goes back to
        // the pool.
        const auto view = Make<SceneNodeView>(node, false);
        typedBinder_->Bind(collection_.At(index).ToObject(), node, view->binds());
        view->binds().Add(recycling);
        return view;
    }

    // Returns null on an empty pool, which makes the caller spawn a copy. A reused node keeps its
    // earlier parent; only its sibling index and activity are set.
    SceneNode* Pop(int siblingIndex) {
        if (pool_.empty()) {
            return nullptr;
        }
        SceneNode& node = *pool_.back();
        pool_.pop_back();
        node.SetSiblingIndex(siblingIndex);
        node.SetActive(true);
        return &node;
    }

    SceneNode* Spawn(Transform* parent, int siblingIndex) {
        SceneNode& node = Instantiate(*prototype_, NodeOf(parent));
        node.SetSiblingIndex(siblingIndex);
        return &node;
    }

    // Moving the node last keeps live siblings contiguous: recycling B from A, B, C leaves A, C,
    // B, so C now has index 1.
    void Recycle(SceneNode* node) {
        if (node) {
            node->SetActive(false);
            node->SetAsLastSibling();
            pool_.emplace_back(node);
        }
    }

    ListFacet collection_;
    Handle<ISelectionCollectionControl> control_;
    Handle<SceneNode> prototype_;
    Ptr<ITypedBinder> typedBinder_;
    std::vector<Handle<SceneNode>> pool_;  ///< Inactive copies of the prototype; the last is reused first.
};

}  // namespace

void ITypedBinder::BindSelectionCollection(const Value& collection, ISelectionCollectionControl* control,
                                           SceneNode* prototype, CompositeDisposable& container) {
    RequireArgument(!collection.IsNull(), "collection");
    // The cast gives null for a null control and for one that is no SceneObject, so one check
    // covers both. The prototype goes unchecked because null selects templates.
    RequireTarget(dynamic_cast<SceneObject*>(control), "control");
    const auto binding = Make<SelectionCollectionBinding>(collection, control, prototype, *this);
    container.Add(binding);
    // If Add has already disposed the binding, connecting would make subscriptions and children
    // after their cleanup had run.
    if (!binding->IsDisposed()) {
        binding->Connect();
    }
}

}  // namespace Tav
