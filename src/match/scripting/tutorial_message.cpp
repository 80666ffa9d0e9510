/*
 * Records on a tutorial message the moment at which its view has appeared. When the view is bound,
 * it executes the message's `onAppeared`, either on an animation event or at once, and the
 * subscription made in the message's constructor then sets `isAppeared`. The registration exposes
 * the messages and the view by name.
 */
#include "match/scripting/tutorial_message.h"

#include "binding/views/view.h"
#include "runtime/reflection/reactive_ops.h"
#include "runtime/reflection/type_registry.h"
#include "widgets/animation/animation_events.h"

namespace Tav::Kel {
namespace {

/// A message without an animation has appeared as soon as it is bound.
class TutorialMessageView final : public View<ITutorialMessageViewModel> {
public:
    std::string appearedEventName = "appeared";

    void Bind(const Ptr<ITutorialMessageViewModel>& viewModel, ITypedBinder& /*typedBinder*/,
              CompositeDisposable& container) override {
        // Holds the command itself, so the callback needs neither the view nor the view model.
        const auto appear = [onAppeared = viewModel->onAppeared] { onAppeared.Execute(); };
        if (const auto* receiver = GetComponentInChildren<AnimationEventReciever>()) {
            // The subscription belongs to the binding's container and ends with it.
            receiver->ObserveAnimationEvent(appearedEventName).Subscribe(container, appear);
        } else {
            appear();
        }
    }
};

}  // namespace

ITutorialMessageViewModel::ITutorialMessageViewModel(std::string messageContext)
    : context(std::move(messageContext)) {
    // Subscribed during construction, before a view can bind, so that even an immediate `appear()`
    // is noted.
    onAppeared.Subscribe(*this, [this] { isAppeared = true; });
}

void RegisterTutorialMessage(TypeRegistry& types) {
    using Message = ITutorialMessageViewModel;
    // The base is registered ahead of the derived message, which names it as its parent.
    types.Class<Message>("ITutorialMessageViewModel")
        .Member<&Message::context>("context")
        .Member<&Message::close>("close")
        .Member<&Message::onAppeared>("onAppeared")
        .Member<&Message::isAppeared>("isAppeared")
        .Property<&Message::content>("content");
    types.Class<LocalizedTutorialMessageViewModel, Message>("LocalizedTutorialMessageViewModel")
        .Member<&LocalizedTutorialMessageViewModel::message>("message")
        .Member<&LocalizedTutorialMessageViewModel::showTapToContinue>("showTapToContinue");
    types.Class<TutorialMessageView, ViewBase>("TutorialMessageView")
        .Member<&TutorialMessageView::appearedEventName>("appearedEventName");
}

}  // namespace Tav::Kel
