// The bind components of scrolling, tooltips and reward particles.
#include "binding/components/lint.h"
#include "binding/lists/children_list.h"
#include "binding/tooltips/tooltip_layout.h"
#include "binding/tooltips/tooltip_service.h"
#include "binding/views/view.h"
#include "engine/animation/animation.h"
#include "engine/animation/particle_system.h"
#include "engine/canvas/widgets/scroll_rect.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

// Gives a scroll view up to three independent inputs: a position to move to, a switch for
// scrolling and the index of an item to show. Each is bound when its member name is filled in, and
// leaving all three empty is valid.
class ScrollRectHelpBind final : public BindBase {
public:
    Handle<ScrollRect> scrollRect;
    // Needed just for `memberSelected`, where it supplies the items that the index refers to.
    Handle<ChildrenList> childrenList;
    std::string memberNormalize;
    std::string memberEnableScroll;
    std::string memberSelected;

    void ReflectViewModelType(const TypeInfo& type) override {
        // An empty name gives an empty member, which the bind skips. A name that is filled in but
        // not found still throws.
        normalize_ = GetOptionalProperty(type, memberNormalize);
        enableScroll_ = GetOptionalProperty(type, memberEnableScroll);
        selected_ = GetOptionalProperty(type, memberSelected);
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        // This component has no `OnLoaded` that falls back to its own node, so the template has to
        // set the scroll view.
        if (!scrollRect) {
            Fail("RawImage must not be null when binding RawImage");
        }
        if (normalize_) {
            // `ReadStream` refuses a plain `Vector2` with an InvalidCastException; the three
            // members have to be streams.
            binder.BindScrollRectHelpNormalize(normalize_.ReadStream<Vector2>(viewModel), scrollRect,
                                               container);
        }
        if (enableScroll_) {
            binder.BindScrollRectHelpEnable(enableScroll_.ReadStream<bool>(viewModel), scrollRect, container);
        }
        if (selected_) {
            binder.BindScrollSelectionItem(selected_.ReadStream<int>(viewModel), scrollRect, childrenList,
                                           container);
        }
    }

    void Lint(BindingLint& lint) const override {
        lint.ExpectSet(scrollRect != nullptr, "scrollRect");
        // Reads as an implication: the list is missed only if a selected member was resolved.
        lint.ExpectSet(!selected_ || childrenList, "childrenList");
        lint.ExpectStream<Vector2>(normalize_);
        lint.ExpectStream<bool>(enableScroll_);
        lint.ExpectStream<int>(selected_);
    }

    /// The list must have its items before one can be scrolled to.
    bool bindsLast() const override { return true; }

private:
    BoundMember normalize_;
    BoundMember enableScroll_;
    BoundMember selected_;
};

// Spreads the flags into a list, in the fixed order left, right, top, bottom, whatever the order
// of the bits. Flags for top and left give {Left, Top}; no flags give an empty list.
TooltipSideList SidesAsArray(TooltipRelativeSides sides) {
    using enum TooltipRelativeSide;
    TooltipSideList list;
    for (const TooltipRelativeSide side : {Left, Right, Top, Bottom}) {
        // The value of a `TooltipRelativeSide` is the number of its bit in the flags, so a side
        // with value 2 is tested with the mask 4. The two enumerations must keep matching in this
        // way.
        if (static_cast<int>(sides) & (1 << static_cast<int>(side))) {
            list.push_back(side);
        }
    }
    return list;
}

// Shows a tooltip made from a prototype, driven by one of two stream types. A stream of bool
// merely switches it, while a stream of `ITooltipViewModel` also supplies what it displays.
class TooltipBind final : public BindBase {
public:
    // All sides are allowed unless the template narrows them.
    TooltipRelativeSides supportedDirections = TooltipRelativeSides::Any;
    Handle<RectTransform> prototype;
    Handle<RectTransform> origin;
    std::string propertyName;

    void ReflectViewModelType(const TypeInfo& type) override {
        property_ = GetPropertyGetMethod(type, propertyName);
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        const TooltipSideList sides = SidesAsArray(supportedDirections);
        // The shape is tested here and not while resolving, so a property of another type passes
        // `ReflectViewModelType` and throws at the first bind. A plain bool ends in the last
        // branch too, since it is not a stream.
        if (property_.IsStreamOf<bool>()) {
            binder.BindTooltipActivityToObservable(property_.ReadStream<bool>(viewModel), prototype, origin,
                                                   sides, container);
        } else if (property_.IsStreamOf<Ptr<ITooltipViewModel>>()) {
            binder.BindTooltipToObservable(property_.ReadStream<Ptr<ITooltipViewModel>>(viewModel), prototype,
                                           origin, sides, container);
        } else {
            throw NotSupportedException(
                Format("TooltipBind for '{0}' is not supported", property_.type().Name()));
        }
    }

    void Lint(BindingLint& lint) const override {
        lint.ExpectSet(prototype != nullptr, "prototype");
        // A bool carries no view model, so there is nothing to follow into the prototype.
        if (property_.IsStreamOf<bool>()) {
            return;
        }
        lint.ExpectStream<Ptr<ITooltipViewModel>>(property_);
        // The type is asked again because `ExpectStream` does not end this method. A prototype
        // without a view has no bindings to check and is passed over.
        if (property_.IsStreamOf<Ptr<ITooltipViewModel>>() && prototype &&
            prototype->GetComponent<ViewBase>()) {
            lint.FollowInto(&prototype->sceneNode(), property_);
        }
    }

private:
    BoundMember property_;
};

