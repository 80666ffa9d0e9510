// Views by key, on the managed dictionary: vanished ones are disposed before new ones are made.
#pragma once

#include "runtime/reactive/reactive_property.h"
#include "widgets/lists/managed_reactive_dictionary.h"

namespace Tav::Kel::ViewUtility {

/// `createView` takes an item and returns a `Ptr` to a disposable, which is left alone while its key stays.
template <class Sequence, class KeyOf, class ViewOf>
auto KeepViews(const Observable<Sequence>& source, KeyOf keySelector, ViewOf createView) {
    return ToManagedReactiveDictionary(
        source, std::move(keySelector), std::move(createView),
        [](const auto& view, const auto&) { return view; }, [](const auto& view) { view->Dispose(); });
}

/// `valueSelector` makes a view from a property that publishes the view's item again with every list.
template <class Sequence, class KeyOf, class ViewOf, class Disposer>
auto BindViewCollection(const Observable<Sequence>& source, KeyOf keySelector, ViewOf valueSelector,
                        Disposer valueDisposer) {
    using Item = typename Sequence::value_type;
    struct Entry {
        ReactiveProperty<Item> item;
        std::invoke_result_t<ViewOf&, const ReadOnlyReactiveProperty<Item>&> view;
    };
    return ToManagedReactiveDictionaryUserData(
        source, std::move(keySelector),
        [valueSelector](const Item& item) {
            const ReactiveProperty<Item> property(item);
            return Entry{property, valueSelector(property)};
        },
        [](const Entry& entry, const Item& item) {
            entry.item.SetValueAndForceNotify(item);
            return entry;
        },
        [valueDisposer](const Entry& entry) {
            valueDisposer(entry.view);
            entry.item.Dispose();
        },
        [](const Entry& entry) { return entry.view; });
}

}  // namespace Tav::Kel::ViewUtility
