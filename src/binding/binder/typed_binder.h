// Connects view models to widgets. An operation checks its arguments before it binds anything, and adds what
// undoes it to the container. Streams apply every value, repeats included; when one ends, or the container is
// disposed, the widget stays as it is. What fails inside a live binding, as a destroyed widget does, goes to
// `suppressedErrors` while that has a subscriber and is rethrown otherwise. See docs/binding.md.
#pragma once

#include "binding/binder/binding_exception.h"
#include "binding/bindings/vfx_particle_evt.h"
#include "binding/text/text_fluents.h"
#include "binding/views/scene_node_view.h"
#include "runtime/math/color.h"
#include "runtime/math/vector.h"
#include "runtime/reactive/reactive_property.h"

namespace Tav {

class Animation;
class AnimationClip;
class Animator;
class Button;
class Canvas;
class CanvasGroup;
class ChildrenList;
class Dropdown;
class Font;
class IGameTexture;
class ILocalization;
class ISelectionCollectionControl;
class IUIMusic;
class IUISoundFactory;
class Image;
class InputField;
class RawImage;
class RectTransform;
class RichInputField;
class RichLabel;
class ScrollRect;
class Selectable;
class Slider;
class Sprite;
struct Locale;
enum class TooltipRelativeSide;

using FontProvider = std::function<Ptr<Font>(const std::string& fontId, const Locale& locale)>;
/// The template of a view model.
using TemplateNamer = std::function<std::string(const Ptr<Object>& viewModel)>;
/// The template to use in place of a view model's usual one.
using TemplateRenamer = std::function<std::string(const std::string& templateName)>;
/// Decides by the text of a value, which is "<null>" for a missing one.
using ActivityPredicate = std::function<bool(const std::string& text)>;
using TooltipSideList = std::vector<TooltipRelativeSide>;

/// Any may be left unset; only the bindings that need one then fail.
struct BinderServices {
    TemplateFactory templateFactory = &TemplateLoader::Load;
    Ptr<IMvvmLogger> logger;
    Ptr<IUISoundFactory> uiSoundFactory;
    Ptr<IUIMusic> uiMusic;
    Ptr<ILocalization> localization;
    FontProvider fontProvider;
    FormatProvider formatProvider;
    Handle<RectTransform> tooltipsLayer;
    Handle<Transform> vfxLayer;
    std::string defaultButtonPressSoundId;
    std::string defaultButtonReleaseSoundId;
};

struct LocalizedRichDropDropdownEntry {
    std::string id;
    std::string context;
    Ptr<Sprite> sprite;
};

/// How reward particles fly. Distances are world units of the canvas.
struct ParticleFlightSettings {
    float distBounce = 0;  ///< A particle has arrived once it is nearer than this.
    float speed = 0;
    float start = 0;  ///< The age, in seconds, from which a particle is pulled.
    Handle<RectTransform> destination;
    Handle<Animation> bounceAnimation;  ///< Plays `bounceClip` on each arrival; may be missing.
    Ptr<AnimationClip> bounceClip;
    Handle<SceneNode> prototype;       ///< Has a particle system that simulates in world space.
    Handle<Transform> sourcePosition;  ///< May be missing.
    std::string startSoundId;
    std::string bounceSoundId;
};

/// The binder as views know it: every operation, and no way to change its services.
class ITypedBinder : public virtual Object {
public:
    const BinderServices& services() const { return services_; }
    const Ptr<IMvvmLogger>& logger() const { return services_.logger; }
    const Ptr<IUISoundFactory>& uiSoundFactory() const { return services_.uiSoundFactory; }
    const Ptr<IUIMusic>& uiMusic() const { return services_.uiMusic; }
    const Ptr<ILocalization>& localization() const { return services_.localization; }

    Observable<std::exception_ptr> suppressedErrors() const { return suppressedErrors_; }
    /// Reports the failure, if anybody listens.
    bool TrySuppress(const std::exception_ptr& exception) const;

    /// Binds each view on the node itself, and keeps the view model alive for as long as the container.
    void Bind(const Ptr<Object>& viewModel, SceneNode* sceneNode, CompositeDisposable& container);
    // The result owns the node. After a suppressed failure it is bound only in part.
    [[nodiscard]] Ptr<ISceneNodeView> Create(const Ptr<Object>& viewModel);
    [[nodiscard]] Ptr<ISceneNodeView> CreateChild(const Ptr<Object>& viewModel, Transform* parent);
    [[nodiscard]] Ptr<ISceneNodeView> CreateChild(const Ptr<Object>& viewModel, Transform* parent,
                                                  const TemplateNamer& formatTemplateName);
    [[nodiscard]] Ptr<ISceneNodeView> CreateFromExisting(const Ptr<Object>& viewModel,
                                                         SceneNode* viewSceneNode);

