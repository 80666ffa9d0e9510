// From a stream of model sequences to a list of view models, in one call:
//
//     rewards = AddTo(ToDisposableSelectionCollection(amounts, [=](const Amount& a) { return makeItem(a); }),
//     *this);
//
// An element that stays keeps its view model, which must follow its model by itself. The list owns the view
// models: each is disposed once, when it leaves or when the list is disposed.
#pragma once

#include "binding/lists/selection_collection.h"
#include "widgets/selection/reactive_collection_extension.h"

namespace Tav {

namespace SelectionPipeline {

using ReactiveCollectionExtension::ResultOf;

template <class T>
using Predicate = std::function<bool(const T&)>;

template <class T>
void DisposeIfDisposable(const T& element) {
    if constexpr (requires { element->shared_from_this(); }) {
        if (auto* disposable = dynamic_cast<IDisposable*>(element.get())) disposable->Dispose();
    } else if constexpr (requires { element.Dispose(); }) {
        element.Dispose();
    }
}

template <class T>
Observable<std::vector<T>> Filter(const Observable<std::vector<T>>& source, Predicate<T> predicate) {
    if (!predicate) return source;
    // Not `Select`, where a predicate that throws once would end the list's updates.
    return Observables::Create<std::vector<T>>([source, predicate](Observer<std::vector<T>> out) {
        return source.Subscribe([out, predicate](const std::vector<T>& sequence) {
            std::vector<T> kept;
            std::copy_if(sequence.begin(), sequence.end(), std::back_inserter(kept), predicate);
            out.OnNext(kept);
        });
    });
}

/// `predicate` may be null.
template <class Src, class Dst>
DisposableSelectionCollectionModel<Dst> Build(const Observable<std::vector<Src>>& source,
                                              std::function<Dst(const Src&)> transform,
                                              Comparer<Src> comparer, Predicate<Src> predicate) {
    const auto container = Make<CompositeDisposable>();
    const auto follower =
        AddTo(ReactiveCollectionExtension::Follow(Filter(source, std::move(predicate)), std::move(comparer)),
              *container);
    const auto viewModels = AddTo(
        ReactiveCollectionExtension::Transform(follower, std::move(transform), &DisposeIfDisposable<Dst>),
        *container);
    return {viewModels, container};
}

}  // namespace SelectionPipeline

/// Elements are the same when `comparer` says so. Those that fail `predicate`, which may be null, are left
/// out.
template <class Sequence, class Function, class Src = typename Sequence::value_type>
auto ToDisposableSelectionCollection(const Observable<Sequence>& source, Function transform,
                                     std::type_identity_t<Comparer<Src>> comparer,
                                     std::type_identity_t<SelectionPipeline::Predicate<Src>> predicate) {
    return SelectionPipeline::Build<Src, SelectionPipeline::ResultOf<Function, Src>>(
        ReactiveCollectionExtension::AsSnapshots(source), std::move(transform), std::move(comparer),
        std::move(predicate));
}

/// Elements are the same when they are equal.
template <class Sequence, class Function, class Src = typename Sequence::value_type>
auto ToDisposableSelectionCollection(const Observable<Sequence>& source, Function transform,
                                     std::type_identity_t<SelectionPipeline::Predicate<Src>> predicate = {}) {
    return SelectionPipeline::Build<Src, SelectionPipeline::ResultOf<Function, Src>>(
        ReactiveCollectionExtension::AsSnapshots(source), std::move(transform),
        &ReactiveCollectionExtension::DefaultComparer<Src>, std::move(predicate));
}

/// Elements are the same when their keys are equal. Keys are taken anew for each comparison.
template <class Sequence, class KeyOf, class Function, class Src = typename Sequence::value_type>
    requires(std::is_invocable_v<Function&, const Src&> &&
             !std::is_same_v<SelectionPipeline::ResultOf<Function, Src>, bool>)
auto ToDisposableSelectionCollection(const Observable<Sequence>& source, KeyOf keySelector,
                                     Function transform,
                                     std::type_identity_t<SelectionPipeline::Predicate<Src>> predicate = {}) {
    return SelectionPipeline::Build<Src, SelectionPipeline::ResultOf<Function, Src>>(
        ReactiveCollectionExtension::AsSnapshots(source), std::move(transform),
        [keySelector](const Src& first, const Src& second) {
            return keySelector(first) == keySelector(second);
        },
        std::move(predicate));
}

/// Follows a list change by change.
template <class Src, class Function, class Dst = SelectionPipeline::ResultOf<Function, Src>>
DisposableSelectionCollectionModel<Dst> ToDisposableSelectionCollection(
    const ReadOnlyReactiveCollection<Src>& source, Function transform) {
    const auto viewModels =
        ReactiveCollectionExtension::Transform(source, std::function<Dst(const Src&)>(std::move(transform)),
                                               &SelectionPipeline::DisposeIfDisposable<Dst>);
    return {viewModels, viewModels.AsDisposable()};
}

/// Built once from a vector or a map, and never changed.
template <class Sequence, class Function, class Src = typename Sequence::value_type>
auto ToDisposableSelectionCollection(const Sequence& source, Function transform) {
    return ToDisposableSelectionCollection(ReactiveCollection<Src>(SnapshotOf(source)), std::move(transform));
}

/// Clears `target` and feeds it until the result is disposed, which leaves it as it is. `transform` takes an
/// element, or an element and the index that it has at the time.
template <class Sequence, class Dst, class Function, class Src = typename Sequence::value_type>
[[nodiscard]] Disposable SubscribeSelectionCollection(
    const Observable<Sequence>& observableEnumerable, std::type_identity_t<Comparer<Src>> comparer,
    const SelectionCollectionModel<Dst>& target, Function transform,
    std::type_identity_t<std::function<void(const Dst&)>> disposer) {
    const auto container = Make<CompositeDisposable>();
    const auto follower =
        AddTo(ReactiveCollectionExtension::Follow(observableEnumerable, std::move(comparer)), *container);
    target.Clear();
    const auto indexed = [transform](const Src& element, [[maybe_unused]] int index) -> Dst {
        if constexpr (std::is_invocable_v<const Function&, const Src&, int>) {
            return transform(element, index);
        } else {
            return transform(element);
        }
    };
    container->Add(Make<CollectionMirror<Src, Dst>>(follower, target, indexed, std::move(disposer)));
    return container;
}

}  // namespace Tav
