// The bind components of subviews and lists.
#include "binding/components/lint.h"
#include "binding/lists/children_list.h"
#include "engine/canvas/canvas.h"
#include "runtime/base/text.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

// Reads the stream without the `RequireShape` test that `ReadStream` makes, so the declared
// element type is not compared with `Ptr<Object>` here. Callers must have asked `IsStream` first.
Observable<Ptr<Object>> ReadViewModels(const BoundMember& stream, const Ptr<Object>& viewModel) {
    return Facets::StreamOf<Ptr<Object>>(stream.Read(viewModel));
}

enum class SubviewType {
    InPlace,     ///< A node of the template is bound.
    Prototyped,  ///< A copy of a prototype is.
    Fabricated,  ///< The child's own template is.
};

// Binds one child view model to one subview. The property may hold the child itself or a stream of
// children, and `kind()` picks where the subview comes from; `BindOne` and `BindStream` make the
// same choice for the two shapes and must be kept in step.
class SubviewBind final : public BindBase {
public:
    std::string propertyName;
    SubviewType subviewType = SubviewType::InPlace;  ///< A `prototype` implies `Prototyped`.
    ActivityKind inPlaceActivityKind = ActivityKind::SceneNodeActivity;
    // Of the three in-place targets, the one that matches `inPlaceActivityKind` is used and the
    // other two are ignored.
    Handle<SceneNode> inPlaceSubview;
    Handle<Canvas> inPlaceCanvas;
    Handle<CanvasGroup> inPlaceCanvasGroup;
    // Receives the subviews that are copied or fabricated; an in-place subview stays where it is.
    Handle<Transform> subviewParent;
    Handle<SceneNode> prototype;

    void ReflectViewModelType(const TypeInfo& type) override {
        property_ = GetPropertyGetMethod(type, propertyName);
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        // The declared type decides, not the value, so the same path is taken for each view model
        // of a class. A plain property is read once, at the bind, and later changes to it are not
        // followed.
        if (property_.IsStream()) {
            BindStream(ReadViewModels(property_, viewModel), binder, container);
        } else {
            BindOne(property_.Read(viewModel).ToObject(), binder, container);
        }
    }

    void Lint(BindingLint& lint) const override {
        // A fabricated child has no node in this template to look into, so the check goes through
        // the templates of the child's type instead.
        if (kind() == SubviewType::Fabricated) {
            lint.FollowIntoTemplates(property_);
        } else {
            lint.FollowInto(kind() == SubviewType::Prototyped ? prototype.get() : InPlaceNode(), property_);
        }
    }

    // Asked before this component's defaults are filled in.
    bool bindsOwnNode() const override {
        // An empty in-place handle counts as the own node, because `OnLoaded` will fill it from
        // there. Without that case the answer would change once the defaults are in. With a
        // `prototype` set, `kind()` is no longer `InPlace` and the answer is false.
        return kind() == SubviewType::InPlace && (!InPlaceNode() || InPlaceNode() == &sceneNode());
    }

private:
    void OnLoaded() override {
        // `DefaultToOwn` leaves a handle alone if it already has an id, so targets set by the
        // template survive. All four are filled whatever the kind, and those that go unused do no
        // harm.
        DefaultToOwn(inPlaceSubview);
        DefaultToOwn(inPlaceCanvas);
        DefaultToOwn(inPlaceCanvasGroup);
        DefaultToOwn(subviewParent);
    }

    SubviewType kind() const {
        // A `prototype` changes the kind only when `subviewType` is still `InPlace`. With
        // `Fabricated` and a `prototype` both set, the result is `Fabricated` and the prototype is
        // ignored.
        return subviewType == SubviewType::InPlace && prototype ? SubviewType::Prototyped : subviewType;
    }

