// Lists that keep themselves in step with something else. `Follow` turns a stream of whole sequences into the
// fewest changes, so that an element which stays keeps its instance. `Transform` mirrors a list through a
// function, and hands each result to a disposer exactly once, after it has left.
#pragma once

#include "runtime/reactive/reactive_collection.h"
#include "widgets/selection/edit_script.h"
#include "widgets/selection/snapshot_queue.h"

namespace Tav {

/// A list together with what feeds it. A handle: the feed ends when it is disposed or its last copy is
/// dropped.
template <class T>
class DisposableReadOnlyReactiveCollection : public ReadOnlyReactiveCollection<T> {
public:
    /// Empty for good: a placeholder to assign to.
    DisposableReadOnlyReactiveCollection() = default;
    DisposableReadOnlyReactiveCollection(const ReadOnlyReactiveCollection<T>& collection,
                                         Disposable connection)
        : ReadOnlyReactiveCollection<T>(collection), connection_(std::move(connection)) {}

    void Dispose() const { AsDisposable()->Dispose(); }
    [[nodiscard]] Disposable AsDisposable() const { return connection_; }

private:
    Disposable connection_ = EmptyDisposable();
};

/// Keeps its last contents when it is disposed. It never announces a move.
template <class T>
class ReactiveCollectionFollower final : public DisposableObject {
public:
    /// Beyond it, the list is cleared and filled anew.
    static constexpr int EditsLimit = 10;

    ReactiveCollectionFollower(Observable<std::vector<T>> source, Comparer<T> comparer)
        : source_(std::move(source)), finder_(std::move(comparer)) {}

    const ReadOnlyReactiveCollection<T>& collection() const { return inner_; }

private:
    void OnConstructed() override {
        subscription_ = std::exchange(source_, {}).Subscribe([this](const std::vector<T>& sequence) {
            const auto keepAlive = Share(this);
            snapshots_.Run(sequence, [this](const std::vector<T>& dest) { OnNextSource(dest); });
        });
    }

    void OnNextSource(const std::vector<T>& dest) {
        if (IsDisposed()) return;
        const std::optional<EditScript> script = finder_.FindEditSequence(inner_.items(), dest, EditsLimit);
        if (!script) {
            inner_.Clear();
            for (const T& element : dest) inner_.Add(element);
            return;
        }
        for (const EditOperation& step : *script) {
            switch (step.Type) {
                case OperationType::Replace: inner_.Set(step.SourceIndex, dest[step.DestIndex]); break;
                case OperationType::Insert: inner_.Insert(step.SourceIndex, dest[step.DestIndex]); break;
                case OperationType::Remove: inner_.RemoveAt(step.SourceIndex); break;
            }
        }
    }

    void OnDispose() override {
        if (subscription_) subscription_->Dispose();
    }

    Observable<std::vector<T>> source_;
    WagnerFischer<T> finder_;
    ReactiveCollection<T> inner_;
    SnapshotQueue<std::vector<T>> snapshots_;
    Disposable subscription_;
};

/// Fills `target`, which starts empty, from `source` and repeats every change of `source` in it.
template <class Src, class Dst>
class CollectionMirror : public DisposableObject {
public:
    using Transformer = std::function<Dst(const Src&, int index)>;
    using Disposer = std::function<void(const Dst&)>;

    CollectionMirror(ReadOnlyReactiveCollection<Src> source, ReactiveCollection<Dst> target,
                     Transformer transform, Disposer disposer)
        : target_(target),
          source_(source),
          transform_(std::move(transform)),
          disposer_(std::move(disposer)) {}

protected:
    /// Leaves `target` as it is.
    void OnDispose() override { subscriptions_.Dispose(); }

    void DisposeAll(const std::vector<Dst> elements) const {
        for (const Dst& element : elements) disposer_(element);
    }

