/*
 * Shows the progression rewards as a list, latest unlock first, in which at most one entry is
 * selected. The items are read and sorted once; elements are made from them in the same order, so
 * an index into one is valid for the other. Selection runs through elements.selectionIndex: an
 * element's select command changes it, and subscriptions pass the change on to the isSelected
 * flags and the scroll position. Unlock states and the win count follow the meta model.
 */
#include "meta_screens/missions_progression/progression_list.h"

#include "binding/binder/typed_binder.h"
#include "content/meta/progression.h"
#include "engine/canvas/widgets/scroll_rect.h"
#include "engine/input/input.h"
#include "meta_screens/missions_progression/battle_selection.h"
#include "rules/meta_models/matchmaking_models.h"
#include "runtime/base/format.h"
#include "runtime/base/text.h"
#include "runtime/reflection/type_registry.h"
#include "widgets/selection/selection_pipelines.h"

namespace Tav::Kel {
namespace {

using Element = Ptr<IProgressionItemViewModel>;

// Sorts by unlock mission and then by order, both descending: (5, 1), (3, 2), (3, 1). Items equal
// in both keep the order they came in.
std::vector<Ptr<ProgressionItem>> LatestFirst(std::vector<Ptr<ProgressionItem>> items) {
    std::ranges::stable_sort(items, std::greater<>(),
                             [](const auto& item) { return std::pair(item->unlockMission, item->order); });
    return items;
}

// True only in the frame in which the button goes down or a touch begins, not while it is held.
bool WasPointerPressed() {
    return Input::GetMouseButtonDown(0) || std::ranges::any_of(Input::touches(), [](const Touch& touch) {
               return touch.phase == TouchPhase::Began;
           });
}

}  // namespace

// manyWins chooses the plural, so only an unlock at exactly 1 win takes the singular and 0 counts
// as many. The text for an unlock from the start stays unless a mission number above 0 replaces it
// below.
ProgressionViewModel::ListElement::ListElement(const Ptr<ProgressionItem>& item, const MetaProperty& meta)
    : manyWins(item->unlockMission != 1),
      name(item->name),
      description(item->description),
      unlockWinCount(item->unlockMission),
      unlockText(LID_PROGRESSION_FROM_START),
      icon(item->icon) {
    entityRef = item->entityRef;
    // Stages are counted anew in each region, as the perks dialog counts them.
    if (item->unlockMission > 0) {
        const RegionStage at = FindRegionStage(*meta.Value()->reference(), item->unlockMission);
        // The region goes into the text id, the stage into a field of its own: region index 2
        // gives LID_PROGRESSION_STAGE_2.
        unlockText = LocalizedStringId(Format("LID_PROGRESSION_STAGE_{0}", at.region->index));
        unlockStage = at.stage;
    }
    isUnlocked =
        AddTo(meta.Select([item] { return item->isUnlocked(); }).ToReadOnlyReactiveProperty(), *this);
    // Joins both commands into one state: down gives true, up gives false, and it starts as false.
    // DeselectOnTapElsewhere reads it to tell a press on the element from one beside it.
    const auto presses =
        selectionDown.Select([] { return true; }).Merge(selectionUp.Select([] { return false; }));
    isPressed = AddTo(presses.ToReadOnlyReactiveProperty(false), *this);
}

ProgressionViewModel::ProgressionViewModel(const MetaProperty& meta,
                                           const HandleSupplyUnlock& handleSupplyUnlock) {
    Add(handleSupplyUnlock());
    winCount = meta.Select([](const Ptr<IMetaModel>& model) { return model->matchmaking().totalWinCount(); });
    manyWins = winCount.Select([](int64_t wins) { return wins != 1; });

    const auto items = LatestFirst(ProgressionModel(meta.Value()).items);
    const auto makeElement = [meta](const Ptr<ProgressionItem>& item) -> Element {
        return Make<ListElement>(item, meta);
    };
    elements = AddTo(ToDisposableSelectionCollection(items, makeElement), *this);

    // The copy shares its state with elements.selectionIndex, so the lambdas below change the real
    // selection.
    const ReactiveProperty<int> selection = elements.selectionIndex;
    for (int i = 0; i < elements.Count(); ++i) {
        // Works as a toggle: select on element 2 sets the index to 2, and once more sets it to -1,
        // which stands for no selection.
        elements[i]->select.Subscribe(
            *this, [selection, i] { selection.SetValue(selection.Value() == i ? -1 : i); });
    }
    // Pairwise gives the old element with the new one, so only these two flags need to change.
    // Either may be null when nothing was or is selected.
    ObserveSelectedElement(elements).Pairwise().Subscribe(*this, [](const Pair<Element>& change) {
        if (change.previous) change.previous->isSelected.SetValue(false);
        if (change.current) change.current->isSelected.SetValue(true);
    });

    // As the list runs from latest to earliest, the first unlocked item is the newest unlock. With
    // unlock missions 9, 6 and 3 and the last two unlocked, this finds index 1.
    const auto findLatest = [items] {
        return HelperExt::FindIndex(items,
                                    [](const Ptr<ProgressionItem>& item) { return item->isUnlocked(); });
    };
    // Skip(1) drops the index that the selection replays on subscription; it would otherwise
    // replace the latest unlocked item as the starting position. Later selections then move the
    // list.
    scrollToIndex = AddTo(selection.Skip(1).ToReadOnlyReactiveProperty(findLatest()), *this);
    // Writes the flag of every element, so that it also leaves the one that was latest before.
    meta.Select(findLatest).Subscribe(*this, [this](int latest) {
        for (int i = 0; i < elements.Count(); ++i) elements[i]->isLatestUnlocked.SetValue(i == latest);
    });
    DeselectOnTapElsewhere();
}

void ProgressionViewModel::DeselectOnTapElsewhere() {
    // Presses in directly following frames count as one, since DistinctUntilChanged passes on only
    // changes between pressed and not pressed.
    Observables::EveryUpdate()
        .Select(&WasPointerPressed)
        .DistinctUntilChanged()
        .Subscribe(*this, [this](bool pressed) {
            const int index = elements.selectionIndex.Value();
            // The range check covers -1, when nothing is selected. A press on the selected element
            // is left to that element; a press on another one counts as elsewhere.
            if (pressed && index >= 0 && index < elements.Count() && !elements[index]->isPressed.Value()) {
                // Running select on the element that is already selected clears the selection
                // through the toggle set up in the constructor.
                elements[index]->select.Execute();
            }
        });
}

void ProgressionItemView::Bind(const Ptr<Object>& element, ITypedBinder& binder,
                               CompositeDisposable& container) {
    // The child is chosen by name, with ProgressionItem cut out: a name such as
    // VehicleProgressionItem would give Progression_Item_Vehicle. Renaming an element type or its
    // prefab must keep the two in step.
    binder.BindContextFabricatedChildToProperty(
        element, contentPlace, container, [](const std::string& name) {
            return "Progression_Item_" + ReplaceAll(name, "ProgressionItem", "");
        });
}

void RegisterProgressionList(TypeRegistry& types) {
    using ListElement = ProgressionViewModel::ListElement;
    types.Class<IProgressionItemViewModel, ISelectable>("IProgressionItemViewModel")
        .Member<&IProgressionItemViewModel::isLatestUnlocked>("isLatestUnlocked")
        .Member<&IProgressionItemViewModel::isPressed>("isPressed");
    types.Class<ListElement, IProgressionItemViewModel>("ListElement")
        .Member<&ListElement::isUnlocked>("isUnlocked")
        .Member<&ListElement::manyWins>("manyWins")
        .Member<&ListElement::name>("name")
        .Member<&ListElement::description>("description")
        .Member<&ListElement::unlockWinCount>("unlockWinCount")
        .Member<&ListElement::unlockText>("unlockText")
        .Member<&ListElement::unlockStage>("unlockStage")
        .Member<&ListElement::icon>("icon")
        .Member<&ListElement::selectionDown>("selectionDown")
        .Member<&ListElement::selectionUp>("selectionUp")
        .Property<&ListElement::content>("content");
    // Views bound to the interface see only the elements; the scroll position and win count belong
    // to the concrete model below.
    types.Class<IProgressionViewModel>("IProgressionViewModel")
        .Member<&IProgressionViewModel::elements>("elements");
    types.Class<ProgressionViewModel, IProgressionViewModel>("ProgressionViewModel")
        .Member<&ProgressionViewModel::scrollToIndex>("scrollToIndex")
        .Member<&ProgressionViewModel::winCount>("winCount")
        .Member<&ProgressionViewModel::manyWins>("manyWins");
    types.Class<ProgressionView, ViewBase>("ProgressionView")
        .Member<&ProgressionView::scrollRect>("scrollRect");
    types.Class<ProgressionItemView, ViewBase>("ProgressionItemView")
        .Member<&ProgressionItemView::contentPlace>("contentPlace");
}

}  // namespace Tav::Kel
