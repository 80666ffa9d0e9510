// The bind components of activity, interactivity, images, sliders and animators.
#include <algorithm>

#include "binding/components/lint.h"
#include "engine/animation/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/widgets/image.h"
#include "engine/canvas/widgets/slider.h"
#include "runtime/reflection/type_registry.h"
#include "services/resources/game_texture.h"

namespace Tav {
namespace {

// Connects view model members, named by text fields, to node activity, canvases, selectables,
// images, sliders and animators. Binding takes two steps: ReflectViewModelType looks the names up
// on the view model's type and keeps the resulting BoundMembers, then ReflectiveBind reads them
// from one view model and hands values or streams to an ITypedBinder, together with the container
// for the subscriptions. The lookup therefore has to run before ReflectiveBind, and most Lint
// methods inspect its results too. OnLoaded settles default targets before either step needs them.
// RegisterValueBinds finally makes the classes and their configurable fields known to the type
// registry.
class ActivityBind final : public BindBase {
public:
    // Selects which one of the three targets below is driven; the other two are ignored when
    // binding.
    ActivityKind activityKind = ActivityKind::SceneNodeActivity;
    Handle<SceneNode> targetSceneNode;
    Handle<Canvas> targetCanvas;
    Handle<CanvasGroup> targetCanvasGroup;
    std::string propertyName;
    // Flips the outcome in every mode: for plain values here, for value lists inside the
    // predicate, and for bool streams by passing the flag to the binder.
    bool invert = false;
    std::vector<std::string> values;  ///< If any: active while the member's text is one of them.

    void ReflectViewModelType(const TypeInfo& type) override {
        property_ = GetPropertyGetMethod(type, propertyName);
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        // The value list is tested before the bool cases, so a bool member with a list is compared
        // as text rather than used as a truth value. Any stream will do here, because the
        // predicate works on text and not on the element type.
        if (!values.empty() && property_.IsStream()) {
            BindToValues(property_.ReadValues(viewModel), binder, container);
        } else if (!values.empty()) {
            // A plain member is read once, at binding. A null gets the text "<null>", so listing
            // "<null>" in the values makes null count as a match.
            const Value value = property_.Read(viewModel);
            BindToBool(MakeActivityFunc()(value.IsNull() ? "<null>" : value.ToString()), binder, container);
        } else if (property_.Is<bool>()) {
            // The comparison applies invert: true with invert set gives true != true, hence
            // inactive. BindToBool expects this to be done already and does not look at invert
            // itself.
            BindToBool(property_.ReadAs<bool>(viewModel) != invert, binder, container);
        } else if (property_.IsStreamOf<bool>()) {
            BindToBools(property_.ReadStream<bool>(viewModel), binder, container);
        } else {
            Fail(Format(
                "Property {0} on view model {1} must be of type bool or IObservable<bool> when binding {2}",
                propertyName, viewModel, *this));
        }
    }

    void Lint(BindingLint& lint) const override {
        // Reads as an implication: the canvas is required only if the kind is CanvasEnablement.
        // The next check does the same for the canvas group, so a target that the chosen kind
        // doesn't use may stay unset.
        lint.ExpectSet(activityKind != ActivityKind::CanvasEnablement || targetCanvas, "targetCanvas");
        lint.ExpectSet(activityKind != ActivityKind::CanvasGroupAlpha || targetCanvasGroup,
                       "targetCanvasGroup");
        if (values.empty()) {
            lint.ExpectValueOrStream<bool>(property_);
        }
        const TypeInfo& element = property_.elementType();
        for (const std::string& value : values) {
            // Each of the two flags is true for kinds it has nothing to say about, so a string or
            // int member accepts any listed text. An enum member needs the name of one of its
            // enumerators.
            const bool isEnumerator = element.kind != TypeKind::Enum || element.enumInfo.TryParse(value);
            // The spelling is exact: for a bool member "True" passes, while "true" is reported, as
            // it would never equal the member's text.
            const bool isTruthValue = element.kind != TypeKind::Bool || value == "True" || value == "False";
            lint.Expect(isEnumerator && isTruthValue, property_, "able to be " + value);
        }
    }

private:
    void OnLoaded() override {
        DefaultToOwn(targetSceneNode);
        DefaultToOwn(targetCanvas);
        DefaultToOwn(targetCanvasGroup);
    }

