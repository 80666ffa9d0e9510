// One pack of the store, and the list of one page's packs. A name that the string table lacks throws.
#pragma once

#include "meta_screens/shell_store_vehicles/item_view_model.h"
#include "rules/meta_models/meta_model.h"
#include "shell/meta_delegates.h"

namespace Tav::Kel {

class StoreItemHcMetaModel;
class StoreItemScMetaModel;
class StoreManager;
struct StoreLayoutMetaModel;

class IStoreItemViewModel : public WithCompositeDisposable {
public:
    std::string icon;
    std::string name;
    std::string reward;  ///< The amount of the first entry, as rich text.
};

class StoreHcPackItemViewModel final : public IStoreItemViewModel {
public:
    StoreHcPackItemViewModel(const Ptr<StoreItemHcMetaModel>& model, const Ptr<StoreManager>& storeManager,
                             const ILocalization& localization);

    std::string cost;  ///< Empty when the store has not loaded the product.
    ReactiveCommand<> OnClick;
};

class StoreScPackItemViewModel final : public IStoreItemViewModel {
public:
    StoreScPackItemViewModel(MetaProperty meta, Ptr<StoreItemScMetaModel> model,
                             const ILocalization& localization, const Ptr<IItemViewModelFactory>& itemFactory,
                             ShowBuyCurrency showBuyCurrency);

    ItemList price;

    /// Buys the pack, or offers hard currency if that is what is short.
    void OnClick();

private:
    MetaProperty meta_;
    Ptr<StoreItemScMetaModel> model_;
    ShowBuyCurrency showBuyCurrency_;
};

struct StoreHcPackItemViewModelFactory : Delegate<Ptr<StoreHcPackItemViewModel>(Ptr<StoreItemHcMetaModel>)> {
    using Delegate::Delegate;
};
struct StoreScPackItemViewModelFactory : Delegate<Ptr<StoreScPackItemViewModel>(Ptr<StoreItemScMetaModel>)> {
    using Delegate::Delegate;
};

class StoreCategoryItemsViewModel final : public WithCompositeDisposable {
public:
    using SelectAction = std::function<void(StoreCategoryItemsViewModel&)>;

    /// `onSelect` may be empty.
    StoreCategoryItemsViewModel(const StoreLayoutMetaModel& layout, const ILocalization& localization,
                                const StoreHcPackItemViewModelFactory& hardFactory,
                                const StoreScPackItemViewModelFactory& softFactory, SelectAction onSelect,
                                bool last);

    const StoreLayoutRef* layoutRef;
    Observable<std::string> categoryName;
    ReactiveProperty<bool> selected;
    Observable<bool> isLast;
    Observable<std::string> bottomText = Observables::Return(std::string());
    Observable<bool> bottomContainer = Observables::Return(false);
    SelectionCollectionModel<Ptr<IStoreItemViewModel>> items;

    void OnHeaderButtonClick();

private:
    SelectAction onSelect_;
};

void RegisterStorePacks(TypeRegistry& types);

}  // namespace Tav::Kel
