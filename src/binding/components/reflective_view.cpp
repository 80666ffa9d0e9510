/*
 * Collects the bind components of a node tree at loading and runs them when a view model is bound.
 * Loading must come before binding, as Bind only walks the list that loading has filled.
 * Components are reflected again only when the class of the view model changes, and a failing one
 * is noted while the rest go on.
 */
#include "binding/components/reflective_view.h"

#include <algorithm>

#include "binding/components/bind_base.h"
#include "engine/canvas/rect_transform.h"
#include "engine/system/engine_log.h"

namespace Tav {

void ReflectiveView::OnAttached() {
    RectTransform::GetOrAdd(sceneNode());
}

void ReflectiveView::OnLoaded() {
    if (bindBases.empty()) {
        CollectBinds(sceneNode());
        // Stable, so that within both groups the order of the tree is kept. A list that was filled
        // beforehand is not reordered.
        std::ranges::stable_partition(bindBases,
                                      [](const Handle<BindBase>& bind) { return !bind->bindsLast(); });
    }
}

void ReflectiveView::CollectBinds(const SceneNode& node) {
    const bool isOwnNode = &node == &sceneNode();
    const bool isNestedView = !isOwnNode && node.GetComponent<ReflectiveView>();
    for (BindBase* bind : node.GetComponents<BindBase>()) {
        // A component that binds its own node counts only on this view's node. Others are taken
        // from the whole subtree, except from the node of a nested view, which collects them
        // itself and below which the descent stops.
        if (bind->bindsOwnNode() ? !isOwnNode : !isNestedView) {
            bindBases.emplace_back(bind);
        }
    }
    if (!isNestedView) {
        for (const SceneNode* child : node.children()) {
            CollectBinds(*child);
        }
    }
}

void ReflectiveView::Bind(const Ptr<Object>& viewModel, ITypedBinder& typedBinder,
                          CompositeDisposable& container) {
    if (!viewModel) {
        throw ArgumentNullException("viewModel");
    }
    const TypeInfo& type = DynamicTypeOf(*viewModel);
    // Stores the new class and compares it with the former one in one step. A second view model of
    // the same class skips reflection and reuses the resolved members.
    const bool isNewType = std::exchange(viewModelType_, &type) != &type;
    std::vector<std::exception_ptr> failures;
    for (const Handle<BindBase>& bind : bindBases) {
        try {
            if (isNewType) {
                bind->ReflectViewModelType(type);
            }
            bind->ReflectiveBind(viewModel, typedBinder, container);
        } catch (...) {
            failures.push_back(std::current_exception());
            EngineLog::Error(Format("Binding {0} at {1} to {2} failed: {3}", bind.get(),
                                    (bind ? bind->sceneNode() : sceneNode()).path(), type.Name(),
                                    Describe(failures.back())));
        }
    }

    const Ptr<IMvvmLogger>& logger = typedBinder.logger();
    if (!failures.empty()) {
        if (logger) {
            logger->Info("ReflectiveView.Bind exception:", failures);
        }
        throw ViewBindingException(*viewModel, sceneNode(), std::move(failures));
    }
    if (logger) {
        logger->Info("RVB t:" + type.Name() + " o:" + name());
    }
}

}  // namespace Tav