    ActivityPredicate MakeActivityFunc() const {
        // Captures copies of the list and the flag, so the predicate doesn't depend on this
        // component once a stream holds it. With values {"Open"} and invert set, the text "Open"
        // gives true != true, so inactive, and "Closed" gives false != true, so active.
        return [values = values, invert = invert](const std::string& text) {
            return (std::ranges::find(values, text) != values.end()) != invert;
        };
    }

    // Takes the final state, with invert or the value list already applied by the caller. A kind
    // outside the three cases leaves the switch without binding anything; the two stream variants
    // below behave alike.
    void BindToBool(bool isActive, ITypedBinder& binder, CompositeDisposable& container) const {
        switch (activityKind) {
            case ActivityKind::SceneNodeActivity:
                return binder.BindActivityToBool(isActive, targetSceneNode, container);
            case ActivityKind::CanvasEnablement:
                return binder.BindCanvasToBool(isActive, targetCanvas, container);
            case ActivityKind::CanvasGroupAlpha:
                return binder.BindCanvasGroupToBool(isActive, targetCanvasGroup, container);
        }
    }

    // The stream's values aren't known yet, so invert travels to the binder with the stream
    // instead of being applied here.
    void BindToBools(const Observable<bool>& stream, ITypedBinder& binder,
                     CompositeDisposable& container) const {
        switch (activityKind) {
            case ActivityKind::SceneNodeActivity:
                return binder.BindActivityToObservableBool(stream, targetSceneNode, invert, container);
            case ActivityKind::CanvasEnablement:
                return binder.BindCanvasToObservableBool(stream, targetCanvas, invert, container);
            case ActivityKind::CanvasGroupAlpha:
                return binder.BindCanvasGroupToObservableBool(stream, targetCanvasGroup, invert, container);
        }
    }

    // No invert argument is passed, because MakeActivityFunc has already built it into the
    // predicate; applying it again would cancel it out.
    void BindToValues(const Observable<Value>& stream, ITypedBinder& binder,
                      CompositeDisposable& container) const {
        switch (activityKind) {
            case ActivityKind::SceneNodeActivity:
                return binder.BindActivityToObservable(stream, MakeActivityFunc(), targetSceneNode,
                                                       container);
            case ActivityKind::CanvasEnablement:
                return binder.BindCanvasToObservable(stream, MakeActivityFunc(), targetCanvas, container);
            case ActivityKind::CanvasGroupAlpha:
                return binder.BindCanvasGroupToObservable(stream, MakeActivityFunc(), targetCanvasGroup,
                                                          container);
        }
    }

    // Set by ReflectViewModelType; it describes the member and holds no view model, which is why
    // each read takes one as an argument.
    BoundMember property_;
};

/// Lifts `root` to a sorting order of its own while any of the conditions holds.
class CanvasBind final : public BindBase {
public:
    Handle<SceneNode> root;
    // Handed to the binder unchanged, next to the combined condition.
    int order = 0;
    bool multipleConditions = false;  ///< Implied by `conditionNames`.
    std::string conditionName;
    std::vector<std::string> conditionNames;

    void ReflectViewModelType(const TypeInfo& type) override {
        // Checked after OnLoaded has had its chance to supply a default, so a failure here means
        // that no root was found either way.
        if (!root) {
            Fail("root must not be null when binding CanvasBind");
        }
        // The flag decides which field must be filled. With multipleConditions set, a lone
        // conditionName is not enough, and the list has to hold at least one name; that keeps the
        // combined stream in ReflectiveBind from staying null.
        if (multipleConditions ? conditionNames.empty() : conditionName.empty()) {
            Fail(Format("{0} must be set when binding CanvasBind",
                        multipleConditions ? "conditionNames" : "conditionName name"));
        }
        // Built aside and moved in at the end, so a second call replaces the earlier members
        // instead of appending to them, and a lookup that throws leaves the old list intact.
        std::vector<BoundMember> conditions;
        // A single name is wrapped in a vector of one so that both modes share the loop. The
        // conditional yields a temporary vector, which the range-based for keeps alive until the
        // loop ends.
        for (const std::string& name : multipleConditions ? conditionNames : std::vector{conditionName}) {
            conditions.push_back(GetPropertyGetMethod(type, name));
        }
        conditions_ = std::move(conditions);
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        // Starts out null to mark that there is no condition yet. The first one is taken as it is
        // and the later ones are joined with a logical or: false, true, false gives true, and once
        // the second turns false the result is false.
        Observable<bool> anyHolds;
        for (const BoundMember& condition : conditions_) {
            if (!condition.Is<bool>() && !condition.IsStreamOf<bool>()) {
                Fail(Format("Condition getter '{0}' return type must be IObservable<bool> or bool",
                            condition.name()));
            }
            // Brings plain bools and bool streams to the same shape, so that both kinds can be
            // mixed in one list.
            const Observable<bool> holds = condition.ReadAsStream<bool>(viewModel);
            anyHolds = anyHolds.IsNull() ? holds : anyHolds.CombineLatest(holds, std::logical_or<bool>());
        }
        // While one condition holds, changes in another leave the result at true. Dropping such
        // repeats means that the binder hears of real changes only.
        binder.BindCanvasToObservable(anyHolds.DistinctUntilChanged(), root, order, container);
    }

