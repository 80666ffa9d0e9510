// Shows the tooltips of a stream on the binder's tooltip layer, and keeps them placed.
#include "binding/binder/binding_support.h"
#include "binding/tooltips/tooltip_layout.h"
#include "binding/tooltips/tooltip_view.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_streams.h"
#include "engine/input/input.h"

namespace Tav {

using namespace BindingSupport;
using namespace TooltipLayoutUtility;

namespace {

/// Nobody hears its `hide`, so such a tooltip closes only when its activity ends.
class EmptyTooltipViewModel final : public WithCompositeDisposable, public ITooltipViewModel {};

/// It holds nothing, so every activity-only binding of the process shows this one.
const Ptr<EmptyTooltipViewModel>& SharedEmptyTooltipViewModel() {
    static const Ptr<EmptyTooltipViewModel> instance = Make<EmptyTooltipViewModel>();
    return instance;
}

/// The rectangle that a tooltip stands beside, relative to the given one.
using OriginLocator = std::function<Rect(const RectTransform& space)>;

// Tries the sides in the given order and takes the first that fits. If none does, or the list is
// empty, the tooltip stays where it is and its view, if it has one, is told.
void Place(RectTransform& layer, RectTransform& tooltip, const OriginLocator& locateOrigin,
           const TooltipSideList& sides) {
    // A fresh copy may not have been laid out yet, and the sizes read below would be stale.
    Canvas::ForceUpdateCanvases();
    TooltipLayout* layout = tooltip.GetComponent<TooltipLayout>();
    // The layer relative to itself is its own rectangle, the room there is. Size and origin are
    // measured in the same space, so that they compare.
    const Rect room = CalculateRelativeRect(layer, layer);
    const Vector2 size = CalculateRelativeRect(tooltip, layer).size();
    for (const TooltipRelativeSide side : sides) {
        const Vector2 offset = layout ? layout->CalculateRelativePositionOffset(side) : Vector2();
        Vector2 position;
        if (TryLayoutTooltip(side, room, locateOrigin(layer), size, offset, position)) {
            tooltip.SetAnchoredPosition(
                CalculateAnchoredPosition(tooltip, tooltip.rect().size(), position, room.size()));
            if (layout) {
                // Must follow the move: the origin is located again, this time in the tooltip's
                // own space, which has moved with it.
                layout->Layout(side, locateOrigin(tooltip));
            }
            return;
        }
    }
    if (ITooltipView* view = tooltip.GetComponent<ITooltipView>()) {
        view->OnLayoutFailed();
    }
}

/// Places the tooltip now, on each of the `moves`, and when it or the layer changes its size.
Disposable KeepPlaced(RectTransform& layer, RectTransform& tooltip, const Observable<Unit>& moves,
                      OriginLocator locateOrigin, const TooltipSideList& sides) {
    // The merged streams carry no data; each event only makes `Place` measure everything anew.
    // Locator and sides are kept in the listener, as they are used long after this call. Placing
    // goes on until the result is disposed.
    return moves.Merge(WhenDimensionsChanged(tooltip), WhenDimensionsChanged(layer))
        .StartWith(Unit())
        .Subscribe([layer = Handle<RectTransform>(&layer), tooltip = Handle<RectTransform>(&tooltip),
                    locateOrigin = std::move(locateOrigin),
                    sides] { Place(*layer, *tooltip, locateOrigin, sides); });
}

}  // namespace

Disposable TypedBinder::LayoutTooltipAtOrigin(RectTransform& layer, RectTransform& tooltip,
                                              RectTransform& origin,
                                              const TooltipSideList& supportedDirections) {
    const Handle<RectTransform> followed = &origin;
    // The position is polled each frame, but only a change gets through. The first poll counts as
    // one, so the tooltip is placed again on the first update.
    const auto moves = Observables::EveryUpdate()
                           .Where([followed] { return followed != nullptr; })
                           .Select([followed] { return followed->position(); })
                           .DistinctUntilChanged()
                           .AsUnitObservable();
    const auto locate = [followed](const RectTransform& space) {
        return CalculateRelativeRect(*followed, space);
    };
    return KeepPlaced(layer, tooltip, moves, locate, supportedDirections);
}

Disposable TypedBinder::LayoutTooltipAtMousePosition(RectTransform& layer, RectTransform& tooltip,
                                                     const TooltipSideList& supportedDirections) {
    // The pointer is read once, so the tooltip stays by the point where it opened and does not
    // follow the mouse. A touch takes precedence over the mouse.
    const Vector2 pointer =
        Input::touches().empty() ? Input::mousePosition() : Input::touches().front().position;
    const auto locate = [plane = Handle<RectTransform>(&layer), pointer](const RectTransform& space) {
        const Vector3 point = InverseTransformPoint(plane->ScreenToWorldPoint(pointer), space);
        return Rect(point.x, point.y, 0, 0);
    };
    // An empty stream completes at once, yet the merge goes on, so changes of size still place the
    // tooltip.
    return KeepPlaced(layer, tooltip, Observables::Empty<Unit>(), locate, supportedDirections);
}

namespace {

/// At most one copy of the prototype at a time, made anew for every view model of the stream.
class TooltipBinding final : public DisposableObject {
public:
    using LayoutFunc = std::function<Disposable(RectTransform& copy)>;

