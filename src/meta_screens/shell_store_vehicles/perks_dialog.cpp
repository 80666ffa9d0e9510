/*
 * Turns the supplies that have an unlock mission and a drop weight into groups of selectable
 * perks, with the details of one perk beside them. The dialog filters the supplies once and
 * regroups that same list on each value of the meta property, so groups and items are rebuilt
 * while the list stays fixed. An item's `select` command runs a callback handed down through its
 * group, which ends in the dialog's `Select`. That method moves the highlight and sets
 * `selected_`, from which the detail streams are derived.
 */
#include "meta_screens/shell_store_vehicles/perks_dialog.h"

#include "content/combat/supplies.h"
#include "reference/reference.h"
#include "rules/meta_models/missions_meta_model.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"
#include "widgets/selection/selection_pipelines.h"

namespace Tav::Kel {
namespace {

using Perks = std::vector<const SupplyRef*>;

// The bound is inclusive: a perk with `unlockMission` 3 is unlocked as soon as the last completed
// campaign index is 3.
bool IsUnlocked(const IMetaModel& meta, const SupplyRef* perk) {
    return meta.missions().GetLastCompletedMissionIndex(MissionType::Campaign) >= perk->unlockMission;
}

Perks ListedPerks(const IReference& reference) {
    Perks perks = reference.GetAll<SupplyRef>();
    // Zero is a valid mission index but not a valid weight: mission 0 with weight 1 stays, mission
    // 0 with weight 0 goes.
    std::erase_if(perks,
                  [](const SupplyRef* supply) { return supply->unlockMission < 0 || supply->weight <= 0; });
    return perks;
}

/// The ultimate perks and the others, each in their order. An empty group is left out.
std::vector<Perks> InGroups(Perks perks) {
    // Sorting before the split puts both groups in order at once, and a stable sort keeps perks of
    // equal `order` as the reference lists them.
    std::ranges::stable_sort(perks, {}, &SupplyRef::order);
    std::vector<Perks> groups(2);
    // Index 0 is the ultimate group, which is what places it first on the screen.
    for (const SupplyRef* perk : perks) groups[perk->isUltimate ? 0 : 1].push_back(perk);
    // The group view model reads `perks.front()`, so an empty group must not get past this point.
    std::erase(groups, Perks());
    return groups;
}

}  // namespace

PerkDialogItemViewModel::PerkDialogItemViewModel(const SupplyRef* supply, SelectAction onSelect,
                                                 const MetaProperty& meta)
    : supplyRef(supply), image(Observables::Return(supply->icon)) {
    imageColor = meta.Select([supply](const Ptr<IMetaModel>& model) {
        return IsUnlocked(*model, supply) ? Color::white : Color(0.5f, 0.5f, 0.5f, 1);
    });
    // `Share(this)` is evaluated when the command runs, not during construction, and gives the
    // callback a shared pointer to this item.
    select.Subscribe(*this, [this, onSelect] { onSelect(Share(this)); });
}

// The name is taken from the first perk alone. That is enough because `InGroups` never mixes
// ultimate and other perks.
PerkDialogGroupItemViewModel::PerkDialogGroupItemViewModel(
    const MetaProperty& meta, const Perks& perks, const PerkDialogItemViewModel::SelectAction& onSelect)
    : name(Observables::Return<LocalizedStringId>(perks.front()->isUltimate ? "LID_ULTIMATE" : "LID_PERKS")) {
    // `perks` is captured by copy, since the stream outlives the constructor's reference argument.
    // With unlock missions 0, 2, 4, 6 and 8 and a last completed index of 3, the text is "2/5".
    count = meta.Select([perks](const Ptr<IMetaModel>& model) {
        const auto unlocked =
            std::ranges::count_if(perks, [&](const SupplyRef* perk) { return IsUnlocked(*model, perk); });
        return Format("{0}/{1}", unlocked, perks.size());
    });
    const auto itemOf = [meta, onSelect](const SupplyRef* perk) {
        return Make<PerkDialogItemViewModel>(perk, onSelect, meta);
    };
    items = AddTo(ToDisposableSelectionCollection(perks, itemOf), *this);
}

// The groups have to exist before `SelectInitial` runs at the end, because it searches them for
// the item to highlight.
PerksDialogViewModel::PerksDialogViewModel(const MetaProperty& meta, const Ptr<ILocalization>& localization,
                                           const TutorialBackArrow& backArrow)
    : backArrowEnabled(backArrow.Attach(close, "perks", *this)) {
    const Perks perks = ListedPerks(*meta.Value()->reference());
    const auto groupOf = [this, meta](const Perks& group) {
        return Make<PerkDialogGroupItemViewModel>(meta, group, [this](const auto& item) { Select(item); });
    };
    // The list of perks does not change with the meta game, so an ordinary comparison would find
    // equal groups and keep them. Answering false each time forces the rebuild.
    const auto neverTheSame = [](const Perks&, const Perks&) { return false; };
    groups = AddTo(ToDisposableSelectionCollection(meta.Select([perks] { return InGroups(perks); }), groupOf,
                                                   neverTheSame, nullptr),
                   *this);

    // `selected_` starts out null. The filter keeps the streams below from dereferencing it before
    // the first selection.
    const auto perk =
        selected_.Where([](const Ptr<PerkDialogItemViewModel>& item) { return item != nullptr; })
            .Select([](const Ptr<PerkDialogItemViewModel>& item) { return item->supplyRef; });
    title = perk.Select([](const SupplyRef* supply) { return LocalizedStringId(supply->lidName); });
    description =
        perk.Select([](const SupplyRef* supply) { return LocalizedStringId(supply->lidDescription); });
    icon = perk.Select([](const SupplyRef* supply) { return supply->icon; });
    // The meta model is read at the moment a perk is selected; a meta change does not by itself
    // emit a value here.
    unlocked = perk.Select([meta](const SupplyRef* supply) { return IsUnlocked(*meta.Value(), supply); });
    unlockedText = perk.Select([localization](const SupplyRef* supply) {
        return GetStringSafe(*localization, supply->lidUnlockDescription);
    });

    // This walks the filtered list in reference order, not in the sorted order of the groups. If A
    // and C are unlocked and B between them is not, C is the result.
    const SupplyRef* lastUnlocked = nullptr;
    for (const SupplyRef* supply : perks) {
        if (IsUnlocked(*meta.Value(), supply)) lastUnlocked = supply;
    }
    SelectInitial(lastUnlocked);
}

// The old highlight is cleared before the new one is set. Selecting the same item again therefore
// ends highlighted; in the reverse order it would end up cleared.
void PerksDialogViewModel::Select(const Ptr<PerkDialogItemViewModel>& item) {
    if (selected_.Value()) selected_.Value()->isSelected.SetValue(false);
    item->isSelected.SetValue(true);
    selected_.SetValue(item);
}

// A null `perk` matches the very first item. With no groups the loops do nothing, `selected_`
// stays null and the detail streams stay silent.
void PerksDialogViewModel::SelectInitial(const SupplyRef* perk) {
    for (const auto& group : groups) {
        for (const auto& item : group->items) {
            if (!perk || item->supplyRef == perk) return Select(item);
        }
    }
}

// The strings are independent of the C++ names, so renaming a member leaves its registered name as
// it was. `select` and `isSelected` are inherited by the items and are not listed here.
void RegisterPerksDialog(TypeRegistry& types) {
    types.Class<PerkDialogItemViewModel, ISelectable>("PerkDialogItemViewModel")
        .Member<&PerkDialogItemViewModel::image>("image")
        .Member<&PerkDialogItemViewModel::imageColor>("imageColor");
    types.Class<PerkDialogGroupItemViewModel>("PerkDialogGroupItemViewModel")
        .Member<&PerkDialogGroupItemViewModel::count>("count")
        .Member<&PerkDialogGroupItemViewModel::name>("name")
        .Member<&PerkDialogGroupItemViewModel::items>("items");
    types.Class<PerksDialogViewModel, IRootDialogViewModel>("PerksDialogViewModel")
        .Member<&PerksDialogViewModel::title>("title")
        .Member<&PerksDialogViewModel::description>("description")
        .Member<&PerksDialogViewModel::icon>("icon")
        .Member<&PerksDialogViewModel::unlocked>("unlocked")
        .Member<&PerksDialogViewModel::unlockedText>("unlockedText")
        .Member<&PerksDialogViewModel::backArrowEnabled>("backArrowEnabled")
        .Member<&PerksDialogViewModel::groups>("groups");
}

}  // namespace Tav::Kel