    // Gives the node behind whichever target the activity kind selects, or null while that handle
    // is empty. A canvas or canvas group is reduced to the node it sits on, so that `bindsOwnNode`
    // and `Lint` can treat the three kinds alike.
    SceneNode* InPlaceNode() const {
        switch (inPlaceActivityKind) {
            case ActivityKind::SceneNodeActivity: return inPlaceSubview;
            case ActivityKind::CanvasEnablement: return inPlaceCanvas ? &inPlaceCanvas->sceneNode() : nullptr;
            case ActivityKind::CanvasGroupAlpha:
                return inPlaceCanvasGroup ? &inPlaceCanvasGroup->sceneNode() : nullptr;
        }
        return nullptr;
    }

    void BindOne(const Ptr<Object>& child, ITypedBinder& binder, CompositeDisposable& container) {
        if (kind() == SubviewType::Fabricated) {
            return binder.BindFabricatedChildToProperty(child, subviewParent, container);
        }
        if (kind() == SubviewType::Prototyped) {
            return binder.BindPrototypedChildToProperty(child, prototype, subviewParent, container);
        }
        // The two other kinds have returned by now, so this stops a value outside the enumeration
        // before it is handled as in-place.
        RequireInPlace();
        switch (inPlaceActivityKind) {
            case ActivityKind::SceneNodeActivity:
                return binder.BindSubviewToProperty(child, inPlaceSubview, container);
            case ActivityKind::CanvasEnablement:
                return binder.BindSubviewCanvasToProperty(child, inPlaceCanvas, container);
            case ActivityKind::CanvasGroupAlpha:
                return binder.BindSubviewCanvasGroupToProperty(child, inPlaceCanvasGroup, container);
        }
    }

    // Mirrors `BindOne` with the binder's observable calls: a new activity kind needs a case in
    // both switches and in `InPlaceNode`.
    void BindStream(const Observable<Ptr<Object>>& children, ITypedBinder& binder,
                    CompositeDisposable& container) {
        if (kind() == SubviewType::Fabricated) {
            return binder.BindFabricatedChildToObservable(children, subviewParent, container);
        }
        if (kind() == SubviewType::Prototyped) {
            return binder.BindPrototypedChildToObservable(children, prototype, subviewParent, container);
        }
        RequireInPlace();
        switch (inPlaceActivityKind) {
            case ActivityKind::SceneNodeActivity:
                return binder.BindSubviewToObservable(children, inPlaceSubview, container);
            case ActivityKind::CanvasEnablement:
                return binder.BindSubviewCanvasToObservable(children, inPlaceCanvas, container);
            case ActivityKind::CanvasGroupAlpha:
                return binder.BindSubviewCanvasGroupToObservable(children, inPlaceCanvasGroup, container);
        }
    }

    void RequireInPlace() {
        if (kind() != SubviewType::InPlace) {
            Fail("Unsupported subview type " + EnumName(subviewType));
        }
    }

    BoundMember property_;
};

// Fabricates the child from a template whose name is first passed through `templateNameFormat`, so
// that one view-model class can look different in different places.
class ContextFabricatedSubviewBind final : public BindBase {
public:
    Handle<Transform> subviewParent;
    std::string propertyName;
    // With a format of `{name}Small`, a template called `Card` becomes `CardSmall`. The default
    // gives the name back unchanged.
    std::string templateNameFormat = "{name}";

    void ReflectViewModelType(const TypeInfo& type) override {
        property_ = GetPropertyGetMethod(type, propertyName);
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        if (property_.IsStream()) {
            binder.BindContextFabricatedChildToObservable(ReadViewModels(property_, viewModel), subviewParent,
                                                          container, MakeRenamer());
        } else {
            binder.BindContextFabricatedChildToProperty(property_.Read(viewModel).ToObject(), subviewParent,
                                                        container, MakeRenamer());
        }
    }

    // The check uses the same renamer as the bind, so it visits the templates that would really be
    // fabricated.
    void Lint(BindingLint& lint) const override { lint.FollowIntoTemplates(property_, MakeRenamer()); }

private:
    void OnLoaded() override { DefaultToOwn(subviewParent); }