    /// The name of the view model's own class, cut before the first "ViewModel" unless it starts with that.
    static std::string TemplateNameFromViewModel(const Ptr<Object>& viewModel);
    static std::string TemplateNameFromClassName(const std::string& className);

    // Child views. A null view model hides a subview, and makes no child.
    void BindSubviewToProperty(const Ptr<Object>& subviewModel, SceneNode* subviewRoot,
                               CompositeDisposable& container);
    void BindSubviewToObservable(const Observable<Ptr<Object>>& observable, SceneNode* subviewRoot,
                                 CompositeDisposable& container);
    void BindSubviewCanvasToProperty(const Ptr<Object>& subviewModel, Canvas* subviewCanvas,
                                     CompositeDisposable& container);
    void BindSubviewCanvasToObservable(const Observable<Ptr<Object>>& observable, Canvas* subviewCanvas,
                                       CompositeDisposable& container);
    void BindSubviewCanvasGroupToProperty(const Ptr<Object>& subviewModel, CanvasGroup* subviewCanvasGroup,
                                          CompositeDisposable& container);
    void BindSubviewCanvasGroupToObservable(const Observable<Ptr<Object>>& observable,
                                            CanvasGroup* subviewCanvasGroup, CompositeDisposable& container);
    void BindFabricatedChildToProperty(const Ptr<Object>& subviewModel, Transform* parent,
                                       CompositeDisposable& container);
    void BindFabricatedChildToObservable(const Observable<Ptr<Object>>& observable, Transform* parent,
                                         CompositeDisposable& container);
    void BindContextFabricatedChildToProperty(const Ptr<Object>& viewModel, Transform* parent,
                                              CompositeDisposable& container,
                                              TemplateRenamer formatTemplateName);
    void BindContextFabricatedChildToObservable(const Observable<Ptr<Object>>& observable, Transform* parent,
                                                CompositeDisposable& container,
                                                TemplateRenamer formatTemplateName);
    void BindContextFabricatedChildToObservable2(const Observable<Ptr<Object>>& observable, Transform* parent,
                                                 CompositeDisposable& container,
                                                 TemplateNamer formatTemplateName);
    /// The copy is as active as the prototype.
    void BindPrototypedChildToProperty(const Ptr<Object>& subviewModel, SceneNode* prototype,
                                       Transform* parent, CompositeDisposable& container);
    /// One copy serves every value.
    void BindPrototypedChildToObservable(const Observable<Ptr<Object>>& observable, SceneNode* prototype,
                                         Transform* parent, CompositeDisposable& container);
    /// `collection` is `Value::From` a selection collection of view models. Without a prototype each item is
    /// made from its own template; copies of a prototype are reused.
    void BindSelectionCollection(const Value& collection, ISelectionCollectionControl* control,
                                 SceneNode* prototype, CompositeDisposable& container);

    // Showing and hiding. A hidden canvas group still blocks the pointer.
    void BindActivityToBool(bool isActive, SceneNode* targetSceneNode, CompositeDisposable& container);
    void BindActivityToObservableBool(const Observable<bool>& observableActivity, SceneNode* targetSceneNode,
                                      bool invert, CompositeDisposable& container);
    void BindActivityToObservable(const Observable<Value>& observable, ActivityPredicate activityFunc,
                                  SceneNode* targetSceneNode, CompositeDisposable& container);
    void BindCanvasToBool(bool isActive, Canvas* targetCanvas, CompositeDisposable& container);
    void BindCanvasToObservableBool(const Observable<bool>& observableActivity, Canvas* targetCanvas,
                                    bool invert, CompositeDisposable& container);
    void BindCanvasToObservable(const Observable<Value>& observable, ActivityPredicate activityFunc,
                                Canvas* targetCanvas, CompositeDisposable& container);
    void BindCanvasGroupToBool(bool isActive, CanvasGroup* targetCanvasGroup, CompositeDisposable& container);
    void BindCanvasGroupToObservableBool(const Observable<bool>& observableActivity,
                                         CanvasGroup* targetCanvasGroup, bool invert,
                                         CompositeDisposable& container);
    void BindCanvasGroupToObservable(const Observable<Value>& observable, ActivityPredicate activityFunc,
                                     CanvasGroup* targetCanvasGroup, CompositeDisposable& container);
    void BindInteractivityToBool(bool isInteractive, Selectable* selectable, CompositeDisposable& container);
    void BindInteractivityToObservableBool(const Observable<bool>& observableBool, Selectable* selectable,
                                           bool invert, CompositeDisposable& container);
    /// Lifts the node to a sorting order of its own while the stream says so and the node is active. Changes
    /// apply at the end of the frame.
    void BindCanvasToObservable(const Observable<bool>& observable, SceneNode* sceneNode, int order,
                                CompositeDisposable& container);

