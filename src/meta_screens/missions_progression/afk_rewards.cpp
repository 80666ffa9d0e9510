/*
 * Turns the idle rewards of the meta model into streams and commands that the screens bind to. The
 * polled values pass through PollAfkRewards, which reads the model anew each time and keeps no
 * copy. Collecting, by the button or by the end of a video, goes through one function that
 * consumes the rewards and then raises onCollected, on which the dialog closes itself.
 */
#include "meta_screens/missions_progression/afk_rewards.h"

#include "content/meta/currencies.h"
#include "foundation/portable_core/time_context.h"
#include "meta_screens/shell_store_vehicles/cva_buttons.h"
#include "meta_screens/shell_store_vehicles/item_view_model.h"
#include "rules/client/observable_extensions.h"
#include "rules/client/text_format_utils.h"
#include "rules/meta_models/bonus_models.h"
#include "rules/rules/play_rules.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"
#include "shell/menu_streams.h"
#include "widgets/selection/selection_pipelines.h"

namespace Tav::Kel {
namespace {

/// What `read` says of the idle rewards, every second and on every change.
template <class Read>
auto PollAfkRewards(const MetaProperty& meta, Read read) {
    // The timer is needed because rewards grow with time alone, without a change that the property
    // would publish. std::invoke lets callers pass a member function of AfkRewardsModel as well as
    // a lambda.
    return Poll(meta, TimerUtility::EverySecond()).Select([read](const Ptr<IMetaModel>& model) {
        return std::invoke(read, model->afkRewards());
    });
}

// One reward with a count of 1 beside others at 0 is enough. WrapAdd keeps a huge total from being
// a signed overflow, which is undefined in C++.
bool HasPiledUp(const AfkRewardsModel& afk) {
    int64_t sum = 0;
    for (const auto& [id, count] : afk.CalculateRewards()) sum = WrapAdd(sum, count);
    return sum > 0;
}

// Goes from days down to seconds and takes the first part above zero; the smaller parts are
// dropped. 5400 seconds are 1 hour and 30 minutes, so the name is that of hours. A zero interval
// has no such part and gives an empty string.
std::string NameOfLargestUnit(TimeSpan interval, const ILocalization& localization) {
    const std::pair<int, const char*> units[] = {{interval.Days(), TextFormatUtils::LID_ID_DAYS},
                                                 {interval.Hours(), TextFormatUtils::LID_ID_HOURS},
                                                 {interval.Minutes(), TextFormatUtils::LID_ID_MINUTES},
                                                 {interval.Seconds(), TextFormatUtils::LID_ID_SECONDS}};
    for (const auto& [amount, name] : units) {
        if (amount > 0) return GetStringSafe(localization, name);
    }
    return {};
}

}  // namespace

AfkRewardHomeButton::AfkRewardHomeButton(const MetaProperty& metaModel, ShowAfkRewards show)
    : visibleBadge(PollAfkRewards(metaModel, &HasPiledUp)) {
    afkTimer = metaModel.Select([](const Ptr<IMetaModel>& model) {
        const AfkRewardsModel& afk = model->afkRewards();
        // Time passed over the time that fills the storages: 2 hours of 8 give 7200 / 28800 =
        // 0.25.
        return static_cast<float>(afk.clampedAfkTime().TotalSeconds() / afk.maxAfkTime().TotalSeconds());
    });
    showAfkRewards.Subscribe(*this, [show] { show({}); });
}

// The item must stay declared before the count, since members are initialised in that order and
// the count is read from the item. That read happens once, so the count does not follow the item
// later.
AfkRewardViewModel::AfkRewardViewModel(const AfkRewardRef* rewardRef,
                                       const Ptr<IItemViewModelFactory>& itemFactory,
                                       const Ptr<ILocalization>& localization)
    : item(ItemViewModelFactoryExtensions::Create(*itemFactory, Require(rewardRef->rewardRef).id,
                                                  rewardRef->countPerInterval)),
      count(item->count.Value()),
      intervalStr(NameOfLargestUnit(TimeSpan::FromSeconds(rewardRef->interval), *localization)) {
    // Ties the item's life to this view model, which disposes it along with itself.
    Add(item);
}

AfkRewardsViewModel::AfkRewardsViewModel(const MetaProperty& meta,
                                         const AfkRewardViewModelFactory& rewardFactory,
                                         const Ptr<IItemViewModelFactory>& itemFactory,
                                         const std::function<Ptr<ICvaButton>()>& cvaButtonFactory,
                                         const Ptr<PlayRules>& rules) {
    // The rates are taken from the model once, at construction, unlike the polled values below.
    timers = AddTo(ToDisposableSelectionCollection(meta.Value()->afkRewards().afkRewardRefs(), rewardFactory),
                   *this);
    rewards =
        AddTo(CreateItemList(itemFactory, PollAfkRewards(meta, &AfkRewardsModel::CalculateRewards)), *this);
    hasRewards = PollAfkRewards(meta, &AfkRewardsModel::HasRewardsToConsume);
    // The raw string passes the backslashes on to the format, where they mark the colons as plain
    // text: 3 hours, 5 minutes and 9 seconds read 03:05:09.
    timePassedStr = PollAfkRewards(
        meta, [](const AfkRewardsModel& afk) { return afk.clampedAfkTime().ToString(R"(hh\:mm\:ss)"); });
    // The command takes its enabled state from hasRewards, so it can run only while there is
    // something to collect.
    collect = AddTo(hasRewards.ToReactiveCommand(), *this);
    cvaButton = AddTo(cvaButtonFactory(), *this);

    // The subject is a handle: onCollected and the lambda's copy refer to the same stream, which
    // outlives this constructor.
    const Subject<> collections;
    onCollected = collections;
    const auto consume = [meta, collections](bool doubled) {
        // Consumes before it notifies, so that a listener already finds the model without these
        // rewards.
        meta.Value()->afkRewards().Consume(doubled);
        collections.OnNext();
    };
    // Premium is checked at the moment of the click, so time that ran out while the dialog was
    // open no longer doubles.
    collect.Subscribe(*this, [consume, rules] {
        consume(Require(rules->gameState.mode).IsPremiumActive(rules->timeContext->utcTime()));
    });
    // The event's own value becomes `doubled`; premium time plays no part on this path.
    cvaButton->endWatch.Subscribe(*this, consume);
}

// As above, the content must be declared first, because canCollect is read from it.
AfkRewardsDialogViewModel::AfkRewardsDialogViewModel(const AfkRewardsViewModelFactory& afkRewardsFactory)
    : content(AddTo(afkRewardsFactory(), *this)), canCollect(content->hasRewards) {
    // Both ways of collecting raise onCollected, so the dialog needs to know neither the button
    // nor the video.
    content->onCollected.Subscribe(*this, [this] { close.Execute(); });
}

void RegisterAfkRewards(TypeRegistry& types) {
    types.Class<AfkRewardHomeButton>("AfkRewardHomeButton")
        .Member<&AfkRewardHomeButton::visibleBadge>("visibleBadge")
        .Member<&AfkRewardHomeButton::afkTimer>("afkTimer")
        .Member<&AfkRewardHomeButton::showAfkRewards>("showAfkRewards");
    types.Class<AfkRewardViewModel>("AfkRewardViewModel")
        .Member<&AfkRewardViewModel::item>("item")
        .Member<&AfkRewardViewModel::count>("count")
        .Member<&AfkRewardViewModel::intervalStr>("intervalStr");
    // These two are registered on the interface, which AfkRewardsViewModel names as its base
    // below.
    types.Class<IAfkRewardsViewModel>("IAfkRewardsViewModel")
        .Member<&IAfkRewardsViewModel::hasRewards>("hasRewards")
        .Member<&IAfkRewardsViewModel::onCollected>("onCollected");
    types.Class<AfkRewardsViewModel, IAfkRewardsViewModel>("AfkRewardsViewModel")
        .Member<&AfkRewardsViewModel::timers>("timers")
        .Member<&AfkRewardsViewModel::rewards>("rewards")
        .Member<&AfkRewardsViewModel::collect>("collect")
        .Member<&AfkRewardsViewModel::timePassedStr>("timePassedStr")
        .Member<&AfkRewardsViewModel::cvaButton>("cvaButton");
    types.Class<AfkRewardsDialogViewModel, IRootDialogViewModel>("AfkRewardsDialogViewModel")
        .Member<&AfkRewardsDialogViewModel::content>("content")
        .Member<&AfkRewardsDialogViewModel::canCollect>("canCollect");
}

}  // namespace Tav::Kel
