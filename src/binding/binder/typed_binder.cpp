/*
 * Turns view models into bound views. The creating methods narrow down to CreateFromExisting: the
 * view model's class yields a template name, the factory yields a node, and an owning view wraps
 * it. Bind then lets each view component on the node add its bindings to that view's container.
 */
#include "binding/binder/typed_binder.h"

#include "binding/binder/binding_support.h"
#include "binding/views/view.h"
#include "runtime/base/release_queue.h"

namespace Tav {

using namespace BindingSupport;

// The base class is initialised before the member, so failures.size() is read before the vector is
// moved away.
ViewBindingException::ViewBindingException(const Object& viewModel, SceneNode& view,
                                           std::vector<std::exception_ptr> failures,
                                           std::source_location site)
    : BindingException(Format("Binding view {0} to view model {1} failed with {2} exceptions.", view,
                              viewModel, failures.size()),
                       &view, site),
      bindingExceptions(std::move(failures)) {}

bool ITypedBinder::TrySuppress(const std::exception_ptr& exception) const {
    RequireArgument(exception != nullptr, "exception");
    // False leaves the exception with the caller, as nobody has received it.
    if (!suppressedErrors_.HasObservers()) {
        return false;
    }
    suppressedErrors_.OnNext(exception);
    return true;
}

void ITypedBinder::Bind(const Ptr<Object>& viewModel, SceneNode* sceneNode, CompositeDisposable& container) {
    RequireArgument(viewModel != nullptr, "viewModel");
    RequireTarget(sceneNode, "sceneNode");
    const std::vector<ViewBase*> views = sceneNode->GetComponents<ViewBase>();
    if (views.empty()) {
        throw BindingException(Format("View behaviour missing on view SceneNode {0} when trying to bind to a "
                                      "view model of type {1}",
                                      *sceneNode, viewModel),
                               sceneNode);
    }
    // A stream may hand over a view model that nothing else holds. Parked, it also outlasts the unbinding.
    const Ptr<Object> bound = viewModel;
    // Added before any view binds, so the view model stays held even if a view fails partway.
    container.Add([bound] { ReleaseQueue::Park(bound); });
    for (ViewBase* view : views) {
        // Guarded one by one, so a suppressed failure in one view does not keep the rest from
        // binding.
        Guard(*this, [&] { view->BindObject(bound, *this, container); });
    }
}

Ptr<ISceneNodeView> ITypedBinder::Create(const Ptr<Object>& viewModel) {
    return CreateChild(viewModel, nullptr);
}

Ptr<ISceneNodeView> ITypedBinder::CreateChild(const Ptr<Object>& viewModel, Transform* parent) {
    return CreateChild(viewModel, parent, &TemplateNameFromViewModel);
}

Ptr<ISceneNodeView> ITypedBinder::CreateChild(const Ptr<Object>& viewModel, Transform* parent,
                                              const TemplateNamer& formatTemplateName) {
    RequireArgument(viewModel != nullptr, "viewModel");
    if (!services_.templateFactory) {
        throw TypedBinderConfigurationException(
            Format("Can't create view for {0} when templateFactory isn't set", viewModel));
    }
    return CreateFromExisting(viewModel, &services_.templateFactory(formatTemplateName(viewModel), parent));
}

Ptr<ISceneNodeView> ITypedBinder::CreateFromExisting(const Ptr<Object>& viewModel, SceneNode* viewSceneNode) {
    RequireArgument(viewModel != nullptr, "viewModel");
    RequireTarget(viewSceneNode, "viewSceneNode");
    const auto view = Make<SceneNodeView>(viewSceneNode, true);
    try {
        // This outer guard also covers what Bind throws itself, such as for a node without views;
        // if that is suppressed, the view is returned with nothing bound.
        Guard(*this, [&] { Bind(viewModel, viewSceneNode, view->binds()); });
    } catch (...) {
        // Undoes the bindings made so far before the caller sees the exception.
        view->Dispose();
        throw;
    }
    return view;
}

std::string ITypedBinder::TemplateNameFromViewModel(const Ptr<Object>& viewModel) {
    const Object& object = Require(viewModel);
    return TemplateNameFromClassName(ShortNameOf(typeid(object)));
}

std::string ITypedBinder::TemplateNameFromClassName(const std::string& className) {
    // "ShopViewModel" gives 4 and so "Shop"; "ViewModelList" gives 0 and stays whole. Without a
    // match, find returns npos and substr keeps the full name.
    const size_t suffix = className.find("ViewModel");
    return suffix == 0 ? className : className.substr(0, suffix);
}

}  // namespace Tav
