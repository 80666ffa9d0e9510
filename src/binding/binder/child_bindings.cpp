// Subviews, and children made from templates or prototypes.
#include "binding/binder/binding_support.h"
#include "engine/canvas/canvas.h"

namespace Tav {

using namespace BindingSupport;

namespace {

using ViewModels = Observable<Ptr<Object>>;

// With the overload below, lets the subview templates take a node, a canvas or a canvas group
// alike.
SceneNode* RootOf(SceneNode& node) {
    return &node;
}

SceneNode* RootOf(Component& component) {
    return &component.sceneNode();
}

// Binds first and shows afterwards, so the view does not appear with old content. If Bind throws,
// the visibility stays as it was. Without a view model nothing is bound and the target is only
// hidden.
template <class Target>
void ShowSubview(ITypedBinder& binder, const Ptr<Object>& viewModel, Target& target,
                 CompositeDisposable& binds) {
    if (viewModel) {
        binder.Bind(viewModel, RootOf(target), binds);
    }
    // The type of the target picks the overload: a node is deactivated, a canvas disabled, a
    // canvas group made transparent.
    SetShown(target, viewModel != nullptr);
}

// For a view model that will not change. Its bindings go straight into the caller's container, as
// no later value has to replace them. A null view model is allowed and hides the target; a missing
// target is an error.
template <class Target>
void BindSubviewOnce(ITypedBinder& binder, const Ptr<Object>& viewModel, Target* target,
                     const char* targetName, CompositeDisposable& container) {
    RequireWhenBinding(IsAlive(target), targetName, viewModel.get(), "subview to view model of type ");
    ShowSubview(binder, viewModel, *target, container);
}

// For a view model that changes. Each value undoes the bindings of the one before, then shows or
// hides the same target.
template <class Target>
void BindSubview(ITypedBinder& binder, const ViewModels& viewModels, Target* target, const char* targetName,
                 CompositeDisposable& container) {
    // There is no target to name in this message, so the text is passed whole: "subviewRoot must
    // not be null when binding subview to observable view model source of type Object".
    RequireWhenBinding(IsAlive(target), targetName, nullptr,
                       "subview to observable view model source of type Object");
    RequireWhenBinding(!viewModels.IsNull(), "observable", target, "subview ",
                       " to observable view model source of type Object");
    // The callback outlives this call, so it shares ownership of the binder and keeps the target
    // in a handle instead of a bare pointer.
    FollowViewModels(viewModels, container,
                     [binder = Share(&binder), target = Handle<Target>(target)](const Ptr<Object>& viewModel,
                                                                                CompositeDisposable& binds) {
                         ShowSubview(*binder, viewModel, *target, binds);
                     });
}

/// A parent that was never given is the top of the scene; one that is gone is an error.
Transform* RequireParent(const Handle<Transform>& parent) {
    // For a destroyed parent the dereference is there to raise the error. A parent never given
    // yields null, which places the child at the top of the scene.
    return parent.isDestroyed() ? &*parent : parent.get();
}

}  // namespace

// This and the five methods after it differ in the kind of target, the name used in error
// messages, and whether the view model is fixed or observed.
void ITypedBinder::BindSubviewToProperty(const Ptr<Object>& subviewModel, SceneNode* subviewRoot,
                                         CompositeDisposable& container) {
    BindSubviewOnce(*this, subviewModel, subviewRoot, "subviewRoot", container);
}

void ITypedBinder::BindSubviewCanvasToProperty(const Ptr<Object>& subviewModel, Canvas* subviewCanvas,
                                               CompositeDisposable& container) {
    BindSubviewOnce(*this, subviewModel, subviewCanvas, "subviewCanvas", container);
}

void ITypedBinder::BindSubviewCanvasGroupToProperty(const Ptr<Object>& subviewModel,
                                                    CanvasGroup* subviewCanvasGroup,
                                                    CompositeDisposable& container) {
    BindSubviewOnce(*this, subviewModel, subviewCanvasGroup, "subviewCanvasGroup", container);
}

void ITypedBinder::BindSubviewToObservable(const ViewModels& observable, SceneNode* subviewRoot,
                                           CompositeDisposable& container) {
    BindSubview(*this, observable, subviewRoot, "subviewRoot", container);
}

void ITypedBinder::BindSubviewCanvasToObservable(const ViewModels& observable, Canvas* subviewCanvas,
                                                 CompositeDisposable& container) {
    BindSubview(*this, observable, subviewCanvas, "subviewCanvas", container);
}

void ITypedBinder::BindSubviewCanvasGroupToObservable(const ViewModels& observable,
                                                      CanvasGroup* subviewCanvasGroup,
                                                      CompositeDisposable& container) {
    BindSubview(*this, observable, subviewCanvasGroup, "subviewCanvasGroup", container);
}

// A null view model makes no child and is no error. Otherwise the container owns the child and
// removes it when disposed.
void ITypedBinder::BindFabricatedChildToProperty(const Ptr<Object>& subviewModel, Transform* parent,
                                                 CompositeDisposable& container) {
    if (subviewModel) {
        container.Add(CreateChild(subviewModel, parent));
    }
}

// Uses the template name derived from the view model unchanged, where the context forms below let
// the caller alter it.
void ITypedBinder::BindFabricatedChildToObservable(const ViewModels& observable, Transform* parent,
                                                   CompositeDisposable& container) {
    BindContextFabricatedChildToObservable2(observable, parent, container, &TemplateNameFromViewModel);
}

// Wraps the fixed view model in a stream of one value, so that it takes the same path as an
// observed one. Null again makes no child.
void ITypedBinder::BindContextFabricatedChildToProperty(const Ptr<Object>& viewModel, Transform* parent,
                                                        CompositeDisposable& container,
                                                        TemplateRenamer formatTemplateName) {
    BindContextFabricatedChildToObservable(Observables::Return(viewModel), parent, container,
                                           std::move(formatTemplateName));
}

void ITypedBinder::BindContextFabricatedChildToObservable(const ViewModels& observable, Transform* parent,
                                                          CompositeDisposable& container,
                                                          TemplateRenamer formatTemplateName) {
    // Turns a function from name to name into one from view model to name. If the view model gives
    // "Card" and the caller appends "Small", the template looked up is "CardSmall".
    const auto nameTemplate = [rename = std::move(formatTemplateName)](const Ptr<Object>& viewModel) {
        return rename(TemplateNameFromViewModel(viewModel));
    };
    BindContextFabricatedChildToObservable2(observable, parent, container, nameTemplate);
}

// The observable forms of fabricated children all end here. Each view model gets a new child, and
// the previous child is removed before the new one is made.
void ITypedBinder::BindContextFabricatedChildToObservable2(const ViewModels& observable, Transform* parent,
                                                           CompositeDisposable& container,
                                                           TemplateNamer formatTemplateName) {
    RequireWhenBinding(!observable.IsNull(), "observable", parent, "fabricated child of ");
    // The parent is kept as a handle and checked for each value, since it may be destroyed between
    // two of them.
    const auto show = [binder = Share(this), parent = Handle<Transform>(parent), formatTemplateName](
                          const Ptr<Object>& viewModel, CompositeDisposable& binds) {
        // For null nothing is added, and the previous child is already gone by now.
        if (viewModel) {
            binds.Add(binder->CreateChild(viewModel, RequireParent(parent), formatTemplateName));
        }
    };
    FollowViewModels(observable, container, show);
}

// The prototype is checked before the view model, so a missing prototype is an error even when
// there is nothing to show.
void ITypedBinder::BindPrototypedChildToProperty(const Ptr<Object>& subviewModel, SceneNode* prototype,
                                                 Transform* parent, CompositeDisposable& container) {
    RequireWhenBinding(IsAlive(prototype), "prototype", parent, "prototyped child of ");
    if (!subviewModel) {
        return;
    }
    const Handle<SceneNode> copy = &Instantiate(*prototype, NodeOf(parent));
    // Made first, so that a failed binding leaves no copy behind.
    const Disposable removal = MakeDisposable([copy] { SceneNodeExtension::Destroy(copy); });
    Bind(subviewModel, copy, container);
    // Only now does the container take over the removal. Added before Bind, it would keep the copy
    // of a failed binding until the container itself was disposed.
    container.Add(removal);
}

// Makes at most one copy through a run of view models and rebinds it, unlike the fabricated
// children, which are made anew. For null, A, null, B: nothing is made, the copy is made and shown
// for A, hidden, then bound to B and shown again.
void ITypedBinder::BindPrototypedChildToObservable(const ViewModels& observable, SceneNode* prototype,
                                                   Transform* parent, CompositeDisposable& container) {
    RequireWhenBinding(IsAlive(prototype), "prototype", parent, "prototyped child of ");
    // The prototype is dereferenced for this text even when the check passes, so the check above
    // has to come first.
    RequireWhenBinding(!observable.IsNull(), "observable", parent, "prototyped child of ",
                       Format(", (prototype: {0})", *prototype));
    // A shared holder, empty at first: the callback fills it later and the removal reads it at the
    // time of disposal.
    const auto instance = Make<Handle<SceneNode>>();
    const Disposable removal = MakeDisposable([instance] { Destroy(*instance); });
    const auto show = [binder = Share(this), prototype = Handle<SceneNode>(prototype),
                       parent = Handle<Transform>(parent),
                       instance](const Ptr<Object>& viewModel, CompositeDisposable& binds) {
        // The copy is put off until there is something to show, so the parent is needed only from
        // then on.
        if (viewModel && !*instance) {
            *instance = &Instantiate(*prototype, NodeOf(RequireParent(parent)));
        }
        // Still empty if only null has come so far, and then there is nothing to hide.
        if (*instance) {
            ShowSubview(*binder, viewModel, **instance, binds);
        }
    };
    // May call `show` at once if the stream already has a value. Should that throw, the local
    // `removal` still destroys the copy, which is why it is handed to the container afterwards.
    FollowViewModels(observable, container, show);
    container.Add(removal);
}

}  // namespace Tav
