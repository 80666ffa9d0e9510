/*
 * Builds the four currency counters, each with an item to show, a visibility switch and a stream
 * of effect events. The bar reads its currencies from the initial settings once, at construction,
 * and gets each counter from the factory it is given. A tap travels from a counter's item through
 * `redirect` to the delegate that opens the shop. Counters and subscriptions are tied to the bar.
 */
#include "meta_screens/shell_store_vehicles/currency_bar.h"

#include "content/meta/config.h"
#include "content/meta/currencies.h"
#include "meta_screens/shell_store_vehicles/item_view_model.h"
#include "rules/meta_models/inventory_models.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

Observable<VFXParticleEvt> ObserveRises(const Observable<Ptr<IMetaModel>>& meta, EntityRefId currencyId,
                                        std::string texture) {
    // Pairwise needs two amounts, so the first one raises no event. Amounts of 100, 150, 150 and
    // 120 give a single event, for the step from 100 to 150.
    return meta
        .Select([currencyId](const Ptr<IMetaModel>& model) {
            return model->currencies().GetQuantity(currencyId);
        })
        .Pairwise()
        .Where([](const Pair<int64_t>& amounts) { return amounts.previous < amounts.current; })
        .Select([texture] { return VFXParticleEvt{texture}; });
}

// `item` must stay declared before `itemVisible`, whose lambda copies it while the members are
// being initialised. `currency` must not be null, as its id and icon are read here.
CurrencyBarItemViewModel::CurrencyBarItemViewModel(const Observable<Ptr<IMetaModel>>& meta,
                                                   const PersistentRules& /*persistent*/,
                                                   const CurrencyRef* currency,
                                                   IItemViewModelFactory& factory)
    : item(AddTo(ItemViewModelFactoryExtensions::Create(factory, currency), *this)),
      itemVisible(visible.Select([shown = item](bool isVisible) { return isVisible ? shown : nullptr; })),
      emitVfx(ObserveRises(meta, currency->id, currency->icon)) {}

CurrencyBarViewModel::CurrencyBarViewModel(const MetaProperty& meta, ShowBuyEnergy showBuyEnergy,
                                           ShowBuyCurrency showBuyCurrency,
                                           ShowBuySoftCurrency showBuySoftCurrency,
                                           const CurrencyBarItemViewModelFactory& itemFactory) {
    const InitialRef& initial = *meta.Value()->initialRef();
    sc = AddTo(itemFactory(initial.currencySc), *this);
    hc = AddTo(itemFactory(initial.currencyHc), *this);
    scrap = AddTo(itemFactory(initial.currencyScrap), *this);
    energy = AddTo(itemFactory(initial.currencyEnergy), *this);

    // Scrap gets no subscription, so this bar opens nothing for it. The delegates are captured by
    // value because the constructor's parameters are gone by the time of a tap.
    sc->item->redirect.Subscribe(*this, [showBuySoftCurrency] { showBuySoftCurrency({}); });
    hc->item->redirect.Subscribe(*this, [showBuyCurrency] { showBuyCurrency({}); });
    energy->item->redirect.Subscribe(*this, [showBuyEnergy] { showBuyEnergy({}); });
}

void RegisterCurrencyBar(TypeRegistry& types) {
    types.Class<CurrencyBarItemViewModel>("CurrencyBarItemViewModel")
        .Member<&CurrencyBarItemViewModel::visible>("visible")
        .Member<&CurrencyBarItemViewModel::item>("item")
        .Member<&CurrencyBarItemViewModel::itemVisible>("itemVisible")
        .Member<&CurrencyBarItemViewModel::emitVfx>("emitVfx");
    types.Class<ICurrencyBarViewModel>("ICurrencyBarViewModel")
        .Member<&ICurrencyBarViewModel::sc>("sc")
        .Member<&ICurrencyBarViewModel::hc>("hc")
        .Member<&ICurrencyBarViewModel::scrap>("scrap")
        .Member<&ICurrencyBarViewModel::energy>("energy");
    // The counters are fields of the interface, so this class registers no members of its own.
    types.Class<CurrencyBarViewModel, ICurrencyBarViewModel>("CurrencyBarViewModel");
}

}  // namespace Tav::Kel
