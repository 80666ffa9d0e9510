// Counts an item's shown amount up from what the player had before the gift to what they have now.
#pragma once

#include "binding/views/view.h"
#include "shell/item_view_model_contracts.h"

namespace Tav {
class Animation;
class AnimationEventReciever;
class Text;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class IAnimateRewardView {
public:
    virtual ~IAnimateRewardView() = default;

    virtual Observable<Unit> ObserveAnimationComplete() const = 0;
    /// Jumps to the end.
    virtual void OnAppearAnimationSkipped() = 0;
};

class AnimateItemRewardView final : public View<IItemViewModel>, public IAnimateRewardView {
public:
    float startDelay = 0;
    int periodCount = 0;  ///< The most ticks; a smaller gift takes one for each unit.
    Handle<Text> textField;
    Handle<Animation> textAnimation;  ///< Played once for each tick.
    Handle<AnimationEventReciever> animatorEvents;
    std::string animationEventName = "changeCount";

    void Bind(const Ptr<IItemViewModel>& item, ITypedBinder& binder, CompositeDisposable& container) override;
    Observable<Unit> ObserveAnimationComplete() const override { return completed_; }
    void OnAppearAnimationSkipped() override { skipped_.OnNext(); }

private:
    Subject<> completed_;
    Subject<> skipped_;
};

void RegisterAnimateItemRewardView(TypeRegistry& types);

}  // namespace Tav::Kel
