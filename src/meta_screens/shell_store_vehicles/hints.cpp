/*
 * Hides a hint when its animation raises the completion event. The view only passes the event to
 * the view model's Hide, and whoever observes ObserveHide does the removal.
 */
#include "meta_screens/shell_store_vehicles/hints.h"

#include "runtime/reflection/type_registry.h"
#include "widgets/animation/animation_events.h"

namespace Tav::Kel {

void HintView::Bind(const Ptr<HintViewModelBase>& viewModel, ITypedBinder&, CompositeDisposable& container) {
    // The subscription lives in the container, and the captured pointer keeps the view model alive
    // as long as it does.
    eventReciever->ObserveAnimationEvent(completeEventName).Subscribe(container, [viewModel] {
        viewModel->Hide();
    });
}

void RegisterHints(TypeRegistry& types) {
    types.Class<HintViewModelBase, IHintViewModel>("HintViewModelBase")
        .Property<&HintViewModelBase::content>("content");
    types.Class<TextHintViewModel, HintViewModelBase>("TextHintViewModel")
        .Member<&TextHintViewModel::text>("text");
    types.Class<HintView, ViewBase>("HintView")
        .Member<&HintView::eventReciever>("eventReciever")
        .Member<&HintView::completeEventName>("completeEventName");
}

}  // namespace Tav::Kel
