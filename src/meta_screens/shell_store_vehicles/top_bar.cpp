/*
 * Turns the meta model into the texts, numbers and events of a menu header. Level, amounts, rating
 * and arena icon are projections of the `meta` property, so they are worked out again from each
 * model it gives. Rewards take a second path: they come from event streams, are offered to the
 * view as particle events, and also feed the counters, which wait for the matching enableAnimation
 * subject. The player and currency parts are built first and passed to TopBarViewModel, which
 * wraps them and adds the rest.
 */
#include "meta_screens/shell_store_vehicles/top_bar.h"

#include "content/meta/config.h"
#include "content/meta/currencies.h"
#include "content/meta/progression.h"
#include "content/meta/store.h"
#include "meta_screens/shell_store_vehicles/currency_emitter.h"
#include "meta_screens/shell_store_vehicles/meta_navigator.h"
#include "meta_screens/shell_store_vehicles/tooltips.h"
#include "rules/client/text_format_utils.h"
#include "rules/meta_models/inventory_models.h"
#include "rules/meta_models/matchmaking_models.h"
#include "rules/meta_models/player_model.h"
#include "rules/meta_models/store_models.h"
#include "rules/meta_models/tutorial_model.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"

namespace Tav::Kel {
namespace {

struct LevelExperience {
    int64_t gained;
    int64_t needed;
};

// Experience is a running total, so both figures are taken relative to the threshold of the
// current level. With a total of 250, a level that starts at 100 and a next one at 300, this gives
// 150 gained of 200 needed.
LevelExperience ExperienceOf(const PlayerModel& player) {
    const int64_t base = player.levelRef()->experience;
    const PlayerLvlRef* next = player.nextLevelRef();
    // Without a next level `needed` is 0, so callers must deal with the last level before they
    // print it or divide by it.
    return {player.exp() - base, next ? next->experience - base : 0};
}

bool HasFinishedTutorial(const Ptr<IMetaModel>& meta) {
    return meta->tutorial().HasFinishedTutorial();
}

/// One event for each reward, and for each purchase made with money, that brings the currency.
Observable<VFXParticleEvt> RewardsOf(const Ptr<IMetaModel>& meta, const IMetaEvents& events,
                                     const EntityRefId& id) {
    // `id` is captured by value because the filter outlives this call, whose argument is a
    // reference.
    const auto rewards = events.ObservePurchaseReceived().Where(
        [id](const RewardEvent& event) { return event.report.GetAppliedItems().contains(id); });
    const auto purchases =
        meta->iap().idIapNotifications().Where([meta, id](const IdIapNotification& purchase) {
            // The entry is looked up by product id and dereferenced at once, so each notified
            // product must have one.
            return meta->iap().IapRefByProductId(purchase.productId)->reward.contains(id);
        });
    // The two sources carry different event types, so both are reduced to units before they are
    // merged. What was gained is dropped here: a subscriber learns that the currency came, not how
    // much.
    return rewards.AsUnitObservable().Merge(purchases.AsUnitObservable()).Select([] {
        return VFXParticleEvt();
    });
}

}  // namespace

std::string TopBarPlayerViewModel::FormatPlayerExp(const IMetaModel& metaModel,
                                                   const ILocalization& localization) {
    const PlayerModel& player = metaModel.player();
    // Comes before ExperienceOf, because at the last level there may be no next threshold and the
    // progress would then be measured against 0.
    if (player.level() == player.maxLevel()) return localization.GetString("MAX_LVL");

    const auto shortText = [&](int64_t count) {
        return TextFormatUtils::FormatCountToShortFormat(count, localization).ConvertToRichDropStyle();
    };
    const LevelExperience experience = ExperienceOf(player);
    return shortText(experience.gained) + "/" + shortText(experience.needed);
}

float TopBarPlayerViewModel::LevelProgress(const IMetaModel& metaModel) {
    const PlayerModel& player = metaModel.player();
    // Guards the division below, which has a divisor of 0 when there is no next level.
    if (player.level() == player.maxLevel()) return 1;

    const LevelExperience experience = ExperienceOf(player);
    // Cast before dividing, since integer division would cut a part of a level down to 0: 150 of
    // 200 must come out as 0.75.
    return static_cast<float>(experience.gained) / static_cast<float>(experience.needed);
}

TopBarPlayerViewModel::TopBarPlayerViewModel(const MetaProperty& meta, const Ptr<ITooltipManager>& tooltips,
                                             const Ptr<ILocalization>& localization) {
    levelTooltip = ConnectTooltip(tooltips, Tooltips::PlayerLevel(), showLevelTooltip, *this);
    // The selector copies the localization pointer, so that the text can still be made when a
    // model arrives after the constructor has returned.
    currencyExp = meta.Select(
        [localization](const Ptr<IMetaModel>& model) { return FormatPlayerExp(*model, *localization); });
    currentLvl = meta.Select([](const Ptr<IMetaModel>& model) { return ToText(model->player().level()); });
    progressLvl = meta.Select([](const Ptr<IMetaModel>& model) { return LevelProgress(*model); });
}

TopBarCurrencyViewModel::TopBarCurrencyViewModel(const MetaProperty& meta,
                                                 const Ptr<IMetaNavigator>& navigator,
                                                 const Ptr<ITooltipManager>& tooltips,
                                                 const Ptr<ILocalization>& localization,
                                                 const IMetaEvents& events)
    : redirectEnabled(meta.Select(&HasFinishedTutorial)) {
    // Both currencies are required settings and are resolved once. The callbacks below keep the
    // raw pointers, so the referenced content must outlive them.
    const CurrencyRef* soft = &Require(navigator->settingsRef->softCurrencyRef);
    const CurrencyRef* hard = &Require(navigator->settingsRef->hardCurrencyRef);
    openStoreSc.Subscribe(*this, [navigator, soft] { navigator->ShowStoreForCurrency(soft); });
    openStoreHc.Subscribe(*this, [navigator, hard] { navigator->ShowStoreForCurrency(hard); });
    scTooltip = ConnectTooltip(tooltips, Tooltips::TopBarCurrency(soft), showScTooltip, *this);
    hcTooltip = ConnectTooltip(tooltips, Tooltips::TopBarCurrency(hard), showHcTooltip, *this);
    // Assigned before the counters at the end of the constructor, which take these two streams as
    // input.
    rewardSoftCurrency = RewardsOf(meta.Value(), events, soft->id);
    rewardHardCurrency = RewardsOf(meta.Value(), events, hard->id);

    // Captures by reference, which works because it is called only within this constructor. The
    // inner selector lives on, and so copies its pointer.
    const auto counter = [&](const CurrencyRef* currency, const Subject<>& enable,
                             const Observable<VFXParticleEvt>& rewards) {
        const auto owned = meta.Select([currency](const Ptr<IMetaModel>& model) {
            return static_cast<int>(model->currencies().GetQuantity(currency->id));
        });
        // The emitter gets both the true amount and the rewards, so that a rise can be held back
        // until `enable` fires. Shortening to text comes last, since the counting needs numbers.
        return ToShortNumericValue(
            CurrencyEmmiter(owned, enable, rewards.AsUnitObservable(), 10, TimeSpan::FromSeconds(0.1)),
            localization);
    };
    CurrencySoft = counter(soft, enableAnimationSc, rewardSoftCurrency);
    CurrencyHard = counter(hard, enableAnimationHc, rewardHardCurrency);
}

// `currencyPart` must not be null: its two animation subjects are read here, so that the view can
// reach them from the header itself as well.
TopBarViewModel::TopBarViewModel(const MetaProperty& meta, const Ptr<ILocalization>& localization,
                                 std::function<void()> showSettings, const Observable<bool>& tutorialActive,
                                 Ptr<Object> badge, const Ptr<TopBarPlayerViewModel>& playerPart,
                                 const Ptr<TopBarCurrencyViewModel>& currencyPart)
    : player(Observables::Return(playerPart)),
      currency(Observables::Return(currencyPart)),
      supportBadge(std::move(badge)),
      isTutorialActive(tutorialActive),
      showRating(meta.Select(&HasFinishedTutorial)),
      enableAnimationSc(currencyPart->enableAnimationSc),
      enableAnimationHc(currencyPart->enableAnimationHc) {
    // Calling an empty std::function throws std::bad_function_call, so without a handler nothing
    // is subscribed to the command here.
    if (showSettings) openSettings.Subscribe(*this, showSettings);
    arenaIcon =
        meta.Select([](const Ptr<IMetaModel>& model) { return model->arena().GetCurrentArenaRef()->icon; });
    // Gets the same short format as the currencies but does not pass through the emitter, so no
    // animation holds back a new rating.
    const auto rating =
        meta.Select([](const Ptr<IMetaModel>& model) { return model->matchmaking().matchmakingScore(); });
    CurrentRating = ToShortNumericValue(rating, localization);
}

// The strings are the names that bindings look up. They are not tied to the members by the
// compiler, so a renamed member needs its string checked by hand.
void RegisterTopBar(TypeRegistry& types) {
    types.Class<TopBarPlayerViewModel>("TopBarPlayerViewModel")
        .Member<&TopBarPlayerViewModel::openProfile>("openProfile")
        .Member<&TopBarPlayerViewModel::showLevelTooltip>("showLevelTooltip")
        .Member<&TopBarPlayerViewModel::levelTooltip>("levelTooltip")
        .Member<&TopBarPlayerViewModel::currencyExp>("currencyExp")
        .Member<&TopBarPlayerViewModel::currentLvl>("currentLvl")
        .Member<&TopBarPlayerViewModel::progressLvl>("progressLvl");
    types.Class<TopBarCurrencyViewModel>("TopBarCurrencyViewModel")
        .Member<&TopBarCurrencyViewModel::openStoreSc>("openStoreSc")
        .Member<&TopBarCurrencyViewModel::openStoreHc>("openStoreHc")
        .Member<&TopBarCurrencyViewModel::redirectEnabled>("redirectEnabled")
        .Member<&TopBarCurrencyViewModel::showScTooltip>("showScTooltip")
        .Member<&TopBarCurrencyViewModel::showHcTooltip>("showHcTooltip")
        .Member<&TopBarCurrencyViewModel::scTooltip>("scTooltip")
        .Member<&TopBarCurrencyViewModel::hcTooltip>("hcTooltip")
        .Member<&TopBarCurrencyViewModel::rewardSoftCurrency>("rewardSoftCurrency")
        .Member<&TopBarCurrencyViewModel::rewardHardCurrency>("rewardHardCurrency")
        .Member<&TopBarCurrencyViewModel::enableAnimationSc>("enableAnimationSc")
        .Member<&TopBarCurrencyViewModel::enableAnimationHc>("enableAnimationHc")
        .Member<&TopBarCurrencyViewModel::CurrencySoft>("CurrencySoft")
        .Member<&TopBarCurrencyViewModel::CurrencyHard>("CurrencyHard");
    types.Class<TopBarViewModel>("TopBarViewModel")
        .Member<&TopBarViewModel::player>("player")
        .Member<&TopBarViewModel::currency>("currency")
        .Member<&TopBarViewModel::supportBadge>("supportBadge")
        .Member<&TopBarViewModel::isTutorialActive>("isTutorialActive")
        .Member<&TopBarViewModel::openSettings>("openSettings")
        .Member<&TopBarViewModel::openNews>("openNews")
        .Member<&TopBarViewModel::openLeaderboards>("openLeaderboards")
        .Member<&TopBarViewModel::arenaIcon>("arenaIcon")
        .Member<&TopBarViewModel::CurrentRating>("CurrentRating")
        .Member<&TopBarViewModel::showRating>("showRating")
        .Member<&TopBarViewModel::enableAnimationSc>("enableAnimationSc")
        .Member<&TopBarViewModel::enableAnimationHc>("enableAnimationHc")
        .Member<&TopBarViewModel::isOfflineBuild>("isOfflineBuild");
}

}  // namespace Tav::Kel