    void Lint(BindingLint& lint) const override {
        for (const BoundMember& condition : conditions_) {
            lint.ExpectValueOrStream<bool>(condition);
        }
    }

private:
    void OnLoaded() override {
        DefaultToOwn(root);
        // Turns the flag on but never off: a filled list implies several conditions, while a flag
        // set with an empty list stays set and is rejected by ReflectViewModelType. This has to
        // happen before that method picks between the two fields.
        multipleConditions |= !conditionNames.empty();
    }

    std::vector<BoundMember> conditions_;
};

// Shared by InteractivityBind and SliderBind. Whatever is not a bool stream is read as a plain
// bool, so the member's type is for the caller to check. For a plain value invert is applied here,
// while for a stream it goes to the binder with the stream.
void BindInteractivity(const BoundMember& property, const Ptr<Object>& viewModel, Selectable* selectable,
                       bool invert, ITypedBinder& binder, CompositeDisposable& container) {
    if (property.IsStreamOf<bool>()) {
        binder.BindInteractivityToObservableBool(property.ReadStream<bool>(viewModel), selectable, invert,
                                                 container);
    } else {
        binder.BindInteractivityToBool(property.ReadAs<bool>(viewModel) != invert, selectable, container);
    }
}

// Drives one selectable from one bool member, plain or streamed. The member's name is required,
// unlike the optional interactivity name of SliderBind.
class InteractivityBind final : public BindBase {
public:
    Handle<Selectable> targetSelectable;
    std::string propertyName;
    bool invert = false;

    void ReflectViewModelType(const TypeInfo& type) override {
        property_ = GetPropertyGetMethod(type, propertyName);
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        // Has to come before the call below, which would treat any other type as a plain bool.
        if (!property_.Is<bool>() && !property_.IsStreamOf<bool>()) {
            Fail(
                Format("Property {0} on view model {1}must be of type bool or IObservable<bool> when binding "
                       "interactivity",
                       propertyName, viewModel));
        }
        BindInteractivity(property_, viewModel, targetSelectable, invert, binder, container);
    }

    void Lint(BindingLint& lint) const override {
        lint.ExpectSet(targetSelectable != nullptr, "targetSelectable");
        lint.ExpectValueOrStream<bool>(property_);
    }

private:
    void OnLoaded() override { DefaultToOwn(targetSelectable); }

    BoundMember property_;
};

// Binds up to three independent aspects of an image: picture, fill and colour. A name that yields
// no member leaves its BoundMember false, and that aspect is skipped without touching the others.
class ImageBind final : public BindBase {
public:
    Handle<Image> image;
    std::string memberName;  ///< A member that is no picture is passed over.
    std::string memberFillName;
    std::string memberColorName;