    // Animators. A value is set again whenever the node is enabled; a trigger sent while it is not is lost.
    void BindAnimatorTriggerToObservableEvent(const Observable<Unit>& observable,
                                              const std::string& propertyName, Animator* animator,
                                              CompositeDisposable& container);
    void BindAnimatorParamToObservableInt(const Observable<int>& observableInt,
                                          const std::string& propertyName, Animator* animator,
                                          CompositeDisposable& container);
    void BindAnimatorParamToObservableFloat(const Observable<float>& observableFloat,
                                            const std::string& propertyName, Animator* animator,
                                            CompositeDisposable& container);
    void BindAnimatorParamToObservableBool(const Observable<bool>& observableBool,
                                           const std::string& propertyName, Animator* animator,
                                           CompositeDisposable& container);
    /// Drives one flag for each member of the enumeration, named "propertyName=Member".
    void BindAnimatorToObservableEnum(const Observable<Value>& observable, const TypeInfo& enumType,
                                      const std::string& propertyName, Animator* animator,
                                      CompositeDisposable& container);

    // Sliders.
    void BindSliderValueToFloat(float value, Slider* slider, CompositeDisposable& container);
    void BindSliderValueToObservableFloat(const Observable<float>& valueStream, Slider* slider,
                                          CompositeDisposable& container);
    void BindSliderValueToObservableInt(const Observable<int>& valueStream, Slider* slider,
                                        CompositeDisposable& container);
    void BindSliderValueToObservableLong(const Observable<int64_t>& valueStream, Slider* slider,
                                         CompositeDisposable& container);
    void BindSliderMinValueToFloat(float minValue, Slider* slider, CompositeDisposable& container);
    void BindSliderMinValueToObservableFloat(const Observable<float>& valueStream, Slider* slider,
                                             CompositeDisposable& container);
    void BindSliderMinValueToObservableInt(const Observable<int>& valueStream, Slider* slider,
                                           CompositeDisposable& container);
    void BindSliderMinValueToObservableLong(const Observable<int64_t>& valueStream, Slider* slider,
                                            CompositeDisposable& container);
    void BindSliderMaxValueToFloat(float maxValue, Slider* slider, CompositeDisposable& container);
    void BindSliderMaxValueToObservableFloat(const Observable<float>& valueStream, Slider* slider,
                                             CompositeDisposable& container);
    void BindSliderMaxValueToObservableInt(const Observable<int>& valueStream, Slider* slider,
                                           CompositeDisposable& container);
    void BindSliderMaxValueToObservableLong(const Observable<int64_t>& valueStream, Slider* slider,
                                            CompositeDisposable& container);

    // Images. A null texture changes nothing; a text is the path of a resource.
    void BindImageRawToObservableIGameTexture(const Observable<Ptr<IGameTexture>>& observable,
                                              RawImage* image, CompositeDisposable& container);
    void BindImageRawToObservableTexture(const Observable<std::string>& observable, RawImage* image,
                                         CompositeDisposable& container);
    void BindImageObservableTexture(const Observable<Ptr<IGameTexture>>& observable, Image* image,
                                    CompositeDisposable& container);
    void BindImageObservableStringTexture(const Observable<std::string>& observable, Image* image,
                                          CompositeDisposable& container);
    void BindImageObservableFill(const Observable<float>& observable, Image* image,
                                 CompositeDisposable& container);
    void BindImageObservableColor(const Observable<Color>& observable, Image* image,
                                  CompositeDisposable& container);
    /// A text that is no colour is transparent black.
    void BindImageObservableHtmlColor(const Observable<std::string>& observable, Image* image,
                                      CompositeDisposable& container);