    ReactiveCollection<Dst> target_;

private:
    void OnConstructed() override {
        for (int i = 0; i < source_.Count(); ++i) target_.Add(transform_(source_[i], i));

        source_.ObserveAdd().Subscribe(subscriptions_, [this](const CollectionAddEvent<Src>& event) {
            if (const auto made = MakeElement(event.value, event.index)) target_.Insert(event.index, *made);
        });
        source_.ObserveMove().Subscribe(subscriptions_, [this](const CollectionMoveEvent<Src>& event) {
            target_.Move(event.oldIndex, event.newIndex);
        });
        source_.ObserveRemove().Subscribe(subscriptions_, [this](const CollectionRemoveEvent<Src>& event) {
            const Dst old = target_[event.index];
            target_.RemoveAt(event.index);
            disposer_(old);
        });
        source_.ObserveReplace().Subscribe(subscriptions_, [this](const CollectionReplaceEvent<Src>& event) {
            if (const auto made = MakeElement(event.newValue, event.index)) {
                const Dst old = target_[event.index];
                target_.Set(event.index, *made);
                disposer_(old);
            }
        });
        source_.ObserveReset().Subscribe(subscriptions_, [this] {
            const std::vector<Dst> former = target_.items();
            target_.Clear();
            DisposeAll(former);
        });
    }

    /// Missing, and already disposed, when making it ended the mirror.
    std::optional<Dst> MakeElement(const Src& value, int index) {
        Dst made = transform_(value, index);
        if (!IsDisposed()) return made;
        disposer_(made);
        return std::nullopt;
    }

    ReadOnlyReactiveCollection<Src> source_;
    Transformer transform_;
    Disposer disposer_;
    CompositeDisposable subscriptions_;
};

/// A mirror into a list of its own. Disposing it disposes the elements, which stay readable.
template <class Src, class Dst>
class ReactiveCollectionTransform final : public CollectionMirror<Src, Dst> {
public:
    using Mirror = CollectionMirror<Src, Dst>;

    ReactiveCollectionTransform(ReadOnlyReactiveCollection<Src> source,
                                typename Mirror::Transformer transform, typename Mirror::Disposer disposer)
        : Mirror(source, {}, std::move(transform), std::move(disposer)) {}

    const ReadOnlyReactiveCollection<Dst>& collection() const { return this->target_; }

private:
    void OnDispose() override {
        Mirror::OnDispose();
        this->DisposeAll(this->target_.items());
        this->target_.Dispose();
    }
};

namespace ReactiveCollectionExtension {

template <class Function, class Argument>
using ResultOf = std::decay_t<std::invoke_result_t<Function&, const Argument&>>;

/// Values by value, pointers by identity.
template <class T>
bool DefaultComparer(const T& left, const T& right) {
    return left == right;
}

/// A stream of any kind of sequence as one of vectors.
template <class Sequence>
Observable<std::vector<typename Sequence::value_type>> AsSnapshots(const Observable<Sequence>& source) {
    if constexpr (std::is_same_v<Sequence, std::vector<typename Sequence::value_type>>) {
        return source;
    } else {
        return source.Select([](const Sequence& sequence) { return SnapshotOf(sequence); });
    }
}

template <class Sequence, class T = typename Sequence::value_type>
DisposableReadOnlyReactiveCollection<T> Follow(
    const Observable<Sequence>& source, std::type_identity_t<Comparer<T>> comparer = &DefaultComparer<T>) {
    const auto follower = Make<ReactiveCollectionFollower<T>>(AsSnapshots(source), std::move(comparer));
    return {follower->collection(), follower};
}

/// `source` must stay fed by someone else: keep what `Follow` returned.
template <class Src, class Function, class Dst = ResultOf<Function, Src>>
DisposableReadOnlyReactiveCollection<Dst> Transform(
    const ReadOnlyReactiveCollection<Src>& source, Function transform,
    std::type_identity_t<std::function<void(const Dst&)>> disposer = [](const Dst&) {}) {
    const auto mirror = Make<ReactiveCollectionTransform<Src, Dst>>(
        source, [transform](const Src& value, int) mutable { return transform(value); }, std::move(disposer));
    return {mirror->collection(), mirror};
}

}  // namespace ReactiveCollectionExtension
}  // namespace Tav