    TooltipBinding(Handle<RectTransform> layer, RectTransform& prototype, ITypedBinder& typedBinder,
                   LayoutFunc layoutFunc)
        : layer_(std::move(layer)),
          prototype_(&prototype),
          typedBinder_(Share(&typedBinder)),
          layoutFunc_(std::move(layoutFunc)) {}

    // Call it once: `OnDispose` ends only the subscription stored last. A stream with a value
    // ready shows its tooltip within this call.
    void Follow(const Observable<Ptr<Object>>& viewModels) {
        // By value: a stream may yield again while the old copy is being unbound.
        subscription_ = viewModels.Subscribe([this](Ptr<Object> viewModel) { Show(viewModel); });
    }

private:
    // The old copy leaves the scene while its bindings still hold, so that its way out can still use them.
    void Show(const Ptr<Object>& viewModel) {
        DestroyInstance();
        DisposeCurrentViewBinding();
        if (!viewModel) {
            return;
        }
        RectTransform& copy = Instantiate(*prototype_, &layer_->sceneNode());
        // This and `currentViewBinding_` are stored before `Bind` runs, so that if it throws, the
        // next `Show` or the disposal still clears away the copy and the bindings made so far.
        instance_ = &copy;
        if (!copy.GetComponent<ITooltipView>()) {
            copy.sceneNode().AddComponent<TooltipView>();
        }
        const auto binds = Make<CompositeDisposable>();
        currentViewBinding_ = binds;
        // Binding precedes layout, as the bound content may decide the size. The layout joins the
        // same container and stops with the view's bindings.
        typedBinder_->Bind(viewModel, &copy.sceneNode(), *binds);
        binds->Add(layoutFunc_(copy));
    }

    // Unsubscribing first keeps a late view model from opening a new copy. Here, unlike in `Show`,
    // the bindings go before the copy.
    void OnDispose() override {
        if (subscription_) {
            subscription_->Dispose();
        }
        DisposeCurrentViewBinding();
        DestroyInstance();
    }

    void DestroyInstance() {
        // The field is cleared before the copy is destroyed, so a nested call finds nothing to
        // destroy twice; the same holds for the bindings below.
        if (const Handle<RectTransform> old = std::exchange(instance_, nullptr)) {
            SceneNodeExtension::Destroy(&old->sceneNode());
        }
    }

    void DisposeCurrentViewBinding() {
        if (const Ptr<CompositeDisposable> old = std::exchange(currentViewBinding_, nullptr)) {
            old->Dispose();
        }
    }

    Handle<RectTransform> layer_;
    Handle<RectTransform> prototype_;
    Ptr<ITypedBinder> typedBinder_;
    LayoutFunc layoutFunc_;
    Disposable subscription_;
    Ptr<CompositeDisposable> currentViewBinding_;
    Handle<RectTransform> instance_;
};

}  // namespace

void ITypedBinder::BindTooltipToObservable(const Observable<Ptr<Object>>& viewModel, RectTransform* prototype,
                                           RectTransform* origin, const TooltipSideList& supportedDirections,
                                           CompositeDisposable& container) {
    RequireTarget(prototype, "prototype");
    RequireArgument(!viewModel.IsNull(), "viewModel");
    auto layout = [binder = Share(this), origin = Handle<RectTransform>(origin),
                   supportedDirections](RectTransform& copy) {
        RectTransform& layer = *binder->services().tooltipsLayer;
        // Decided anew for each copy: if an origin was not given, or has since gone, the pointer's
        // position is used.
        return origin ? TypedBinder::LayoutTooltipAtOrigin(layer, copy, *origin, supportedDirections)
                      : TypedBinder::LayoutTooltipAtMousePosition(layer, copy, supportedDirections);
    };
    const auto binding = Make<TooltipBinding>(services_.tooltipsLayer, *prototype, *this, std::move(layout));
    binding->Follow(viewModel);
    container.Add(binding);
}

void ITypedBinder::BindTooltipActivityToObservable(const Observable<bool>& isActive, RectTransform* prototype,
                                                   RectTransform* origin,
                                                   const TooltipSideList& supportedDirections,
                                                   CompositeDisposable& container) {
    // `Return` completes after its one value, but `CombineLatest` keeps that value, so `isActive`
    // alone drives the tooltip from then on.
    BindTooltipActivityToObservable(Observables::Return<Ptr<Object>>(SharedEmptyTooltipViewModel()), isActive,
                                    prototype, origin, supportedDirections, container);
}

void ITypedBinder::BindTooltipActivityToObservable(const Observable<Ptr<Object>>& viewModel,
                                                   const Observable<bool>& isActive, RectTransform* prototype,
                                                   RectTransform* origin,
                                                   const TooltipSideList& supportedDirections,
                                                   CompositeDisposable& container) {
    // Nothing shows until both streams have yielded. Active with A shows A; inactive gives null
    // and closes it; B arriving meanwhile gives null again; active then makes a copy for B. A
    // repeated `true` is dropped, as it would tear down the copy and build it again.
    const auto shown = isActive.DistinctUntilChanged().CombineLatest(
        viewModel, [](bool active, const Ptr<Object>& tooltip) { return active ? tooltip : nullptr; });
    BindTooltipToObservable(shown, prototype, origin, supportedDirections, container);
}

}  // namespace Tav