    // Texts.
    void BindTextToString(const std::string& stringPropertyValue, Text* text, CompositeDisposable& container);
    void BindTextToObservableString(const Observable<std::string>& observableString, Text* text,
                                    CompositeDisposable& container);
    /// Takes `AsValues(stream)`. A null value shows as "<null>".
    void BindTextToObservable(const Observable<Value>& observable, Text* text,
                              CompositeDisposable& container);
    TextFormatBindFluent BindTextFormat(Text* text, Ptr<const FormatString> formatString);
    void BindRichLabelToString(const std::string& stringPropertyValue, RichLabel* richLabel,
                               CompositeDisposable& container);
    void BindRichLabelToObservableString(const Observable<std::string>& observableString,
                                         RichLabel* richLabel, CompositeDisposable& container);
    /// Always throws NotImplementedException: use a format.
    void BindRichLabelToObservable(const Observable<Value>& observable, RichLabel* richLabel,
                                   CompositeDisposable& container);
    RichLabelFormatBindFluent BindRichLabelFormat(RichLabel* richLabel, Ptr<const FormatString> formatString);

    // Texts from the string table, which follow its changes. A missing entry shows as its id, a space and its
    // context. A static format is first written by its first argument.
    void BindLocalizedTextStatic(Text* text, const std::string& localizationId,
                                 const std::string& localizationContext, const std::string& fontId,
                                 CompositeDisposable& container);
    void BindLocalizedTextDynamic(const Observable<LocalizedStringId>& observable, Text* text,
                                  const std::string& fontId, CompositeDisposable& container);
    Ptr<ILocalizedTextBindFluent> BindLocalizedTextStaticFormat(Text* text, const std::string& localizationId,
                                                                const std::string& localizationContext,
                                                                const std::string& fontId,
                                                                CompositeDisposable& container);
    Ptr<ILocalizedTextBindFluent> BindLocalizedTextDynamicFormat(
        Text* text, const Observable<LocalizedStringId>& observableLsid, const std::string& fontId,
        CompositeDisposable& container);
    void BindLocalizedRichLabelStatic(RichLabel* richLabel, const std::string& localizationId,
                                      const std::string& localizationContext, CompositeDisposable& container);
    void BindLocalizedRichLabelDynamic(const Observable<LocalizedStringId>& observable, RichLabel* richLabel,
                                       CompositeDisposable& container);
    Ptr<ILocalizedRichLabelBindFluent> BindLocalizedRichLabelStaticFormat(
        RichLabel* richLabel, const std::string& localizationId, const std::string& localizationContext,
        CompositeDisposable& container);
    Ptr<ILocalizedRichLabelBindFluent> BindLocalizedRichLabelDynamicFormat(
        RichLabel* richLabel, const Observable<LocalizedStringId>& observableLsid,
        CompositeDisposable& container);

    // Clicks. A button is interactable while its command can execute. An empty sound id is the default one.
    void BindButtonToAction(std::function<void()> action, Button* button, CompositeDisposable& container);
    void BindButtonToAction(std::function<void()> action, Button* button, const std::string& pressSoundId,
                            const std::string& releaseSoundId, CompositeDisposable& container);
    void BindButtonToReactiveCommand(const ReactiveCommand<>& reactiveCommand, Button* button,
                                     CompositeDisposable& container);
    void BindButtonToReactiveCommand(const ReactiveCommand<>& reactiveCommand, Button* button,
                                     const std::string& pressSoundId, const std::string& releaseSoundId,
                                     CompositeDisposable& container);

    // Raw pointer events, without sounds and whether or not the button is interactable. A move is a drag, in
    // pixels since the last one.
    void BindButtonToActionMouseDown(std::function<void()> action, Button* button,
                                     CompositeDisposable& container);
    void BindButtonToActionMouseDown(const ReactiveCommand<>& action, Button* button,
                                     CompositeDisposable& container);
    void BindButtonToActionMouseUp(std::function<void()> action, Button* button,
                                   CompositeDisposable& container);
    void BindButtonToActionMouseUp(const ReactiveCommand<>& action, Button* button,
                                   CompositeDisposable& container);
    void BindButtonToActionMouseExit(std::function<void()> action, Button* button,
                                     CompositeDisposable& container);
    void BindButtonToActionMouseExit(const ReactiveCommand<>& action, Button* button,
                                     CompositeDisposable& container);
    void BindButtonToActionMouseMove(std::function<void(Vector2)> action, Button* button,
                                     CompositeDisposable& container);
    void BindButtonToActionMouseMove(const ReactiveCommand<Vector2>& action, Button* button,
                                     CompositeDisposable& container);

