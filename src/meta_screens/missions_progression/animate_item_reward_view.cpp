/*
 * Counts a reward up to the amount the player now owns, starting from what was owned before it was
 * given. The text animation is played once per step, and its events raise a tick counter; a
 * subscription to that counter writes the text and raises completed_ at the last tick. A skip
 * stops the plays and sends the counter straight to its end.
 */
#include "meta_screens/missions_progression/animate_item_reward_view.h"

#include "binding/binder/typed_binder.h"
#include "engine/animation/animation.h"
#include "engine/canvas/widgets/text.h"
#include "meta_screens/shell_store_vehicles/item_view_model.h"
#include "rules/client/text_format_utils.h"
#include "runtime/reflection/type_registry.h"
#include "widgets/animation/animation_events.h"

namespace Tav::Kel {
namespace {

// Takes what was really applied for the requested item. It is 0 for another kind of item, without
// give info, or when the result has no entry for that id.
int64_t GivenCount(const Ptr<IItemViewModel>& item) {
    const auto given = As<ItemViewModel>(item);
    if (!given || !given->giveInfo) return 0;
    const int64_t* applied =
        FindValue(given->giveInfo->result.appliedItems, given->giveInfo->requestedItem->id);
    return applied ? *applied : 0;
}

}  // namespace

void AnimateItemRewardView::Bind(const Ptr<IItemViewModel>& item, ITypedBinder& binder,
                                 CompositeDisposable& container) {
    const int64_t delta = GivenCount(item);
    const auto owned = AddTo(item->defaultCount().ToReadOnlyReactiveProperty(), container);
    // No more ticks than units, so that each adds at least one: a periodCount of 10 and a delta of
    // 3 give 3. The floor of 1 avoids a division by zero below and lets a delta of 0 still
    // complete.
    const int maxTicks = static_cast<int>(std::max<int64_t>(std::min<int64_t>(periodCount, delta), 1));

    const Observable<Unit> plays = PlayRoutineAsObservable(textAnimation).Repeat(maxTicks);
    Observables::Timer(TimeSpan::FromSeconds(startDelay))
        .SelectMany([plays] { return plays; })
        .TakeUntil(skipped_)
        .Subscribe(container, [] {});

    const auto show = [=, this, localization = binder.localization()](int ticks) {
        // The owned amount already includes the reward. With 125 owned, a delta of 25 and 10
        // ticks, tick 0 shows 100, tick 1 shows 102 (2.5 rounded down) and tick 10 exactly 125.
        const auto counted = static_cast<int64_t>(std::floor(static_cast<double>(delta) * ticks / maxTicks));
        const int64_t shown = owned.Value() + counted - delta;
        textField->SetText(
            TextFormatUtils::FormatCountToShortFormat(shown, *localization).ConvertToRichDropStyle());
        if (ticks == maxTicks) completed_.OnNext();
    };
    const ReactiveProperty<int> ticks;
    // Subscribing publishes the initial 0 at once, so the starting amount is on screen during the
    // delay.
    ticks.Subscribe(container, show);
    animatorEvents->ObserveAnimationEvent(animationEventName).Subscribe(container, [ticks, maxTicks] {
        // Capped, so a surplus event sets the same value again, which is not published and does
        // not repeat completed_.
        ticks.SetValue(std::min(ticks.Value() + 1, maxTicks));
    });
    // Forced, so that completed_ is raised even if the last tick had already been reached.
    skipped_.Subscribe(container, [ticks, maxTicks] { ticks.SetValueAndForceNotify(maxTicks); });
}

void RegisterAnimateItemRewardView(TypeRegistry& types) {
    types.Class<AnimateItemRewardView, ViewBase>("AnimateItemRewardView")
        .Method<&AnimateItemRewardView::OnAppearAnimationSkipped>("OnAppearAnimationSkipped")
        .Member<&AnimateItemRewardView::startDelay>("startDelay")
        .Member<&AnimateItemRewardView::periodCount>("periodCount")
        .Member<&AnimateItemRewardView::textField>("textField")
        .Member<&AnimateItemRewardView::textAnimation>("textAnimation")
        .Member<&AnimateItemRewardView::animatorEvents>("animatorEvents")
        .Member<&AnimateItemRewardView::animationEventName>("animationEventName");
}

}  // namespace Tav::Kel