    void ReflectViewModelType(const TypeInfo& type) override {
        picture_ = GetOptionalProperty(type, memberName);
        fill_ = GetOptionalProperty(type, memberFillName);
        color_ = GetOptionalProperty(type, memberColorName);
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        if (!image) {
            Fail("RawImage must not be null when binding RawImage");
        }
        // A texture stream is passed on as it is, while texts, plain or streamed, go to the
        // binder's string variant. A picture member of any other type matches neither branch and
        // is skipped silently, in contrast to the colour below.
        if (picture_ && picture_.IsStreamOf<Ptr<IGameTexture>>()) {
            binder.BindImageObservableTexture(picture_.ReadStream<Ptr<IGameTexture>>(viewModel), image,
                                              container);
        } else if (picture_ && HoldsTexts(picture_)) {
            // Repeated equal texts are dropped, so the binder isn't asked to set the same picture
            // twice in a row.
            binder.BindImageObservableStringTexture(
                picture_.ReadAsStream<std::string>(viewModel).DistinctUntilChanged(), image, container);
        }
        // Fill has a single form, a stream of floats; there is no branch for a plain number as
        // there is for plain texts.
        if (fill_) {
            binder.BindImageObservableFill(fill_.ReadStream<float>(viewModel), image, container);
        }
        // Colours come either as a stream of Color or as texts for the binder's HTML colour
        // variant. A plain Color that is not a stream fits neither and ends in the exception
        // below.
        if (color_ && color_.IsStreamOf<Color>()) {
            binder.BindImageObservableColor(color_.ReadStream<Color>(viewModel), image, container);
        } else if (color_ && HoldsTexts(color_)) {
            binder.BindImageObservableHtmlColor(color_.ReadAsStream<std::string>(viewModel), image,
                                                container);
        } else if (color_) {
            throw NotSupportedException("Unsupported color property type: " + color_.type().FullName());
        }
    }

    void Lint(BindingLint& lint) const override {
        lint.ExpectSet(image != nullptr, "image");
        // Stricter than the binding itself: a picture member that is neither a texture stream nor
        // text is reported here, although ReflectiveBind would pass over it.
        if (picture_ && !picture_.IsStreamOf<Ptr<IGameTexture>>()) {
            lint.ExpectValueOrStream<std::string>(picture_);
        }
        lint.ExpectStream<float>(fill_);
        if (color_ && !HoldsTexts(color_)) {
            lint.ExpectStream<Color>(color_);
        }
    }

private:
    // Accepts a plain string and a stream of strings alike, which is why its callers read the
    // member with ReadAsStream rather than ReadStream.
    static bool HoldsTexts(const BoundMember& member) {
        return member.Is<std::string>() || member.IsStreamOf<std::string>();
    }

    void OnLoaded() override { DefaultToOwn(image); }

    BoundMember picture_;
    BoundMember fill_;
    BoundMember color_;
};

// The RawImage counterpart of ImageBind, with a picture only. Its member is mandatory, and it must
// be a stream, either of textures or of strings.
class ImageRawBind final : public BindBase {
public:
    Handle<RawImage> image;
    std::string memberName;

    void ReflectViewModelType(const TypeInfo& type) override {
        if (memberName.empty()) {
            Fail("memberName must not be empty when binding RawImage");
        }
        picture_ = GetPropertyGetMethod(type, memberName);
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        if (!image) {
            Fail("RawImage must not be null when binding RawImage");
        }
        if (picture_.IsStreamOf<Ptr<IGameTexture>>()) {
            binder.BindImageRawToObservableIGameTexture(picture_.ReadStream<Ptr<IGameTexture>>(viewModel),
                                                        image, container);
        } else {
            // Everything that isn't a texture stream is read as a stream of strings; Lint reports
            // members that are neither.
            binder.BindImageRawToObservableTexture(picture_.ReadStream<std::string>(viewModel), image,
                                                   container);
        }
    }

    void Lint(BindingLint& lint) const override {
        lint.ExpectSet(image != nullptr, "image");
        if (!picture_.IsStreamOf<Ptr<IGameTexture>>()) {
            lint.ExpectStream<std::string>(picture_);
        }
    }

private:
    void OnLoaded() override { DefaultToOwn(image); }

    BoundMember picture_;
};

/// The binder's operations for one of a slider's three numbers.
struct SliderOperations {
    // A pointer to a binder method taking the source, the slider and the container. Source is
    // spelled out in full because floats are passed by value and streams by const reference, and
    // the pointer type has to match the method exactly.
    template <class Source>
    using Operation = void (ITypedBinder::*)(Source, Slider*, CompositeDisposable&);

