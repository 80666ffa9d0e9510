/*
 * Fills the currency shop dialogs and carries out the purchase of energy. The two pack lists are
 * read from the store layouts once, when their view model is built, and each pack becomes an item
 * that the list's owner disposes. Energy has no packs: it is one fixed refill, either bought with
 * hard currency or earned through the video button. Both ways end in `onCollected`, which the
 * energy dialog answers by closing.
 */
#include "meta_screens/shell_store_vehicles/buy_dialogs.h"

#include "content/meta/config.h"
#include "content/meta/currencies.h"
#include "content/meta/store.h"
#include "meta_screens/shell_store_vehicles/currency_items.h"
#include "meta_screens/shell_store_vehicles/meta_navigator.h"
#include "rules/client/observable_extensions.h"
#include "rules/meta_models/inventory_models.h"
#include "rules/meta_models/store_models.h"
#include "rules/rules/play_rules.h"
#include "runtime/reflection/type_registry.h"
#include "shell/menu_streams.h"

namespace Tav::Kel {
namespace {

const Amounts RefillPrice = {{"hc", 25}};

// The member pointer selects which page of the top bar settings to read, so one function serves
// both currencies. Packs of several active layouts with that id are joined in store order, and
// with no such layout the list is empty.
std::vector<Ptr<IStoreItemMetaModel>> PacksOf(const IMetaModel& meta,
                                              const StoreLayoutRef* TopBarSettingsRef::* page) {
    const EntityRefId& pageId = Require(GetTopBarSettings(*meta.reference()).*page).id;
    std::vector<Ptr<IStoreItemMetaModel>> packs;
    for (const StoreLayoutMetaModel& layout : meta.store().GetAllActiveLayouts()) {
        if (layout.layoutRef->id == pageId)
            packs.insert(packs.end(), layout.items.begin(), layout.items.end());
    }
    return packs;
}

/// At a cap that gifts cannot pass, a give adds nothing, or even takes away what is above the cap.
bool WouldAddSomething(InventoryRules& inventory, const Amounts& reward) {
    // One entry that grows is enough: changes of 0 and +3 pass, while 0 and -5 do not. An empty
    // reward never passes.
    return std::ranges::any_of(inventory.DescribeGive(reward).GetAppliedItems(),
                               [](const auto& entry) { return entry.second > 0; });
}

}  // namespace

BuyCurrencyViewModel::BuyCurrencyViewModel(const MetaProperty& meta,
                                           const StoreHcPackItemViewModelFactory& factory) {
    // Each pack is cast to the hard currency type, so this page of the store must hold packs of
    // that kind only. The soft currency list below has the same rule for its own page.
    for (const auto& pack : PacksOf(*meta.Value(), &TopBarSettingsRef::hardCurrencyStoreLayout)) {
        items.Add(AddTo(factory(Cast<StoreItemHcMetaModel>(pack)), *this));
    }
}

BuySoftCurrencyViewModel::BuySoftCurrencyViewModel(const MetaProperty& meta,
                                                   const StoreScPackItemViewModelFactory& factory) {
    for (const auto& pack : PacksOf(*meta.Value(), &TopBarSettingsRef::softCurrencyStoreLayout)) {
        items.Add(AddTo(factory(Cast<StoreItemScMetaModel>(pack)), *this));
    }
}

BuyEnergyViewModel::BuyEnergyViewModel(const MetaProperty& meta, Ptr<PlayRules> rules,
                                       const Ptr<IItemViewModelFactory>& itemFactory,
                                       const std::function<Ptr<ICvaButton>()>& offerFactory,
                                       ShowBuyCurrency showBuyCurrency)
    : price(AddTo(CreateItemList(itemFactory, RefillPrice), *this)),
      cvaButton(AddTo(offerFactory(), *this)),
      rules_(std::move(rules)),
      showBuyCurrency_(std::move(showBuyCurrency)) {
    const CurrencyRef* energy = &Require(rules_->initialRef->currencyEnergy);
    // The count shown is the energy entry of the same reward that Buy gives, so the two cannot
    // drift apart. Without such an entry it stays 0.
    if (const int64_t* amount = FindValue(rules_->initialRef->energyCvaReward, energy->id))
        energyCount = *amount;

    buy.Subscribe(*this, [this] { Buy(); });
    cvaButton->endWatch.Subscribe(*this, [this] { onCollected.OnNext(); });

    // Time alone changes the countdown, and a purchase here saves without signalling a change, so
    // both values are worked out again on a timer rather than only on changes of the meta game.
    const auto polled = Poll(meta, TimerUtility::EverySecond());
    // Being above the cap counts as reached too: with a cap of 10, amounts of 10 and 12 give true
    // and 9 gives false.
    limitReached = polled.Select([this, energy] {
        return rules_->persistent.GetCurrentQuantity(energy) >= rules_->persistent.Cap(*energy);
    });
    timerStr = polled.Select([energy](const Ptr<IMetaModel>& model) {
        return FormatMinutesAndSeconds(model->currencies().GetTimeUntilNextRecover(energy));
    });
}

void BuyEnergyViewModel::Buy() {
    InventoryRules& inventory = rules_->inventory;
    const Amounts& refill = rules_->initialRef->energyCvaReward;
    // This comes before any payment, so the player is not charged for a refill that adds nothing.
    if (!WouldAddSomething(inventory, refill)) return;
    // A player with 20 hard currency is sent to the currency shop and pays nothing, and since
    // `onCollected` stays silent the energy dialog remains open. One with 30 goes on and keeps 5.
    if (!inventory.CanTake(RefillPrice)) {
        showBuyCurrency_({});
        return;
    }
    inventory.Take(RefillPrice);
    inventory.Give(refill);
    // Saving waits until both the payment and the refill are applied, so this save cannot hold one
    // without the other. The signal comes last because it closes the dialog.
    rules_->serialization.SaveGameState(rules_->gameState);
    onCollected.OnNext();
}

BuyEnergyDialogViewModel::BuyEnergyDialogViewModel(const BuyEnergyViewModelFactory& factory)
    : content(AddTo(factory(), *this)) {
    content->onCollected.Subscribe(*this, [this] { close.Execute(); });
}

// Views reach these members by the registered names, so a renamed string must be matched in the
// views that use it.
void RegisterBuyDialogs(TypeRegistry& types) {
    types.Class<BuyCurrencyViewModel>("BuyCurrencyViewModel").Member<&BuyCurrencyViewModel::items>("items");
    types.Class<BuySoftCurrencyViewModel>("BuySoftCurrencyViewModel")
        .Member<&BuySoftCurrencyViewModel::items>("items");
    types.Class<BuyEnergyViewModel>("BuyEnergyViewModel")
        .Member<&BuyEnergyViewModel::price>("price")
        .Member<&BuyEnergyViewModel::energyCount>("energyCount")
        .Member<&BuyEnergyViewModel::buy>("buy")
        .Member<&BuyEnergyViewModel::cvaButton>("cvaButton")
        .Member<&BuyEnergyViewModel::limitReached>("limitReached")
        .Member<&BuyEnergyViewModel::timerStr>("timerStr");
    types.Class<BuyCurrencyDialogViewModel, IRootDialogViewModel>("BuyCurrencyDialogViewModel")
        .Member<&BuyCurrencyDialogViewModel::content>("content");
    types.Class<BuySoftCurrencyDialogViewModel, IRootDialogViewModel>("BuySoftCurrencyDialogViewModel")
        .Member<&BuySoftCurrencyDialogViewModel::content>("content");
    types.Class<BuyEnergyDialogViewModel, IRootDialogViewModel>("BuyEnergyDialogViewModel")
        .Member<&BuyEnergyDialogViewModel::content>("content");
}

}  // namespace Tav::Kel
