/*
 * Turns the hit, heal and message view models into what the player sees. Damage and heal views
 * create a child from a template whose name is put together from a prefix, the view model's
 * template name and a style. The message view binds its text and icon directly. Children and
 * bindings go into the container passed to Bind, which ends them together.
 */
#include "hud/events/event_views.h"

#include "binding/binder/typed_binder.h"
#include "engine/canvas/widgets/image.h"
#include "engine/canvas/widgets/text.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {
namespace {

// Both strings are captured by value, so the returned function stays usable after the arguments
// are gone. With prefix "X" and style "Default", a heal view model gives "XHealEvent_Default".
TemplateNamer Styled(const std::string& prefix, const std::string& style) {
    return [=](const Ptr<Object>& viewModel) {
        return prefix + ITypedBinder::TemplateNameFromViewModel(viewModel) + "_" + style;
    };
}

}  // namespace

void DamageEventView::Bind(const Ptr<DamageEventViewModel>& viewModel, ITypedBinder& typedBinder,
                           CompositeDisposable& container) {
    container.Add(typedBinder.CreateChild(viewModel, parent, Styled(prefix, viewModel->numbersTemplate)));
}

void DamageEventColorsView::Bind(const Ptr<DamageEventViewModel>& viewModel, ITypedBinder&,
                                 CompositeDisposable&) {
    // isSelf is a plain bool that is read once here, so the colour is settled at binding and does
    // not follow later changes.
    for (const Handle<RichLabel>& label : textFields)
        label->SetColor(viewModel->isSelf ? selfColor : defaultColor);
}

void HealEventView::Bind(const Ptr<HealEventViewModel>& viewModel, ITypedBinder& typedBinder,
                         CompositeDisposable& container) {
    container.Add(typedBinder.CreateChild(viewModel, parent, Styled(prefix, "Default")));
}

void EventMessageView::Bind(const Ptr<MessageEventViewModel>& viewModel, ITypedBinder& typedBinder,
                            CompositeDisposable& container) {
    typedBinder.BindRichLabelToString(viewModel->message, textField, container);
    // The binder takes a stream of texture names, so the fixed icon name is wrapped as a stream of
    // one value.
    typedBinder.BindImageObservableStringTexture(Observables::Return(viewModel->icon), imageIcon, container);
}

void RegisterEventViews(TypeRegistry& types) {
    types.Class<DamageEventView, ViewBase>("DamageEventView")
        .Member<&DamageEventView::parent>("parent")
        .Member<&DamageEventView::prefix>("prefix");
    types.Class<DamageEventColorsView, ViewBase>("DamageEventColorsView")
        .Member<&DamageEventColorsView::textFields>("textFields")
        .Member<&DamageEventColorsView::selfColor>("selfColor")
        .Member<&DamageEventColorsView::defaultColor>("defaultColor");
    types.Class<HealEventView, ViewBase>("HealEventView")
        .Member<&HealEventView::parent>("parent")
        .Member<&HealEventView::prefix>("prefix");
    types.Class<EventMessageView, ViewBase>("EventMessageView")
        .Member<&EventMessageView::textField>("textField")
        .Member<&EventMessageView::imageIcon>("imageIcon");
}

}  // namespace Tav::Kel