    // Serves plain floats, ints and int64s, which BindNumber converts to float first. Streams are
    // not converted here, so each element type has a pointer of its own.
    Operation<float> toFloat;
    Operation<const Observable<float>&> toFloats;
    Operation<const Observable<int>&> toInts;
    Operation<const Observable<int64_t>&> toLongs;
};

/// The value, the minimum and the maximum, in the order of binding.
constexpr std::array<SliderOperations, 3> SliderNumbers{{
    {&ITypedBinder::BindSliderValueToFloat, &ITypedBinder::BindSliderValueToObservableFloat,
     &ITypedBinder::BindSliderValueToObservableInt, &ITypedBinder::BindSliderValueToObservableLong},
    {&ITypedBinder::BindSliderMinValueToFloat, &ITypedBinder::BindSliderMinValueToObservableFloat,
     &ITypedBinder::BindSliderMinValueToObservableInt, &ITypedBinder::BindSliderMinValueToObservableLong},
    {&ITypedBinder::BindSliderMaxValueToFloat, &ITypedBinder::BindSliderMaxValueToObservableFloat,
     &ITypedBinder::BindSliderMaxValueToObservableInt, &ITypedBinder::BindSliderMaxValueToObservableLong},
}};

// Binds a slider in both directions: numbers and interactivity flow from the view model to the
// slider, and input goes back through a setter. Every part is optional and is skipped if its name
// yields no member.
class SliderBind final : public BindBase {
public:
    Handle<Slider> slider;
    std::string interactivityPropertyName;
    std::string valuePropertyName;
    std::string minValuePropertyName;
    std::string maxValuePropertyName;
    std::string inputMemberName;

    void ReflectViewModelType(const TypeInfo& type) override {
        interactivity_ = GetOptionalProperty(type, interactivityPropertyName);
        // The order must match SliderNumbers, since ReflectiveBind pairs the two arrays by index.
        // Swapping two entries in one of them alone would, for example, feed the minimum into the
        // maximum.
        numbers_ = {GetOptionalProperty(type, valuePropertyName),
                    GetOptionalProperty(type, minValuePropertyName),
                    GetOptionalProperty(type, maxValuePropertyName)};
        // Without a name the member is a default BoundMember, which tests false and leaves the
        // input unbound. Otherwise the lookup asks for a member that takes a float, the type the
        // setter sends.
        input_ = inputMemberName.empty() ? BoundMember()
                                         : GetInputMemberMethod(type, inputMemberName, TypeOf<float>());
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        if (interactivity_) {
            // The slider bind has no invert setting, hence the fixed false.
            BindInteractivity(interactivity_, viewModel, slider, false, binder, container);
        }
        for (size_t i = 0; i < numbers_.size(); ++i) {
            if (numbers_[i]) {
                BindNumber(numbers_[i], SliderNumbers[i], viewModel, binder, container);
            }
        }
        if (input_) {
            // Captures the member and the view model pointer by value, because the setter runs on
            // later input, when this call and its reference parameters are gone. The float is
            // wrapped as the single element of an argument array.
            const auto setter = [input = input_, viewModel](float value) {
                input.Send(viewModel, std::array{Value::From(value)});
            };
            binder.BindSliderInputToFloatSetter(setter, slider, container);
        }
    }

    void Lint(BindingLint& lint) const override {
        lint.ExpectSet(slider != nullptr, "slider");
        lint.ExpectValueOrStream<bool>(interactivity_);
        // Members that weren't named are skipped, as they are in ReflectiveBind. The element type
        // is tested, so the same check covers streams.
        for (const BoundMember& number : numbers_) {
            if (number) {
                lint.Expect(IsSliderNumber(number.elementType()), number,
                            "a float, an int, an int64 or a stream of them");
            }
        }
    }

private:
    // Used on a member's own type in BindNumber, to recognise plain numbers, and on its element
    // type in Lint.
    static bool IsSliderNumber(const TypeInfo& type) {
        return type.kind == TypeKind::Float || type.kind == TypeKind::Int32 || type.kind == TypeKind::Int64;
    }

    void OnLoaded() override { DefaultToOwn(slider); }

