// Every reward, price and owned amount of the menus, and the factory that picks an item's class by its
// record.
#pragma once

#include <functional>
#include "binding/lists/selection_collection.h"
#include "content/amounts.h"
#include "rules/rules/inventory_operations.h"
#include "services/localization/localized_string_id.h"
#include "shell/item_view_model_contracts.h"

namespace Tav {
class ILocalization;
class IReference;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class ItemViewModel : public WithCompositeDisposable, public IItemViewModel {
public:
    ItemViewModel(const EntityRef* record, const Ptr<ILocalization>& localization);

    std::string iconPath;
    LocalizedStringId lidName;
    /// What produced the item, if its maker says.
    std::optional<InventoryGiveReport::Entry> giveInfo;

    // In the short number form, as rich text.
    Observable<std::string> countStr;
    Observable<std::string> totalCountStr;
    Observable<std::string> defaultCountStr;
    Observable<std::string> defaultTotalCountStr;
    /// Whether the total is shown beside the count.
    Observable<bool> displayCountRange;

    Ptr<Object> content() const { return std::const_pointer_cast<Object>(shared_from_this()); }

    Observable<int64_t> defaultCount() const final { return defaultCount_.Switch(); }
    Observable<int64_t> defaultTotalCount() const final { return defaultTotalCount_.Switch(); }
    void SetCount(Observable<int64_t> value) final { explicitCount_.SetValue(std::move(value)); }
    void SetTotalCount(Observable<int64_t> value) final { explicitTotalCount_.SetValue(std::move(value)); }
    void SetDisplayCountRange(std::optional<bool> value) final { explicitDisplayCountRange_.SetValue(value); }

protected:
    using CountSource = ReactiveProperty<Observable<int64_t>>;

    // The item's own numbers: 0 until a subclass says otherwise.
    CountSource defaultCount_{Observables::Return<int64_t>(0)};
    CountSource defaultTotalCount_{Observables::Return<int64_t>(0)};

private:
    CountSource explicitCount_;
    CountSource explicitTotalCount_;
    ReactiveProperty<std::optional<bool>> explicitDisplayCountRange_;
};

/// Finds the factory by the exact class of the record. An id that names no record throws.
class ItemViewModelFactory final : public IItemViewModelFactory {
public:
    using Factory = std::function<Ptr<IItemViewModel>(const EntityRef*)>;

    explicit ItemViewModelFactory(Ptr<IReference> reference) : reference_(std::move(reference)) {}

    /// `factory` takes a `const T*`. A class can be registered only once.
    template <class T, class F>
    void Register(F factory) {
        AddUnique(factoryMap_, ShortTypeName(typeid(T)),
                  Factory([factory](const EntityRef* itemRef) { return factory(Cast<T>(itemRef)); }));
    }
    /// Records of this class and its subclasses are to be skipped.
    template <class T>
    void RegisterSystemType() {
        systemTypes_.push_back([](const EntityRef* itemRef) { return As<T>(itemRef) != nullptr; });
    }

    bool ShouldSkip(const EntityRefId& itemRefId) override;
    /// Throws ArgumentException for a record whose class has no factory.
    Ptr<IItemViewModel> Create(const EntityRefId& itemRefId) override;

private:
    Ptr<IReference> reference_;
    std::vector<bool (*)(const EntityRef*)> systemTypes_;
    OrderedMap<std::string, Factory> factoryMap_;
};

/// Owns its items: `AddTo` it. Without a prototype, a currency is shown by the template "CurrencyItem".
using ItemList = DisposableSelectionCollectionModel<Ptr<IItemViewModel>>;

namespace ItemViewModelFactoryExtensions {

// Items that show fixed numbers.
Ptr<IItemViewModel> Create(IItemViewModelFactory& factory, const EntityRefId& itemRefId, int64_t count,
                           int64_t totalCount);
Ptr<IItemViewModel> Create(IItemViewModelFactory& factory, const EntityRefId& itemRefId, int64_t count);
Ptr<IItemViewModel> Create(IItemViewModelFactory& factory, const Amounts::value_type& kvp);
/// An item that shows its own numbers.
Ptr<IItemViewModel> Create(IItemViewModelFactory& factory, const EntityRef* entityRef);

/// Like CreateItemList, but leaves out the entries that are to be skipped.
ItemList ToSelectionCollection(const Observable<Amounts>& source, const Ptr<IItemViewModelFactory>& factory);

}  // namespace ItemViewModelFactoryExtensions

/// A price or a reward, with one item for each entry.
ItemList CreateItemList(const Ptr<IItemViewModelFactory>& factory, const Amounts& amounts);
/// An entry that stays the same keeps its item.
ItemList CreateItemList(const Ptr<IItemViewModelFactory>& factory, const Observable<Amounts>& amounts);

void RegisterItemViewModel(TypeRegistry& types);

}  // namespace Tav::Kel
