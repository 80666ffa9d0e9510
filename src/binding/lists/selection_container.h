// A list of view models of which at most one is selected. Each asks to be selected through its own command,
// and its flag follows the list's index, whoever writes that.
#pragma once

#include "binding/lists/selection_collection.h"

namespace Tav {

/// Registered with both members: name it as a base where the item is registered.
class ISelectable : public virtual Object {
public:
    ReactiveCommand<> select;
    ReactiveProperty<bool> isSelected;
};

/// `T` is a class derived from `ISelectable`. The container does not dispose its items.
template <class T>
class SelectionContainer : public WithCompositeDisposable {
public:
    SelectionCollectionModel<Ptr<T>> items;
    /// Null while there is none.
    ReadOnlyReactiveProperty<Ptr<T>> selectedItem;

    SelectionContainer() {
        AddTo(items, *this);
        FollowSelectCommands();
        const auto selection = ObserveSelectedElement(items).Pairwise().Select(&MoveFlag);
        selectedItem = AddTo(selection.ToReadOnlyReactiveProperty(), *this);
    }

private:
    static Ptr<T> MoveFlag(const Pair<Ptr<T>>& change) {
        if (change.previous) {
            change.previous->isSelected.SetValue(false);
        }
        if (change.current) {
            change.current->isSelected.SetValue(true);
        }
        return change.current;
    }

    void FollowSelectCommands() {
        items.ObserveAdd().Subscribe(*this,
                                     [this](const CollectionAddEvent<Ptr<T>>& added) { Watch(added.value); });
        items.ObserveRemove().Subscribe(
            *this, [this](const CollectionRemoveEvent<Ptr<T>>& removed) { Unwatch(removed.value); });
        items.ObserveReplace().Subscribe(*this, [this](const CollectionReplaceEvent<Ptr<T>>& replaced) {
            Watch(replaced.newValue);
            Unwatch(replaced.oldValue);
        });
        items.ObserveReset().Subscribe(*this, [this] { watches_.clear(); });
        Add([this] { watches_.clear(); });
    }

    void Watch(const Ptr<T>& item) {
        const auto select = [list = items, item] { list.selectionIndex.SetValue(list.IndexOf(item)); };
        watches_.emplace_back(item, Require(item).select.Subscribe(select));
    }

    void Unwatch(const Ptr<T>& item) {
        const auto found = std::ranges::find(watches_, item, &std::pair<Ptr<T>, Disposable>::first);
        if (found != watches_.end()) {
            watches_.erase(found);
        }
    }

    std::vector<std::pair<Ptr<T>, Disposable>> watches_;
};

}  // namespace Tav
