/*
 * Turns the packs of the store into view models and gathers those of one layout into a page. Both
 * kinds of pack fill the same icon, name and reward text, but differ in how they are bought: a
 * hard currency pack goes through StoreManager, while a soft currency pack is paid from the
 * inventory. The page picks the factory by the type of each model and owns what the factories
 * return. Texts and prices are read once, during construction.
 */
#include "meta_screens/shell_store_vehicles/store_packs.h"

#include "content/meta/store.h"
#include "meta_screens/shell_store_vehicles/store_manager.h"
#include "rules/client/text_format_utils.h"
#include "rules/meta_models/inventory_models.h"
#include "rules/meta_models/store_models.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"

namespace Tav::Kel {
namespace {

// Only the first entry is shown, so a reward of 500 of one currency and 5 of another reads as 500.
// An empty reward throws, because there would be no first entry to read.
std::string FirstAmountText(const Amounts& reward, const ILocalization& localization) {
    if (reward.empty()) throw InvalidOperationException("A pack of the store has no reward");
    return TextFormatUtils::FormatCountToShortFormat(reward.front().second, localization)
        .ConvertToRichDropStyle();
}

}  // namespace

StoreHcPackItemViewModel::StoreHcPackItemViewModel(const Ptr<StoreItemHcMetaModel>& model,
                                                   const Ptr<StoreManager>& storeManager,
                                                   const ILocalization& localization)
    : cost(model->GetPrice().value_or("")) {
    const StoreItemHardCurrencyRef& pack = *model->storePackRef;
    icon = pack.iconPath;
    name = localization.GetString(pack.locName);
    // A hard currency pack keeps its reward inside its price entry, unlike a soft currency pack,
    // which holds the reward itself.
    reward = FirstAmountText(Require(pack.price).reward, localization);
    OnClick.Subscribe(*this, [model, storeManager] { storeManager->BuyHCPack(model); });
}

// `price` is declared before `model_`, so it is built while the `model` parameter still holds its
// pointer. After the move only `model_` may be used, as the body does.
StoreScPackItemViewModel::StoreScPackItemViewModel(MetaProperty meta, Ptr<StoreItemScMetaModel> model,
                                                   const ILocalization& localization,
                                                   const Ptr<IItemViewModelFactory>& itemFactory,
                                                   ShowBuyCurrency showBuyCurrency)
    : price(AddTo(CreateItemList(itemFactory, model->GetPrice()), *this)),
      meta_(std::move(meta)),
      model_(std::move(model)),
      showBuyCurrency_(std::move(showBuyCurrency)) {
    const StoreItemSoftCurrencyRef& pack = *model_->storePackRef;
    icon = pack.iconPath;
    name = localization.GetString(pack.locName);
    reward = FirstAmountText(pack.reward, localization);
}

// The inventory is first asked whether it would accept the payment, and the pack is bought only if
// so. On a refusal only the first entry of the price counts: "hc" opens the offer of hard
// currency, and with another currency the click has no effect.
void StoreScPackItemViewModel::OnClick() {
    if (meta_.Value()->inventory().DescribeTake(model_->GetPrice()).IsAccepted()) {
        model_->Buy();
    } else if (model_->GetPrice().front().first == "hc") {
        showBuyCurrency_({});
    }
}

// `categoryName` reads `layoutRef` in the initializer list, which works because `layoutRef` is
// declared before it in the class. Moving that declaration down would read an uninitialized
// pointer.
StoreCategoryItemsViewModel::StoreCategoryItemsViewModel(const StoreLayoutMetaModel& layout,
                                                         const ILocalization& localization,
                                                         const StoreHcPackItemViewModelFactory& hardFactory,
                                                         const StoreScPackItemViewModelFactory& softFactory,
                                                         SelectAction onSelect, bool last)
    : layoutRef(layout.layoutRef),
      categoryName(Observables::Return(localization.GetString(layoutRef->locName))),
      isLast(Observables::Return(last)),
      onSelect_(std::move(onSelect)) {
    for (const Ptr<IStoreItemMetaModel>& item : layout.items) {
        // Checked only while the page is built, so a pack that becomes active later does not
        // appear until a new page is made.
        if (!item->IsActive()) continue;
        if (const auto hard = As<StoreItemHcMetaModel>(item)) {
            // `AddTo` ties the pack to this page, so both are disposed together; the list itself
            // serves the display.
            items.Add(AddTo(hardFactory(hard), *this));
        } else if (const auto soft = As<StoreItemScMetaModel>(item)) {
            items.Add(AddTo(softFactory(soft), *this));
        } else {
            // `typeid` on a reference to a polymorphic object gives its actual class, so the
            // message names the kind of item that has no branch here.
            const IStoreItemMetaModel& unknown = *item;
            throw NotImplementedException("Unknow store item: " + FullTypeName(typeid(unknown)));
        }
    }
}

void StoreCategoryItemsViewModel::OnHeaderButtonClick() {
    // The action may be empty, and calling an empty `std::function` would throw.
    if (onSelect_) onSelect_(*this);
}

void RegisterStorePacks(TypeRegistry& types) {
    types.Class<IStoreItemViewModel>("IStoreItemViewModel")
        .Member<&IStoreItemViewModel::icon>("icon")
        .Member<&IStoreItemViewModel::name>("name")
        .Member<&IStoreItemViewModel::reward>("reward");
    // `OnClick` is a member here because it is a command object, while the soft currency pack
    // below registers a plain method under the same name. Templates see one name for both.
    types.Class<StoreHcPackItemViewModel, IStoreItemViewModel>("StoreHcPackItemViewModel")
        .Member<&StoreHcPackItemViewModel::cost>("cost")
        .Member<&StoreHcPackItemViewModel::OnClick>("OnClick");
    types.Class<StoreScPackItemViewModel, IStoreItemViewModel>("StoreScPackItemViewModel")
        .Member<&StoreScPackItemViewModel::price>("price")
        .Method<&StoreScPackItemViewModel::OnClick>("OnClick");
    types.Class<StoreCategoryItemsViewModel>("StoreCategoryItemsViewModel")
        .Member<&StoreCategoryItemsViewModel::categoryName>("categoryName")
        .Member<&StoreCategoryItemsViewModel::selected>("selected")
        .Member<&StoreCategoryItemsViewModel::isLast>("isLast")
        .Member<&StoreCategoryItemsViewModel::bottomText>("bottomText")
        .Member<&StoreCategoryItemsViewModel::bottomContainer>("bottomContainer")
        .Member<&StoreCategoryItemsViewModel::items>("items")
        .Method<&StoreCategoryItemsViewModel::OnHeaderButtonClick>("OnHeaderButtonClick");
}

}  // namespace Tav::Kel
