// The list of every view model that shows one: a reactive collection with a selection index. Like the
// collections they are handles, so copies share the elements and the index.
#pragma once

#include <concepts>
#include <functional>

#include "runtime/reactive/reactive_collection.h"
#include "runtime/reactive/reactive_property.h"

namespace Tav {

struct ISelectionModel {
    /// Never clamped or shifted by changes of the list. Anything out of range means that nothing is selected.
    ReactiveProperty<int> selectionIndex{-1};
};

/// The reading side. The other two models convert to it.
template <class T>
class ISelectionCollectionModel : public ReadOnlyReactiveCollection<T>, public ISelectionModel {
public:
    ISelectionCollectionModel() = default;
    explicit ISelectionCollectionModel(const ReadOnlyReactiveCollection<T>& source,
                                       const ISelectionModel& selection = {})
        : ReadOnlyReactiveCollection<T>(source), ISelectionModel(selection) {}
};

/// A list that its owner edits directly.
template <class T>
class SelectionCollectionModel : public ReactiveCollection<T>, public ISelectionModel {
public:
    SelectionCollectionModel() = default;
    explicit SelectionCollectionModel(std::vector<T> source) : ReactiveCollection<T>(std::move(source)) {}

    operator ISelectionCollectionModel<T>() const { return ISelectionCollectionModel<T>(*this, *this); }

    void Dispose() const {
        selectionIndex.Dispose();
        ReactiveCollection<T>::Dispose();
    }
    [[nodiscard]] Disposable AsDisposable() const {
        return MakeDisposable([self = *this] { self.Dispose(); });
    }
};

/// Shows a collection that something else feeds. Disposing it ends only that connection, as does dropping the
/// last copy that was not handed to `AddTo`.
template <class T>
class DisposableSelectionCollectionModel : public ISelectionCollectionModel<T> {
public:
    /// Empty for good: a placeholder to assign to.
    DisposableSelectionCollectionModel() = default;
    DisposableSelectionCollectionModel(const ReadOnlyReactiveCollection<T>& source, Disposable connection)
        : ISelectionCollectionModel<T>(source), connection_(std::move(connection)) {}

    void Dispose() const { connection_->Dispose(); }
    [[nodiscard]] Disposable AsDisposable() const { return connection_; }

private:
    Disposable connection_ = EmptyDisposable();
};

template <class T>
using IDisposableSelectionCollectionModel = DisposableSelectionCollectionModel<T>;

template <class Model>
concept SelectionCollection = std::derived_from<Model, ISelectionModel>;

/// The index as of this call, then the present one, then the index after each change of it or of the count.
template <SelectionCollection Model>
Observable<int> ObserveSelectionChange(const Model& source) {
    const ReactiveProperty<int> index = source.selectionIndex;
    return index.Merge(source.ObserveCountChanged())
        .Select([index] { return index.Value(); })
        .StartWith(index.Value());
}

/// A default element stands for no selection.
template <SelectionCollection Model>
auto ObserveSelectedElement(const Model& source) {
    using Element = std::remove_cvref_t<decltype(source[0])>;
    return ObserveSelectionChange(source).Select(
        [items = ReadOnlyReactiveCollection<Element>(source)](int index) {
            return index >= 0 && index < items.Count() ? items[index] : Element();
        });
}

/// -1 when there is none.
template <SelectionCollection Model, class Predicate>
int FindIndex(const Model& source, Predicate predicate) {
    const auto found = std::find_if(source.begin(), source.end(), predicate);
    return found == source.end() ? -1 : static_cast<int>(found - source.begin());
}

/// The first index for which `comparer(element, item)` holds, or -1.
template <SelectionCollection Model, class Item, class Comparer = std::equal_to<>>
int IndexOf(const Model& source, const Item& item, Comparer comparer = {}) {
    return FindIndex(source, [&](const auto& element) { return comparer(element, item); });
}

}  // namespace Tav