    TemplateRenamer MakeRenamer() const {
        // The format is copied into the closure, which therefore does not depend on this component
        // once the binder has it.
        return [format = templateNameFormat](const std::string& name) {
            return ReplaceAll(format, "{name}", name);
        };
    }

    BoundMember property_;
};

// Shows a selection list through a collection control, with one view for each item.
class CollectionBind final : public BindBase {
public:
    Handle<SelectionCollectionBase> collectionControl;
    std::string propertyName;
    Handle<SceneNode> prototype;  ///< Without one, each item is made from its own template.

    void ReflectViewModelType(const TypeInfo& type) override {
        property_ = GetPropertyGetMethod(type, propertyName);
        // The declared type is tested while resolving, so a wrong property fails before any view
        // model is bound.
        if (!Facets::IsSelectionList(property_.type())) {
            Fail(Format(
                "Property {0} on view model of type {1}must be ISelectionCollectionModel<> when binding {2}",
                propertyName, type.FullName(), *this));
        }
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        binder.BindSelectionCollection(property_.Read(viewModel), collectionControl.get(), prototype,
                                       container);
    }

    void Lint(BindingLint& lint) const override {
        // Without a prototype there is no single node to follow; the items' own templates are
        // checked instead.
        if (!prototype) {
            lint.FollowIntoTemplates(property_);
            return;
        }
        if (!prototype->activeSelf()) {
            lint.Report("the prototype must be active itself");
        }
        lint.FollowInto(prototype, property_);
    }

private:
    void OnAttached() override {
        // Looks at the own node and not at `collectionControl`. The added list gives
        // `DefaultToOwn` a control to find when the template names none.
        if (!GetComponent<SelectionCollectionBase>()) {
            sceneNode().AddComponent<ChildrenList>();
        }
    }

    void OnLoaded() override { DefaultToOwn(collectionControl); }

    BoundMember property_;
};

}  // namespace

void RegisterChildBinds(TypeRegistry& types) {
    types.Enum<SubviewType>("SubviewType", {{"InPlace", SubviewType::InPlace},
                                            {"Prototyped", SubviewType::Prototyped},
                                            {"Fabricated", SubviewType::Fabricated}});
    // Templates know the component and its fields by these strings, so a field renamed in C++ must
    // keep its string here.
    types.Class<SubviewBind, BindBase>("SubviewBind")
        .Member<&SubviewBind::propertyName>("propertyName")
        .Member<&SubviewBind::subviewType>("subviewType")
        .Member<&SubviewBind::inPlaceActivityKind>("inPlaceActivityKind")
        .Member<&SubviewBind::inPlaceSubview>("inPlaceSubview")
        .Member<&SubviewBind::inPlaceCanvas>("inPlaceCanvas")
        .Member<&SubviewBind::inPlaceCanvasGroup>("inPlaceCanvasGroup")
        .Member<&SubviewBind::subviewParent>("subviewParent")
        .Member<&SubviewBind::prototype>("prototype");
    types.Class<ContextFabricatedSubviewBind, BindBase>("ContextFabricatedSubviewBind")
        .Member<&ContextFabricatedSubviewBind::subviewParent>("subviewParent")
        .Member<&ContextFabricatedSubviewBind::propertyName>("propertyName")
        .Member<&ContextFabricatedSubviewBind::templateNameFormat>("templateNameFormat");
    // `property_` is left out on purpose of the list: it is worked out by `ReflectViewModelType`
    // and is not template data.
    types.Class<CollectionBind, BindBase>("CollectionBind")
        .Member<&CollectionBind::collectionControl>("collectionControl")
        .Member<&CollectionBind::propertyName>("propertyName")
        .Member<&CollectionBind::prototype>("prototype");
}

}  // namespace Tav