    // What the player enters. A setter hears of changes only, those made by code included.
    void BindInputFieldToStringSetter(std::function<void(const std::string&)> setter, InputField* inputField,
                                      CompositeDisposable& container);
    void BindSliderInputToFloatSetter(std::function<void(float)> setter, Slider* slider,
                                      CompositeDisposable& container);
    void BindRichInputInputFieldToStringSetter(std::function<void(const std::string&)> setter,
                                               RichInputField* richInputInputField,
                                               CompositeDisposable& container);
    void BindRichInputInputFieldToReactiveString(const ReactiveProperty<std::string>& reactiveProperty,
                                                 RichInputField* richInputInputField,
                                                 CompositeDisposable& container);
    void BindRichInputInputSubmitToAction(std::function<void()> action, RichInputField* richInputInputField,
                                          CompositeDisposable& container);
    /// Without entries the dropdown keeps its own options.
    void BindRichInputDropdownToReactiveInt(const ReactiveProperty<int>& reactiveProperty,
                                            Dropdown* richInputDropdown,
                                            const std::vector<LocalizedRichDropDropdownEntry>& entries,
                                            CompositeDisposable& container);
    /// `lsids` is `Value::From` a selection collection of `LocalizedStringId`.
    void BindRichInputDropdownToLsidsCollection(const Value& lsids, Dropdown* richInputDropdown,
                                                CompositeDisposable& container);

    // Sounds and music.
    /// True plays. False always stops music, and stops a sound only with `stopOnFalseValue`.
    void BindSoundToObservable(const std::string& soundId, const Observable<bool>& observable,
                               bool shouldInterruptSelf, bool isMusic, bool stopOnFalseValue,
                               bool stopOnDispose, CompositeDisposable& container);
    void BindSoundToObjectEnablement(const std::string& soundId, SceneNode* targetObject,
                                     bool playAtStartIfEnabled, bool stopOnDisable, bool playOnlyOnce,
                                     bool shouldInterruptSelf, bool isMusic, bool stopOnDispose,
                                     CompositeDisposable& container);
    /// Plays each id but the empty one.
    void BindSound(const Observable<std::string>& observable, bool shouldInterruptSelf, bool stopOnDispose,
                   CompositeDisposable& container);

    // Tooltips: a new copy of the prototype for each view model, on the first of the sides where it fits.
    // Without an origin it goes beside the pointer.
    void BindTooltipToObservable(const Observable<Ptr<Object>>& viewModel, RectTransform* prototype,
                                 RectTransform* origin, const TooltipSideList& supportedDirections,
                                 CompositeDisposable& container);
    void BindTooltipActivityToObservable(const Observable<bool>& isActive, RectTransform* prototype,
                                         RectTransform* origin, const TooltipSideList& supportedDirections,
                                         CompositeDisposable& container);
    void BindTooltipActivityToObservable(const Observable<Ptr<Object>>& viewModel,
                                         const Observable<bool>& isActive, RectTransform* prototype,
                                         RectTransform* origin, const TooltipSideList& supportedDirections,
                                         CompositeDisposable& container);

    // Scrolling and reward particles.
    void BindScrollRectHelpNormalize(const Observable<Vector2>& observable, ScrollRect* scrollrect,
                                     CompositeDisposable& container);
    void BindScrollRectHelpEnable(const Observable<bool>& observable, ScrollRect* scrollrect,
                                  CompositeDisposable& container);
    /// Brings the item of each index to the middle of the viewport. The list's node needs a layout group.
    void BindScrollSelectionItem(const Observable<int>& observable, ScrollRect* scrollrect,
                                 ChildrenList* list, CompositeDisposable& container);
    void BindVFXParticleToObservable(const Observable<VFXParticleEvt>& observable,
                                     const ParticleFlightSettings& settings,
                                     const Observer<Unit>& animationBounce, CompositeDisposable& container);

protected:
    ITypedBinder() = default;

    BinderServices services_;

private:
    Subject<std::exception_ptr> suppressedErrors_;
};

/// The binder as its owner knows it. Create it with `Make`: live bindings share it.
class TypedBinder final : public ITypedBinder {
public:
    using ITypedBinder::services;
    BinderServices& services() { return services_; }

    // Both keep the tooltip placed until the result is disposed.
    [[nodiscard]] static Disposable LayoutTooltipAtOrigin(RectTransform& layer, RectTransform& tooltip,
                                                          RectTransform& origin,
                                                          const TooltipSideList& supportedDirections);
    [[nodiscard]] static Disposable LayoutTooltipAtMousePosition(RectTransform& layer, RectTransform& tooltip,
                                                                 const TooltipSideList& supportedDirections);
};

}  // namespace Tav
