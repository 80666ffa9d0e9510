/*
 * Builds the items that show an amount of one record, and turns sets of amounts into lists of
 * them. An item has a default stream and an explicit one for each of its two numbers, and its
 * texts and its range flag follow whichever stream is in force. The factory looks up the record of
 * an id and calls the function registered for its class. The free functions create through the
 * factory and then set fixed numbers on the item, and the lists use them for each entry.
 */
#include "meta_screens/shell_store_vehicles/item_view_model.h"

#include "reference/reference.h"
#include "rules/client/text_format_utils.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"
#include "widgets/selection/selection_pipelines.h"

namespace Tav::Kel {
namespace {

using CountStream = Observable<int64_t>;

/// The counts of the stream that was set, or else of the item's own.
ReadOnlyReactiveProperty<int64_t> Displayed(const Observable<CountStream>& own,
                                            const Observable<CountStream>& set) {
    // An explicit stream that was never set is null, so the item's own counts stay in force, and
    // setting a null stream later would bring them back. With an own count of 0 and an explicit
    // stream of 5, the result is 5.
    const auto choose = [](const CountStream& ownCounts, const CountStream& setCounts) {
        return setCounts.IsNull() ? ownCounts : setCounts;
    };
    // CombineLatest yields a stream of streams, choosing again whenever either source is replaced.
    // Switch then follows only the latest choice, so a replaced stream can no longer change the
    // number.
    return own.CombineLatest(set, choose).Switch().ToReadOnlyReactiveProperty();
}

auto ItemOfEntry(const Ptr<IItemViewModelFactory>& factory) {
    return [factory](const Amounts::value_type& entry) {
        return ItemViewModelFactoryExtensions::Create(*factory, entry);
    };
}

}  // namespace

ItemViewModel::ItemViewModel(const EntityRef* record, const Ptr<ILocalization>& localization) {
    itemRef = record;
    // The two counts come first, because the texts and the range flag below are built from them.
    count = AddTo(Displayed(defaultCount_, explicitCount_), *this);
    totalCount = AddTo(Displayed(defaultTotalCount_, explicitTotalCount_), *this);
    countStr = ToShortNumericValue(count, localization);
    totalCountStr = ToShortNumericValue(totalCount, localization);
    defaultCountStr = ToShortNumericValue(defaultCount(), localization);
    defaultTotalCountStr = ToShortNumericValue(defaultTotalCount(), localization);
    displayCountRange =
        Observables::CombineLatest(count, totalCount, explicitDisplayCountRange_,
                                   [](int64_t shown, int64_t total, std::optional<bool> forced) {
                                       // Without a forced value, 3 of 10 shows the range and 5 of
                                       // 5 does not. Forcing false hides it even for 3 of 10.
                                       return forced.value_or(shown != total);
                                   });
    AddTo(tap, *this);
    AddTo(redirect, *this);
}

bool ItemViewModelFactory::ShouldSkip(const EntityRefId& itemRefId) {
    const auto* record = reference_->Get<EntityRef>(itemRefId);
    return std::ranges::any_of(systemTypes_, [record](auto isInstance) { return isInstance(record); });
}

Ptr<IItemViewModel> ItemViewModelFactory::Create(const EntityRefId& itemRefId) {
    const auto* record = reference_->Get<EntityRef>(itemRefId);
    // Dereferencing the record gives the class of the object itself, so a record of a subclass
    // does not find the factory of its base class.
    const std::string className = ShortTypeName(typeid(*record));
    if (const Factory* factory = FindValue(factoryMap_, className)) return (*factory)(record);

    // ShouldSkip is asked only after the lookup has failed, and only to choose the message. A
    // system type that also has a factory is created like any other, so callers who want to leave
    // it out must ask first.
    throw ArgumentException(ShouldSkip(itemRefId)
                                ? Format("{0} '{1}' must be skipped", className, itemRefId)
                                : Format("Item factory is not registered for type: '{0}'", className));
}

namespace ItemViewModelFactoryExtensions {

Ptr<IItemViewModel> Create(IItemViewModelFactory& factory, const EntityRefId& itemRefId, int64_t count,
                           int64_t totalCount) {
    Ptr<IItemViewModel> item = factory.Create(itemRefId);
    // These replace whatever defaults the registered function gave the item, which stay readable
    // through defaultCount and defaultTotalCount.
    item->SetCount(Observables::Return(count));
    item->SetTotalCount(Observables::Return(totalCount));
    return item;
}

Ptr<IItemViewModel> Create(IItemViewModelFactory& factory, const EntityRefId& itemRefId, int64_t count) {
    // Equal numbers keep displayCountRange false, so only the count is shown.
    return Create(factory, itemRefId, count, count);
}

Ptr<IItemViewModel> Create(IItemViewModelFactory& factory, const Amounts::value_type& kvp) {
    return Create(factory, kvp.first, kvp.second);
}

Ptr<IItemViewModel> Create(IItemViewModelFactory& factory, const EntityRef* entityRef) {
    // Only the id is passed on, so the factory looks the record up again. No counts are set, and
    // the item's default streams stay in force.
    return factory.Create(Require(entityRef).id);
}

ItemList ToSelectionCollection(const Observable<Amounts>& source, const Ptr<IItemViewModelFactory>& factory) {
    // A skipped class may have no factory, and Create would throw for it, so its entries have to
    // be filtered out. The factory is captured by value because the list goes on using it after
    // this call.
    const auto isShown = [factory](const Amounts::value_type& entry) {
        return !factory->ShouldSkip(entry.first);
    };
    return ToDisposableSelectionCollection(source, ItemOfEntry(factory), isShown);
}

}  // namespace ItemViewModelFactoryExtensions

ItemList CreateItemList(const Ptr<IItemViewModelFactory>& factory, const Amounts& amounts) {
    // Nothing is filtered here, so an entry whose class has no factory throws.
    return ToDisposableSelectionCollection(amounts, ItemOfEntry(factory));
}

ItemList CreateItemList(const Ptr<IItemViewModelFactory>& factory, const Observable<Amounts>& amounts) {
    return ToDisposableSelectionCollection(amounts, ItemOfEntry(factory));
}

void RegisterItemViewModel(TypeRegistry& types) {
    types.Class<IItemViewModel>("IItemViewModel")
        .Member<&IItemViewModel::count>("count")
        .Member<&IItemViewModel::totalCount>("totalCount")
        .Member<&IItemViewModel::tap>("tap")
        .Member<&IItemViewModel::tapEnabled>("tapEnabled")
        .Member<&IItemViewModel::redirect>("redirect")
        .Member<&IItemViewModel::redirectEnabled>("redirectEnabled")
        .Property<&IItemViewModel::defaultCount>("defaultCount")
        .Property<&IItemViewModel::defaultTotalCount>("defaultTotalCount");
    types.Class<ItemViewModel, IItemViewModel>("ItemViewModel")
        .Member<&ItemViewModel::iconPath>("iconPath")
        .Member<&ItemViewModel::lidName>("lidName")
        .Member<&ItemViewModel::countStr>("countStr")
        .Member<&ItemViewModel::totalCountStr>("totalCountStr")
        .Member<&ItemViewModel::defaultCountStr>("defaultCountStr")
        .Member<&ItemViewModel::defaultTotalCountStr>("defaultTotalCountStr")
        .Member<&ItemViewModel::displayCountRange>("displayCountRange")
        .Property<&ItemViewModel::content>("content");
}

}  // namespace Tav::Kel
