/*
 * Helpers behind the binder's operations: checks that throw before anything is bound, the text for
 * their messages, the tracking of a changing view model, and three ways to hide a view.
 * FollowViewModels is the central one, as it gives each view model its own set of bindings and
 * drops the previous set first.
 */
#include "binding/binder/binding_support.h"

#include "engine/canvas/canvas.h"

namespace Tav::BindingSupport {

std::string TextOf(const Object* object) {
    return object ? object->ToString() : std::string();
}

std::string TextOf(const Value& value) {
    return value.IsNull() ? "<null>" : value.ToString();
}

void RequireArgument(bool isPresent, const char* name) {
    if (!isPresent) {
        throw ArgumentNullException(name);
    }
}

// A destroyed object counts as missing, even though its pointer is not null.
void RequireTarget(const SceneObject* target, const char* name) {
    RequireArgument(IsAlive(target), name);
}

void RequireWhenBinding(bool isPresent, std::string_view name, const Object* target, std::string_view before,
                        std::string_view after) {
    if (!isPresent) {
        throw ArgumentNullException(
            Format("{0} must not be null when binding {1}{2}{3}", name, before, TextOf(target), after));
    }
}

void RequireText(bool isPresent, const char* name) {
    if (!isPresent) {
        throw ArgumentException(
            Format("Argument must not be null or empty string. Parameter name: {0}", name));
    }
}

SceneNode* NodeOf(const Transform* transform) {
    return transform ? &transform->sceneNode() : nullptr;
}

void FollowViewModels(const Observable<Ptr<Object>>& viewModels, CompositeDisposable& container,
                      std::function<void(const Ptr<Object>&, CompositeDisposable&)> show) {
    const auto current = Make<SerialDisposable>();
    // By value: a property may be set again while the old view is being unbound.
    viewModels.Subscribe(container, [current, show = std::move(show)](Ptr<Object> viewModel) {
        const auto binds = Make<CompositeDisposable>();
        // Disposes the bindings of the previous view model before the new ones are made.
        current->Set(binds);
        // Unbinding A for B may itself bring in C. C then replaces and disposes B's set, so B must
        // not be shown on return.
        if (!binds->IsDisposed()) {
            show(viewModel, *binds);
        }
    });
    container.Add(current);
}

void SetShown(SceneNode& node, bool isShown) {
    node.SetActive(isShown);
}

void SetShown(Canvas& canvas, bool isShown) {
    canvas.SetEnabled(isShown);
}

// The node stays active; only its opacity and its response to input change.
void SetShown(CanvasGroup& group, bool isShown) {
    group.alpha = isShown ? 1 : 0;
    group.interactable = isShown;
}

}  // namespace Tav::BindingSupport
