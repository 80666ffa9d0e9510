// Short messages above everything else, which go away when their animation says so.
#pragma once

#include "binding/views/view.h"
#include "shell/screens/dialog_contracts.h"

namespace Tav {
class AnimationEventReciever;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

// Hiding is only a signal here: Hide emits, and nothing in this class removes the hint.
class HintViewModelBase : public WithCompositeDisposable, public IHintViewModel {
public:
    void Hide() override { hide_.OnNext(); }
    Observable<Unit> ObserveHide() override { return hide_; }
    // The hint is its own content. It must be owned by a shared pointer, or shared_from_this
    // throws. The cast is needed because this const method gets a pointer to const.
    Ptr<Object> content() const { return std::const_pointer_cast<Object>(shared_from_this()); }

private:
    // The base class is constructed before this member, so it can already take the subject.
    Subject<> hide_ = AddTo(Subject<>(), *this);
};

class TextHintViewModel final : public HintViewModelBase {
public:
    explicit TextHintViewModel(std::string message) : text(std::move(message)) {}

    std::string text;
};

class HintView final : public View<HintViewModelBase> {
public:
    Handle<AnimationEventReciever> eventReciever;
    std::string completeEventName = "onComplete";

    void Bind(const Ptr<HintViewModelBase>& viewModel, ITypedBinder& typedBinder,
              CompositeDisposable& container) override;
};

void RegisterHints(TypeRegistry& types);

}  // namespace Tav::Kel