    void BindNumber(const BoundMember& number, const SliderOperations& operations,
                    const Ptr<Object>& viewModel, ITypedBinder& binder,
                    CompositeDisposable& container) const {
        // A plain number is read once and converted, so an int 7 is bound as 7.0f. Streams are
        // then told apart by element type, and what remains is read as a stream of int64; a newly
        // supported type needs its branch before that last one, plus an entry in SliderOperations
        // and in IsSliderNumber.
        if (IsSliderNumber(number.type())) {
            (binder.*operations.toFloat)(number.Read(viewModel).To<float>(), slider, container);
        } else if (number.IsStreamOf<float>()) {
            (binder.*operations.toFloats)(number.ReadStream<float>(viewModel), slider, container);
        } else if (number.IsStreamOf<int>()) {
            (binder.*operations.toInts)(number.ReadStream<int>(viewModel), slider, container);
        } else {
            (binder.*operations.toLongs)(number.ReadStream<int64_t>(viewModel), slider, container);
        }
    }

    BoundMember interactivity_;
    // Value, minimum, maximum, sized after SliderNumbers so that an index is valid for both.
    std::array<BoundMember, SliderNumbers.size()> numbers_;
    BoundMember input_;
};

// Decides both the stream type that is demanded and the binder call that is made. A new enumerator
// needs a case in CheckType and in BindParam, and a name in RegisterValueBinds.
enum class AnimParamType { Trigger, Bool, Int, Float, Enum };

struct AnimParam {
    AnimParamType type = AnimParamType::Trigger;
    std::string name;  ///< Of the member and of the animator's parameter alike.
    // Filled by ReflectViewModelType and not registered as a field, unlike the type and name,
    // which are configuration.
    BoundMember stream;
};

// Feeds any number of animator parameters, each from a stream on the view model. Plain values are
// not accepted for any parameter type.
class AnimatorBind final : public BindBase {
public:
    Handle<Animator> animator;
    std::vector<AnimParam> animParams;

    void ReflectViewModelType(const TypeInfo& type) override {
        for (AnimParam& param : animParams) {
            // The member is stored before it is checked, because CheckType reads it from the
            // parameter. Checking all types here lets BindParam read the streams without testing
            // them again.
            param.stream = GetPropertyGetMethod(type, param.name);
            CheckType(param, type);
        }
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        for (const AnimParam& param : animParams) {
            BindParam(param, viewModel, binder, container);
        }
    }

    void Lint(BindingLint& lint) const override { lint.ExpectSet(animator != nullptr, "animator"); }

private:
    void OnLoaded() override { DefaultToOwn(animator); }

    void CheckType(const AnimParam& param, const TypeInfo& viewModelType) {
        // Fails with the expected element type and role in the message if the condition is false.
        // Capturing by reference is fine because the lambda is called only within this method.
        const auto require = [&](bool holds, const char* element, const char* role) {
            if (!holds) {
                Fail(
                    Format("Property {0} on view model of type {1}must be of type IObservable<{2}> when "
                           "binding animator {3}",
                           param.name, viewModelType.FullName(), element, role));
            }
        };
        const BoundMember& stream = param.stream;
        switch (param.type) {
            case AnimParamType::Trigger: return require(stream.IsStreamOf<Unit>(), "Unit", "trigger");
            case AnimParamType::Bool: return require(stream.IsStreamOf<bool>(), "bool", "bool parameter");
            case AnimParamType::Int: return require(stream.IsStreamOf<int>(), "int", "int parameter");
            case AnimParamType::Float: return require(stream.IsStreamOf<float>(), "float", "float parameter");
            case AnimParamType::Enum:
                // The concrete enum is unknown at compile time, so any stream whose elements are
                // of enum kind passes; "SomeEnum" merely stands for it in the message.
                return require(stream.IsStream() && stream.elementType().kind == TypeKind::Enum, "SomeEnum",
                               "enum parameter");
        }
        // Each case above returns, so this is reached only by a type value outside the
        // enumerators.
        FailUnsupported(param);
    }

