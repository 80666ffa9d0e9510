/*
 * Turns a currency or a chest into an item whose counts follow the player's saved data, and draws
 * a price as a partly filled slider. The currency item re-reads the model through one polled
 * property, and its amount, cap, timer flag and countdown are derived from that property. The
 * chest item needs no polling and follows the meta stream alone. The price view works with any
 * item view model, combining its owned amount with its required count.
 */
#include "meta_screens/shell_store_vehicles/currency_items.h"

#include "binding/binder/typed_binder.h"
#include "content/meta/chests.h"
#include "engine/canvas/widgets/slider.h"
#include "rules/client/observable_extensions.h"
#include "rules/meta_models/inventory_models.h"
#include "rules/rules/play_rules.h"
#include "runtime/reflection/type_registry.h"
#include "shell/menu_streams.h"

namespace Tav::Kel {

// Only the minutes part of the span is printed, so 75 minutes gives "15:00". The raw string keeps
// the backslash that makes the colon literal text.
std::string FormatMinutesAndSeconds(TimeSpan time) {
    return time.ToString(R"(mm\:ss)");
}

CurrencyItemViewModel::CurrencyItemViewModel(const Observable<Ptr<IMetaModel>>& meta,
                                             const CurrencyRef* currency,
                                             const Ptr<ILocalization>& localization,
                                             const Ptr<PlayRules>& rules)
    : ItemViewModel(currency, localization),
      description(currency->locDescription),
      color(currency->color),
      canRecover(currency->interval > 0 && currency->countPerInterval > 0) {
    iconPath = currency->icon;
    lidName = currency->locName;

    // One shared property feeds every stream below, so there is a single poll per item, and it
    // ends when the item is disposed. The polled model can be the same pointer each second, so
    // repeats have to be passed on for the countdown to move.
    const MetaProperty polled =
        AddTo(Poll(meta, TimerUtility::EverySecond()).ToSequentialReadOnlyReactiveProperty(), *this);
    defaultCount_.SetValue(polled.Select(
        [currency](const Ptr<IMetaModel>& model) { return model->currencies().GetQuantity(currency->id); }));
    defaultTotalCount_.SetValue(
        polled.Select([currency, rules] { return rules->persistent.Cap(*currency); }));
    // The comparison is strict: with a cap of 5 the timer shows at 4 and hides at 5 or above. A
    // currency without a positive interval and amount never shows it.
    showRecoverTimer = polled.Select([currency, rules, recovers = canRecover] {
        return recovers && rules->persistent.GetCurrentQuantity(currency) < rules->persistent.Cap(*currency);
    });
    timeUntilNextRecover = polled.Select([currency](const Ptr<IMetaModel>& model) {
        return model->currencies().GetTimeUntilNextRecover(currency);
    });
    timeUntilNextRecoverMMSS = timeUntilNextRecover.Select(&FormatMinutesAndSeconds);
}

ChestItemViewModel::ChestItemViewModel(const Observable<Ptr<IMetaModel>>& meta, const ChestRef* chest,
                                       const Ptr<ILocalization>& localization)
    : ItemViewModel(chest, localization), color(Require(chest->rarityRef).color) {
    iconPath = chest->iconPath;
    lidName = chest->lidName;
    // A chest has no cap, so the owned amount serves as both count and total.
    const auto owned = meta.Select(
        [chest](const Ptr<IMetaModel>& model) { return model->currencies().GetQuantity(chest->id); });
    defaultCount_.SetValue(owned);
    defaultTotalCount_.SetValue(owned);
}

void ChestPriceItemView::Bind(const Ptr<IItemViewModel>& viewModel, ITypedBinder& typedBinder,
                              CompositeDisposable& container) {
    // The casts come before the division, since 3 / 10 in integers would be 0 instead of 0.3.
    // Owning 12 of 10 is cut to 1. A price of zero also gives 1 when the owned amount is not
    // negative, because neither infinity nor NaN compares less than 1.
    const auto share = [](int64_t owned, int64_t required) {
        return std::min(1.0f, static_cast<float>(owned) / static_cast<float>(required));
    };
    typedBinder.BindSliderValueToObservableFloat(
        viewModel->defaultCount().CombineLatest(viewModel->count, share), slider, container);
}

void RegisterCurrencyItems(TypeRegistry& types) {
    types.Class<CurrencyItemViewModel, ItemViewModel>("CurrencyItemViewModel")
        .Member<&CurrencyItemViewModel::description>("description")
        .Member<&CurrencyItemViewModel::color>("color")
        .Member<&CurrencyItemViewModel::canRecover>("canRecover")
        .Member<&CurrencyItemViewModel::showRecoverTimer>("showRecoverTimer")
        .Member<&CurrencyItemViewModel::timeUntilNextRecover>("timeUntilNextRecover")
        .Member<&CurrencyItemViewModel::timeUntilNextRecoverMMSS>("timeUntilNextRecoverMMSS");
    types.Class<TopBarCurrencyTooltipViewModel, CurrencyItemViewModel, ITooltipViewModel>(
        "TopBarCurrencyTooltipViewModel");
    types.Class<ChestItemViewModel, ItemViewModel>("ChestItemViewModel")
        .Member<&ChestItemViewModel::color>("color");
    types.Class<ChestPriceItemView, ViewBase>("ChestPriceItemView")
        .Member<&ChestPriceItemView::slider>("slider");
}

}  // namespace Tav::Kel