// Starts a flight of particles for each event of the emit stream and can tell the view model when
// they bounce. The settings of the flight are inherited, so the component hands itself to the
// binder as its `ParticleFlightSettings`.
class VfxParticleBind final : public BindBase, public ParticleFlightSettings {
public:
    std::string propertyEmitName;
    std::string propertyBounceName;  ///< May be empty.

    void ReflectViewModelType(const TypeInfo& type) override {
        emit_ = GetPropertyGetMethod(type, propertyEmitName);
        bounce_ = GetOptionalProperty(type, propertyBounceName);
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        if (!emit_.IsStreamOf<VFXParticleEvt>()) {
            throw NotSupportedException();
        }
        // Tested before the member is read, so that `SinkFacet` is made from a declared sink.
        if (!IsBounceSuitable()) {
            Fail("propertyBounceName must be IObserver<Unit>");
        }
        // Stays empty when no bounce member is named.
        Observer<Unit> onBounce;
        if (bounce_) {
            // The sink is read from the view model once, at the bind, and kept in the closure; an
            // observer assigned to the property later is not picked up.
            onBounce = Observer<Unit>([sink = SinkFacet(bounce_.Read(viewModel))] { sink.OnNext(); });
        }
        binder.BindVFXParticleToObservable(emit_.ReadStream<VFXParticleEvt>(viewModel), *this, onBounce,
                                           container);
    }

    void Lint(BindingLint& lint) const override {
        lint.ExpectStream<VFXParticleEvt>(emit_);
        lint.Expect(IsBounceSuitable(), bounce_, "an observer or a subject of Unit");
        lint.ExpectSet(destination != nullptr, "destination");
        // `prototype` is tested first because the component lookup dereferences it.
        lint.ExpectSet(prototype && prototype->GetComponent<ParticleSystem>(),
                       "a prototype with a particle system");
        // The clip is required only together with an animation to play it.
        lint.ExpectSet(!bounceAnimation || bounceClip, "bounceClip");
    }

private:
    // Having no bounce member is fine. Otherwise the member must accept values and its element
    // must be exactly `Unit`, compared by address. The bind and the check share this rule and so
    // cannot drift apart.
    bool IsBounceSuitable() const {
        return !bounce_ || (Facets::IsSink(bounce_.type()) && &bounce_.elementType() == &TypeOf<Unit>());
    }

    BoundMember emit_;
    BoundMember bounce_;
};

}  // namespace

void RegisterEffectBinds(TypeRegistry& types) {
    types.Class<ScrollRectHelpBind, BindBase>("ScrollRectHelpBind")
        .Member<&ScrollRectHelpBind::scrollRect>("scrollRect")
        .Member<&ScrollRectHelpBind::childrenList>("childrenList")
        .Member<&ScrollRectHelpBind::memberNormalize>("memberNormalize")
        .Member<&ScrollRectHelpBind::memberEnableScroll>("memberEnableScroll")
        .Member<&ScrollRectHelpBind::memberSelected>("memberSelected");
    // Registered as flags and not as a plain enumeration, since a template may combine several
    // sides.
    types.Flags<TooltipRelativeSides>("TooltipRelativeSides", {{"Top", TooltipRelativeSides::Top},
                                                               {"Bottom", TooltipRelativeSides::Bottom},
                                                               {"Left", TooltipRelativeSides::Left},
                                                               {"Right", TooltipRelativeSides::Right},
                                                               {"Any", TooltipRelativeSides::Any}});
    types.Class<TooltipBind, BindBase>("TooltipBind")
        .Member<&TooltipBind::supportedDirections>("supportedDirections")
        .Member<&TooltipBind::prototype>("prototype")
        .Member<&TooltipBind::origin>("origin")
        .Member<&TooltipBind::propertyName>("propertyName");
    // `BindBase` is the one base named here, so the fields inherited from `ParticleFlightSettings`
    // are listed one by one with the component's own. A setting added there stays unknown to
    // templates until it is added here.
    types.Class<VfxParticleBind, BindBase>("VfxParticleBind")
        .Member<&VfxParticleBind::distBounce>("distBounce")
        .Member<&VfxParticleBind::speed>("speed")
        .Member<&VfxParticleBind::start>("start")
        .Member<&VfxParticleBind::destination>("destination")
        .Member<&VfxParticleBind::bounceAnimation>("bounceAnimation")
        .Member<&VfxParticleBind::bounceClip>("bounceClip")
        .Member<&VfxParticleBind::prototype>("prototype")
        .Member<&VfxParticleBind::sourcePosition>("sourcePosition")
        .Member<&VfxParticleBind::startSoundId>("startSoundId")
        .Member<&VfxParticleBind::bounceSoundId>("bounceSoundId")
        .Member<&VfxParticleBind::propertyEmitName>("propertyEmitName")
        .Member<&VfxParticleBind::propertyBounceName>("propertyBounceName");
}

}  // namespace Tav
