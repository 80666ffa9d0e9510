// Keeps exactly one view for each key of a stream of lists: made when the key enters the list, and disposed
// when it leaves. Within one list, views are made before any is disposed.
#pragma once

#include <unordered_map>
#include <unordered_set>

#include "runtime/base/ordered_map.h"
#include "runtime/reactive/reactive_property.h"

namespace Tav::Kel {

template <class TKey, class TValue, class THash = std::hash<TKey>>
class VisualEffectsMapping final : public WithCompositeDisposable {
public:
    using List = std::vector<TValue>;
    using KeySelector = std::function<TKey(const TValue&)>;
    /// An item for which it returns null is offered again with the next list.
    using CreationFactory = std::function<Disposable(const TValue&)>;

    VisualEffectsMapping(const Observable<List>& sourceList, KeySelector keySelector,
                         CreationFactory creationFactory)
        : keySelector_(std::move(keySelector)), creationFactory_(std::move(creationFactory)) {
        Add([this] {
            for (const auto& [key, view] : std::exchange(views_, {})) view->Dispose();
        });
        sourceList.Subscribe(*this, [this](const List& items) { Update(items); });
    }

private:
    void Update(const List& items) {
        listed_.clear();
        for (const TValue& item : items) {
            const TKey key = keySelector_(item);
            listed_.insert(key);
            if (views_.contains(key)) continue;
            if (Disposable view = creationFactory_(item)) views_.emplace(key, std::move(view));
        }

        vfxToRemove_.clear();
        for (const auto& [key, view] : views_) {
            if (!listed_.contains(key)) vfxToRemove_.push_back(key);
        }
        for (const TKey& key : vfxToRemove_) {
            const Disposable view = ValueAt(views_, key);
            views_.erase(key);
            view->Dispose();
        }
    }

    KeySelector keySelector_;
    CreationFactory creationFactory_;
    OrderedMap<TKey, Disposable, THash> views_;
    // Scratch space of one update.
    std::unordered_set<TKey, THash> listed_;
    std::vector<TKey> vfxToRemove_;
};

/// A mapping whose views follow their items. Each view gets a property that holds its item from the start,
/// publishes it again with every later list even if it is the same object, and keeps it once it has left.
template <class TKey, class TValue, class THash = std::hash<TKey>>
class FollowingViews final : public WithCompositeDisposable {
public:
    using Mapping = VisualEffectsMapping<TKey, TValue, THash>;
    using ViewFactory = std::function<Disposable(const ReadOnlyReactiveProperty<TValue>&)>;

    FollowingViews(const Observable<typename Mapping::List>& sourceList,
                   typename Mapping::KeySelector keySelector, ViewFactory viewFactory)
        : keySelector_(std::move(keySelector)), viewFactory_(std::move(viewFactory)) {
        const auto lists = sourceList.Do([this] { ++listNumber_; }).Share();
        Add(Make<Mapping>(lists, keySelector_, [this](const TValue& item) { return CreateView(item); }));
        lists.Subscribe(*this, [this](const Mapping::List& items) { Publish(items); });
    }

private:
    struct Source {
        ReactiveProperty<TValue> item;
        int64_t listNumber;  ///< Of the list that it last published from.
    };

    Disposable CreateView(const TValue& item) {
        const TKey key = keySelector_(item);
        const ReactiveProperty<TValue> property(item);
        const Disposable view = viewFactory_(property);
        sources_.insert_or_assign(key, Source{property, listNumber_});
        return MakeDisposable([this, key, view] {
            sources_.erase(key);
            view->Dispose();
        });
    }

    /// Where a list repeats a key, the first item counts.
    void Publish(const Mapping::List& items) {
        for (const TValue& item : items) {
            Source* source = FindValue(sources_, keySelector_(item));
            if (source && std::exchange(source->listNumber, listNumber_) != listNumber_) {
                source->item.SetValueAndForceNotify(item);
            }
        }
    }

    Mapping::KeySelector keySelector_;
    ViewFactory viewFactory_;
    std::unordered_map<TKey, Source, THash> sources_;
    int64_t listNumber_ = 0;
};

}  // namespace Tav::Kel
