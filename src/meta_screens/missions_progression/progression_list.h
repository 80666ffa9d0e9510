// The main menu's list of what the campaign unlocks, latest first. A tap selects an entry; a second tap, or
// one anywhere else, deselects it.
#pragma once

#include "binding/lists/selection_container.h"
#include "binding/views/view.h"
#include "meta_screens/missions_progression/progression_model.h"
#include "shell/meta_delegates.h"

namespace Tav {
class RectTransform;
class ScrollRect;
}  // namespace Tav

namespace Tav::Kel {

class IProgressionItemViewModel : public ISelectable, public virtual IDisposable {
public:
    const EntityRef* entityRef = nullptr;
    ReactiveProperty<bool> isLatestUnlocked;
    ReadOnlyReactiveProperty<bool> isPressed;
};

class IProgressionViewModel : public virtual IDisposable {
public:
    ISelectionCollectionModel<Ptr<IProgressionItemViewModel>> elements;
};

struct ProgressionViewModelFactory : Delegate<Ptr<IProgressionViewModel>()> {
    using Delegate::Delegate;
};

/// While it lives, newly unlocked supplies are announced.
class ProgressionViewModel final : public WithCompositeDisposable, public IProgressionViewModel {
public:
    class ListElement final : public WithCompositeDisposable, public IProgressionItemViewModel {
    public:
        static constexpr const char* LID_PROGRESSION_FROM_START = "LID_PROGRESSION_FROM_START";

        ListElement(const Ptr<ProgressionItem>& item, const MetaProperty& meta);

        ReadOnlyReactiveProperty<bool> isUnlocked;
        bool manyWins;
        LocalizedStringId name;
        LocalizedStringId description;
        int unlockWinCount;
        /// The format of the condition: the stage in the words of its region, or from the start.
        LocalizedStringId unlockText;
        int unlockStage = 0;  ///< Within its region, from 1; 0 from the start.
        std::string icon;
        ReactiveCommand<> selectionDown;
        ReactiveCommand<> selectionUp;

        Ptr<Object> content() const { return std::const_pointer_cast<Object>(shared_from_this()); }
    };

    ProgressionViewModel(const MetaProperty& meta, const HandleSupplyUnlock& handleSupplyUnlock);

    /// The latest unlocked entry, or -1; then each new selection.
    Observable<int> scrollToIndex;
    Observable<int64_t> winCount;
    Observable<bool> manyWins;

private:
    void DeselectOnTapElsewhere();
};

/// Marks the list's template; its bind components do the work.
class ProgressionView final : public View<IProgressionViewModel> {
public:
    Handle<ScrollRect> scrollRect;

    void Bind(const Ptr<IProgressionViewModel>&, ITypedBinder&, CompositeDisposable&) override {}
};

/// Shows an entry in the template "Progression_Item_" and the entry's own name.
class ProgressionItemView final : public View<Object> {
public:
    Handle<RectTransform> contentPlace;

    void Bind(const Ptr<Object>& element, ITypedBinder& binder, CompositeDisposable& container) override;
};

namespace Tanks {

class IProgressionItemViewModel : public virtual IDisposable, public UnlockableInfo {
public:
    using UnlockableInfo::UnlockableInfo;

    int unlockWinCount = unlockMission;
};

/// An entry that stands on its own, without a list.
class ProgressionItemViewModel final : public WithCompositeDisposable, public IProgressionItemViewModel {
public:
    using IProgressionItemViewModel::IProgressionItemViewModel;
};

}  // namespace Tanks

void RegisterProgressionList(TypeRegistry& types);

}  // namespace Tav::Kel
