// Scroll views that a view model moves and locks.
#include "binding/binder/binding_support.h"
#include "binding/bindings/widget_contracts.h"
#include "binding/lists/children_list.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/canvas/widgets/scroll_rect.h"
#include "engine/scene/node_streams.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

using namespace BindingSupport;

namespace {

ISmoothScroller& ScrollerOf(ScrollRect& scrollRect) {
    if (!scrollRect.GetComponent<ISmoothScroller>()) {
        const TypeInfo* type =
            TypeRegistry::Global().Find(ISmoothScroller::DefaultClassName, TypeOf<Component>());
        if (!type) {
            throw InvalidOperationException(
                Format("{0} is not registered", ISmoothScroller::DefaultClassName));
        }
        scrollRect.sceneNode().AddComponent(Cast<Component>(Value::Share(*type, type->Create()).ToObject()));
    }
    return Require(scrollRect.GetComponent<ISmoothScroller>());
}

/// The share of the way to scroll; none where the content fits.
float ShareOfRange(float distance, float range) {
    return range > 0 ? distance / range : 0;
}

/// Every child of the list's node counts, whether a collection made it or not.
const SceneNode* ItemAt(const ChildrenList& list, int index) {
    const SceneNode& items = list.sceneNode();
    return index >= 0 && index < items.childCount() ? &items.GetChild(index) : nullptr;
}

void ScrollToItem(ScrollRect& scrollRect, const ChildrenList& list, int index) {
    const SceneNode* item = ItemAt(list, index);
    // A move in progress has switched both axes off, and must still give way to the next request.
    const bool isLocked =
        !scrollRect.vertical && !scrollRect.horizontal && scrollRect.GetComponent<ISmoothScroller>();
    if (!item || !list.GetComponent<LayoutGroup>() ||
        !(scrollRect.vertical || scrollRect.horizontal || isLocked)) {
        return;
    }
    const RectTransform& viewport = scrollRect.viewport();
    const Vector3 itemCenter = Require(RectTransform::Of(*item)).BoundsRelativeTo(viewport).center;
    const Vector2 delta = Vector2(itemCenter.x, itemCenter.y) - viewport.rect().center();
    const Vector2 range = Require(scrollRect.content()).rect().size() - viewport.rect().size();
    const Vector2 share(ShareOfRange(delta.x, range.x), ShareOfRange(delta.y, range.y));
    const Vector2 start = scrollRect.normalizedPosition();
    ISmoothScroller& scroller = ScrollerOf(scrollRect);
    if (isLocked || (scrollRect.vertical && scrollRect.horizontal)) {
        // One request for both: a second one would replace the first and undo its centring.
        scroller.MoveTo(start + share);
    } else if (scrollRect.vertical) {
        scroller.MoveTo({1 - start.x, start.y + share.y});
    } else {
        scroller.MoveTo({start.x + share.x, 1 - start.y});
    }
}

/// A list out of sight has no sizes to scroll by: a request made meanwhile waits until the list is next
/// shown, and a later request takes its place.
Observable<int> WhenShown(const Observable<int>& requests, ChildrenList* list) {
    if (!IsAlive(list)) {
        return requests;
    }
    return requests
        .Select([items = Handle<ChildrenList>(list)](int index) {
            if (!items || items->sceneNode().activeInHierarchy()) {
                return Observables::Return(index);
            }
            return WhenEnabled(items->sceneNode()).Take(1).Select([index] { return index; });
        })
        .Switch();
}

}  // namespace

void ITypedBinder::BindScrollRectHelpNormalize(const Observable<Vector2>& observable, ScrollRect* scrollrect,
                                               CompositeDisposable& container) {
    Drive(*this, observable, scrollrect, container,
          [](ScrollRect& view, Vector2 position) { ScrollerOf(view).MoveTo(position); });
}

void ITypedBinder::BindScrollRectHelpEnable(const Observable<bool>& observable, ScrollRect* scrollrect,
                                            CompositeDisposable& container) {
    Drive(*this, observable.DistinctUntilChanged(), scrollrect, container,
          [](ScrollRect& view, bool isEnabled) {
              if (isEnabled) {
                  ScrollerOf(view).EnableScroll();
              } else {
                  ScrollerOf(view).DisableScroll();
              }
          });
}

void ITypedBinder::BindScrollSelectionItem(const Observable<int>& observable, ScrollRect* scrollrect,
                                           ChildrenList* list, CompositeDisposable& container) {
    Drive(
        *this, WhenShown(observable, list), scrollrect, container,
        [](ScrollRect& view, int index, const Handle<ChildrenList>& items) {
            // The item may have been added in this very frame.
            Canvas::ForceUpdateCanvases();
            ScrollToItem(view, *items, index);
        },
        Handle<ChildrenList>(list));
}

}  // namespace Tav