    void BindParam(const AnimParam& param, const Ptr<Object>& viewModel, ITypedBinder& binder,
                   CompositeDisposable& container) {
        // Unpacks by position, so the names here must follow the order of the fields in AnimParam,
        // and adding a field there breaks this line until it is extended.
        const auto& [type, name, stream] = param;
        switch (type) {
            case AnimParamType::Trigger:
                return binder.BindAnimatorTriggerToObservableEvent(stream.ReadStream<Unit>(viewModel), name,
                                                                   animator, container);
            case AnimParamType::Bool:
                return binder.BindAnimatorParamToObservableBool(stream.ReadStream<bool>(viewModel), name,
                                                                animator, container);
            case AnimParamType::Int:
                return binder.BindAnimatorParamToObservableInt(stream.ReadStream<int>(viewModel), name,
                                                               animator, container);
            case AnimParamType::Float:
                return binder.BindAnimatorParamToObservableFloat(stream.ReadStream<float>(viewModel), name,
                                                                 animator, container);
            case AnimParamType::Enum:
                // Enum values travel untyped, so the element type goes along to tell the binder
                // which enum they belong to.
                return binder.BindAnimatorToObservableEnum(stream.ReadValues(viewModel), stream.elementType(),
                                                           name, animator, container);
        }
        FailUnsupported(param);
    }

    [[noreturn]] void FailUnsupported(const AnimParam& param) {
        Fail(Format("Property {0} has unsupprted animator parameter type {1}", param.name,
                    EnumName(param.type)));
    }
};

}  // namespace

// Registers each bind with BindBase as its base. The strings are separate from the C++ names, so
// renaming a field in code doesn't rename it in the registry. Members found by lookup, such as
// property_ or numbers_, are left out because they are derived from the registered names.
void RegisterValueBinds(TypeRegistry& types) {
    types.Class<ActivityBind, BindBase>("ActivityBind")
        .Member<&ActivityBind::activityKind>("activityKind")
        .Member<&ActivityBind::targetSceneNode>("targetSceneNode")
        .Member<&ActivityBind::targetCanvas>("targetCanvas")
        .Member<&ActivityBind::targetCanvasGroup>("targetCanvasGroup")
        .Member<&ActivityBind::propertyName>("propertyName")
        .Member<&ActivityBind::invert>("invert")
        .Member<&ActivityBind::values>("values");
    types.Class<CanvasBind, BindBase>("CanvasBind")
        .Member<&CanvasBind::root>("root")
        .Member<&CanvasBind::order>("order")
        .Member<&CanvasBind::multipleConditions>("multipleConditions")
        .Member<&CanvasBind::conditionName>("conditionName")
        .Member<&CanvasBind::conditionNames>("conditionNames");
    types.Class<InteractivityBind, BindBase>("InteractivityBind")
        .Member<&InteractivityBind::targetSelectable>("targetSelectable")
        .Member<&InteractivityBind::propertyName>("propertyName")
        .Member<&InteractivityBind::invert>("invert");
    types.Class<ImageBind, BindBase>("ImageBind")
        .Member<&ImageBind::image>("image")
        .Member<&ImageBind::memberName>("memberName")
        .Member<&ImageBind::memberFillName>("memberFillName")
        .Member<&ImageBind::memberColorName>("memberColorName");
    types.Class<ImageRawBind, BindBase>("ImageRawBind")
        .Member<&ImageRawBind::image>("image")
        .Member<&ImageRawBind::memberName>("memberName");
    types.Class<SliderBind, BindBase>("SliderBind")
        .Member<&SliderBind::slider>("slider")
        .Member<&SliderBind::interactivityPropertyName>("interactivityPropertyName")
        .Member<&SliderBind::valuePropertyName>("valuePropertyName")
        .Member<&SliderBind::minValuePropertyName>("minValuePropertyName")
        .Member<&SliderBind::maxValuePropertyName>("maxValuePropertyName")
        .Member<&SliderBind::inputMemberName>("inputMemberName");
    // Pairs each enumerator with its text; the list is written by hand and has to be kept in step
    // with the enum.
    types.Enum<AnimParamType>("AnimParamType", {{"Trigger", AnimParamType::Trigger},
                                                {"Bool", AnimParamType::Bool},
                                                {"Int", AnimParamType::Int},
                                                {"Float", AnimParamType::Float},
                                                {"Enum", AnimParamType::Enum}});
    // A plain struct without BindBase, registered as the element type of animParams.
    types.Class<AnimParam>("AnimParam").Member<&AnimParam::type>("type").Member<&AnimParam::name>("name");
    types.Class<AnimatorBind, BindBase>("AnimatorBind")
        .Member<&AnimatorBind::animator>("animator")
        .Member<&AnimatorBind::animParams>("animParams");
}

}  // namespace Tav
