// Showing, hiding, interactivity and the sorting canvas.
#include "binding/binder/binding_support.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/widgets/selectable.h"
#include "engine/scene/node_streams.h"

namespace Tav {

using namespace BindingSupport;

namespace {

template <class Target>
void BindToBool(bool isActive, Target* target, const char* targetName) {
    RequireTarget(target, targetName);
    SetShown(*target, isActive);
}

template <class Target>
void BindToBools(ITypedBinder& binder, const Observable<bool>& activity, Target* target,
                 const char* targetName, bool invert, CompositeDisposable& container) {
    RequireTarget(target, targetName);
    RequireWhenBinding(!activity.IsNull(), "observableActivity", target);
    Drive(
        binder, activity, target, container,
        [](Target& shown, bool on, bool inverted) { SetShown(shown, on != inverted); }, invert);
}

template <class Target>
void BindToValues(ITypedBinder& binder, const Observable<Value>& values, const ActivityPredicate& isOn,
                  Target* target, const char* targetName, CompositeDisposable& container) {
    constexpr std::string_view subject = std::is_same_v<Target, SceneNode> ? "activity of " : "";
    RequireTarget(target, targetName);
    RequireWhenBinding(!values.IsNull(), "observable", target, subject);
    RequireWhenBinding(isOn != nullptr, "activityFunc", target, subject);
    Drive(
        binder, values, target, container,
        [](Target& shown, const Value& value, const ActivityPredicate& isOnFor) {
            SetShown(shown, isOnFor(TextOf(value)));
        },
        isOn);
}

struct Sorting {
    bool overrideSorting;
    int order;

    void ApplyTo(Canvas& canvas) const {
        canvas.overrideSorting = overrideSorting;
        canvas.sortingOrder = order;
    }
};

void Lift(SceneNode& node, int order) {
    Canvas* canvas = node.GetComponent<Canvas>();
    if (!canvas) {
        canvas = &node.AddComponent<Canvas>();
        node.AddComponent<GraphicRaycaster>();
    }
    Sorting{true, order}.ApplyTo(*canvas);
}

/// `original` is missing for a node that had no canvas of its own.
void Lower(SceneNode& node, const std::optional<Sorting>& original) {
    if (original) {
        original->ApplyTo(Require(node.GetComponent<Canvas>()));
    } else {
        Destroy(node.GetComponent<GraphicRaycaster>());
        Destroy(node.GetComponent<Canvas>());
    }
}

}  // namespace

void ITypedBinder::BindActivityToBool(bool isActive, SceneNode* targetSceneNode,
                                      CompositeDisposable& /*container*/) {
    BindToBool(isActive, targetSceneNode, "targetSceneNode");
}

void ITypedBinder::BindActivityToObservableBool(const Observable<bool>& observableActivity,
                                                SceneNode* targetSceneNode, bool invert,
                                                CompositeDisposable& container) {
    BindToBools(*this, observableActivity, targetSceneNode, "targetSceneNode", invert, container);
}

void ITypedBinder::BindActivityToObservable(const Observable<Value>& observable,
                                            ActivityPredicate activityFunc, SceneNode* targetSceneNode,
                                            CompositeDisposable& container) {
    BindToValues(*this, observable, activityFunc, targetSceneNode, "targetSceneNode", container);
}

void ITypedBinder::BindCanvasToBool(bool isActive, Canvas* targetCanvas, CompositeDisposable& /*container*/) {
    BindToBool(isActive, targetCanvas, "targetCanvas");
}

void ITypedBinder::BindCanvasToObservableBool(const Observable<bool>& observableActivity,
                                              Canvas* targetCanvas, bool invert,
                                              CompositeDisposable& container) {
    BindToBools(*this, observableActivity, targetCanvas, "targetCanvas", invert, container);
}

void ITypedBinder::BindCanvasToObservable(const Observable<Value>& observable, ActivityPredicate activityFunc,
                                          Canvas* targetCanvas, CompositeDisposable& container) {
    BindToValues(*this, observable, activityFunc, targetCanvas, "targetCanvas", container);
}

void ITypedBinder::BindCanvasGroupToBool(bool isActive, CanvasGroup* targetCanvasGroup,
                                         CompositeDisposable& /*container*/) {
    BindToBool(isActive, targetCanvasGroup, "targetCanvasGroup");
}

void ITypedBinder::BindCanvasGroupToObservableBool(const Observable<bool>& observableActivity,
                                                   CanvasGroup* targetCanvasGroup, bool invert,
                                                   CompositeDisposable& container) {
    BindToBools(*this, observableActivity, targetCanvasGroup, "targetCanvasGroup", invert, container);
}

void ITypedBinder::BindCanvasGroupToObservable(const Observable<Value>& observable,
                                               ActivityPredicate activityFunc, CanvasGroup* targetCanvasGroup,
                                               CompositeDisposable& container) {
    BindToValues(*this, observable, activityFunc, targetCanvasGroup, "targetCanvasGroup", container);
}

void ITypedBinder::BindInteractivityToBool(bool isInteractive, Selectable* selectable,
                                           CompositeDisposable& /*container*/) {
    RequireTarget(selectable, "selectable");
    selectable->interactable = isInteractive;
}

void ITypedBinder::BindInteractivityToObservableBool(const Observable<bool>& observableBool,
                                                     Selectable* selectable, bool invert,
                                                     CompositeDisposable& container) {
    RequireTarget(selectable, "selectable");
    RequireWhenBinding(!observableBool.IsNull(), "observableBool", selectable, "interactivity of ");
    Drive(
        *this, observableBool, selectable, container,
        [](Selectable& widget, bool on, bool inverted) { widget.interactable = on != inverted; }, invert);
}

void ITypedBinder::BindCanvasToObservable(const Observable<bool>& observable, SceneNode* sceneNode, int order,
                                          CompositeDisposable& container) {
    RequireWhenBinding(!observable.IsNull(), "observable", nullptr, "canvas to observable");
    RequireWhenBinding(IsAlive(sceneNode), "sceneNode", nullptr, "canvas to observable");
    std::optional<Sorting> original;
    if (const Canvas* canvas = sceneNode->GetComponent<Canvas>()) {
        original = {canvas->overrideSorting, canvas->sortingOrder};
    }
    const Observable<bool> isActive =
        WhenEnabled(*sceneNode)
            .Merge(WhenDisabled(*sceneNode))
            .StartWith(Unit())
            .Select([node = Handle<SceneNode>(sceneNode)] { return node->activeSelf(); });
    const Observable<bool> isLifted = observable.CombineLatest(isActive, std::logical_and<bool>());
    Drive(
        *this, isLifted.ThrottleToEndOfFrame(), sceneNode, container,
        [](SceneNode& node, bool lift, const std::pair<int, std::optional<Sorting>>& config) {
            if (lift) {
                Lift(node, config.first);
            } else {
                Lower(node, config.second);
            }
        },
        std::pair(order, original));
}

}  // namespace Tav
