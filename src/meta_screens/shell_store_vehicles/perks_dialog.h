// The supplies that can drop in a match, the ultimate ones first, and which of them the campaign has
// unlocked.
#pragma once

#include "binding/lists/selection_container.h"
#include "meta_screens/shell_store_vehicles/tutorial_back_arrow.h"
#include "rules/meta_models/meta_model.h"
#include "runtime/math/color.h"
#include "services/localization/localized_string_id.h"
#include "shell/screens/dialog_contracts.h"

namespace Tav {
class ILocalization;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class PerkDialogItemViewModel final : public WithCompositeDisposable, public ISelectable {
public:
    using SelectAction = std::function<void(const Ptr<PerkDialogItemViewModel>&)>;

    PerkDialogItemViewModel(const SupplyRef* supply, SelectAction onSelect, const MetaProperty& meta);

    const SupplyRef* supplyRef;
    Observable<std::string> image;
    Observable<Color> imageColor;  ///< Grey while it is locked.
};

class PerkDialogGroupItemViewModel final : public WithCompositeDisposable {
public:
    /// `perks` is not empty.
    PerkDialogGroupItemViewModel(const MetaProperty& meta, const std::vector<const SupplyRef*>& perks,
                                 const PerkDialogItemViewModel::SelectAction& onSelect);

    Observable<std::string> count;  ///< "2/5": unlocked, of all.
    Observable<LocalizedStringId> name;
    DisposableSelectionCollectionModel<Ptr<PerkDialogItemViewModel>> items;
};

/// Opens on the last unlocked perk, or on the first perk when none is.
class PerksDialogViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    PerksDialogViewModel(const MetaProperty& meta, const Ptr<ILocalization>& localization,
                         const TutorialBackArrow& backArrow);

    // Of the selected perk. Silent when there is no perk at all.
    Observable<LocalizedStringId> title;
    Observable<LocalizedStringId> description;
    Observable<std::string> icon;
    Observable<bool> unlocked;
    Observable<std::string> unlockedText;

    Observable<bool> backArrowEnabled;
    /// Built anew on every change of the meta game.
    DisposableSelectionCollectionModel<Ptr<PerkDialogGroupItemViewModel>> groups;

private:
    void Select(const Ptr<PerkDialogItemViewModel>& item);
    void SelectInitial(const SupplyRef* perk);

    ReactiveProperty<Ptr<PerkDialogItemViewModel>> selected_;
};

void RegisterPerksDialog(TypeRegistry& types);

}  // namespace Tav::Kel
