/*
 * Builds the pages of a pet carousel, the purchase and selection behind each page, and the dialogs
 * around them. The pages come from the meta property, and `selectionIndex` of the collection is
 * the state the carousel shares: `next` and `prev` write it, `selectedPet` follows it, and the 3D
 * preview is made from `selectedPet`. Turning a page does not change the pet selected in the meta
 * model; that takes a page's `select` or `buy`. The results come back to the pages through the
 * meta property as `isOwned` and `isSelected`.
 */
#include "meta_screens/shell_store_vehicles/pet_shop.h"

#include <cmath>
#include "content/combat/pets.h"
#include "content/combat/supplies.h"
#include "content/combat/vehicles.h"
#include "rules/client/observable_extensions.h"
#include "rules/meta_models/badges_model.h"
#include "rules/meta_models/inventory_models.h"
#include "rules/meta_models/player_model.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"
#include "widgets/selection/selection_pipelines.h"

namespace Tav::Kel {
namespace {

// Rounds down, never up: 12.349 becomes 1234 after the floor and then 12.34.
float CutToHundredths(float value) {
    return std::floor(value * 100) / 100;
}

// The sort works on a local vector, so the model's own list keeps its order. Pets of equal `order`
// stay in the sequence the model gives.
std::vector<const PetRef*> PetsInOrder(const Ptr<IMetaModel>& meta) {
    std::vector<const PetRef*> pets = meta->pets().petRefs();
    std::ranges::stable_sort(pets, {}, &PetRef::order);
    return pets;
}

/// In percent.
float DamageMultiplier(const Ptr<IMetaModel>& meta) {
    // The upgrade is looked up by the player's level, so the figures can change with the level as
    // well as with the selected vehicle.
    return meta->vehicles()
        .GetSelectedVehicle()
        ->GetUpgradeRefForLevel(meta->player().level())
        ->baseDamageMultiplier;
}

}  // namespace

// The texts and the perk are fixed at construction, and `localization` is not kept. Only
// ownership, selection, damage and dps follow the meta property.
PetViewModel::PetViewModel(const MetaProperty& meta, const PetRef* pet,
                           const Ptr<IItemViewModelFactory>& itemFactory, ShowCantPayPetPrice showCantPay,
                           const ILocalization& localization)
    : petRef(pet),
      id(pet->id.ToString()),
      name(pet->lidName),
      description(pet->lidDescription),
      price(AddTo(CreateItemList(itemFactory, pet->price), *this)),
      passiveEffectInfo(GetStringSafe(localization, pet->lidPerk)),
      displayStats(pet->displayMode == PetUIMode::Stats) {
    // Without a passive supply `hasPerk` stays false and the three perk strings stay empty.
    // `passiveEffectInfo` is filled either way, as it comes from the pet itself.
    if (const SupplyRef* perk = pet->passiveSupplyRef) {
        hasPerk = true;
        perkIcon = perk->icon;
        perkName = GetStringSafe(localization, perk->lidName);
        perkInfo = GetStringSafe(localization, perk->lidDescription);
    }

    isOwned = meta.Select([pet](const Ptr<IMetaModel>& model) { return model->pets().IsOwned(pet); });
    isSelected =
        meta.Select([pet](const Ptr<IMetaModel>& model) { return model->pets().GetSelectedPetRef() == pet; });
    // `meta.Value()` is read when the command runs, so the selection goes to the current model and
    // not to the one present at construction.
    select.Subscribe(*this, [meta, pet] { meta.Value()->pets().Select(pet); });
    buy.Subscribe(*this, [meta, pet, showCantPay] {
        PetsModel& pets = meta.Value()->pets();
        // When the pet cannot be bought, the dialog is requested and the handler ends with neither
        // a purchase nor a selection.
        if (!pets.CanBuy(pet)) return showCantPay({});
        pets.Buy(pet);
        // Must come after `Buy`, since selecting a pet that is not owned throws.
        pets.Select(pet);
    });

    // Kept as a property so that `damage` and `dps` share one multiplier.
    const auto multiplier = AddTo(meta.Select(&DamageMultiplier).ToReadOnlyReactiveProperty(), *this);
    // A `uiDamage` of 3 at 112.5 percent gives 3.375, which is cut to 3.37.
    damage =
        multiplier.Select([pet](float percent) { return CutToHundredths(pet->uiDamage * percent / 100); });
    dps = multiplier.Select([pet](float percent) { return CutToHundredths(pet->uiDPS * percent / 100); });
    // Attack speed does not depend on the vehicle's multiplier, so it is a constant stream.
    attackSpeed = Observables::Return(CutToHundredths(pet->uiAttackSpeed));
}

// The order of the steps matters: the pages must exist before `StartingPage` searches them, and
// the index is set before `selectedPet` is derived, so that the shop opens on the right page.
PetShopViewModel::PetShopViewModel(const MetaProperty& meta, PetViewModelFactory petFactory,
                                   const Ptr<IModelUICollection>& models)
    : pets(AddTo(ToDisposableSelectionCollection(meta.Select(&PetsInOrder), std::move(petFactory)), *this)) {
    pets.selectionIndex.SetValue(StartingPage(meta.Value()->pets()));
    selectedPet = AddTo(ObserveSelectedElement(pets).ToReadOnlyReactiveProperty(), *this);
    next = TurnPageBy(1);
    prev = TurnPageBy(-1);

    // A null page yields a null preview rather than a read of its `petRef`. `models` is captured
    // by value because previews are still made after the constructor has returned.
    const auto previewOf = [models](const Ptr<PetViewModel>& page) {
        return page ? Make<RiderViewModel>(*models, page->petRef) : nullptr;
    };
    selectedPetView = AddTo(SwitchDisposable(selectedPet, previewOf).ToReadOnlyReactiveProperty(), *this);
    // Runs once on opening, whichever page is on show.
    meta.Value()->badges().dronesBadge->ShowAll();
}

// Each match overwrites `start`, so the last page that can be bought wins. With pages A to D, B
// and C buyable and D selected, the result is 2, for C; with none buyable it is 3, for D. A
// negative index from the search becomes 0, the first page.
int PetShopViewModel::StartingPage(const PetsModel& model) const {
    const PetRef* start = model.GetSelectedPetRef();
    for (const Ptr<PetViewModel>& page : pets) {
        if (model.CanBuy(page->petRef)) start = page->petRef;
    }
    return std::max(
        0, FindIndex(pets, [start](const Ptr<PetViewModel>& page) { return page->petRef == start; }));
}

// The range check becomes the command's own condition, so a button is disabled at its end of the
// carousel. With four pages, `next` is enabled at index 2, since 3 < 4, but not at 3; `prev` is
// not enabled at 0.
ReactiveCommand<> PetShopViewModel::TurnPageBy(int step) {
    const auto leadsToPage = [this, step](int index) {
        return index + step >= 0 && index + step < pets.Count();
    };
    const auto turn = AddTo(ObserveSelectionChange(pets).Select(leadsToPage).ToReactiveCommand(), *this);
    // The handler has no range check of its own and relies on the command's condition. It adds the
    // step to the index as it stands when the command runs.
    turn.Subscribe(*this, [this, step] { pets.selectionIndex.SetValue(pets.selectionIndex.Value() + step); });
    return turn;
}

PetShopDialogViewModel::PetShopDialogViewModel(const PetShopViewModelFactory& petShopFactory,
                                               const CurrencyBarViewModelFactory& currencyBarFactory,
                                               const TutorialBackArrow& backArrow)
    : currencyBar(AddTo(currencyBarFactory(), *this)),
      petShop(AddTo(petShopFactory(), *this)),
      backArrowEnabled(backArrow.Attach(close, "pets", *this)) {
    // The list holds copies of the pointers, so the change still reaches the bar's own counters.
    // Only these three are hidden here.
    for (const auto& counter : {currencyBar->sc, currencyBar->hc, currencyBar->energy})
        counter->visible.SetValue(false);
    // Ties the `close` command to the lifetime of the dialog.
    AddTo(close, *this);
}

// `onSubmit` is copied into the subscription, as it runs after the constructor has returned.
// Should it throw, `close` is not executed.
CantPayPetPriceDialog::CantPayPetPriceDialog(std::function<void()> onSubmit) {
    submit.Subscribe(*this, [this, onSubmit] {
        onSubmit();
        close.Execute();
    });
}

// A page's `petRef` is left out of the registration; its `id` string is what is exposed. Only the
// two dialogs name `IRootDialogViewModel` as their base.
void RegisterPetShop(TypeRegistry& types) {
    types.Class<PetViewModel>("PetViewModel")
        .Member<&PetViewModel::id>("id")
        .Member<&PetViewModel::name>("name")
        .Member<&PetViewModel::description>("description")
        .Member<&PetViewModel::buy>("buy")
        .Member<&PetViewModel::select>("select")
        .Member<&PetViewModel::isOwned>("isOwned")
        .Member<&PetViewModel::isSelected>("isSelected")
        .Member<&PetViewModel::price>("price")
        .Member<&PetViewModel::hasPerk>("hasPerk")
        .Member<&PetViewModel::perkIcon>("perkIcon")
        .Member<&PetViewModel::perkName>("perkName")
        .Member<&PetViewModel::perkInfo>("perkInfo")
        .Member<&PetViewModel::passiveEffectInfo>("passiveEffectInfo")
        .Member<&PetViewModel::displayStats>("displayStats")
        .Member<&PetViewModel::damage>("damage")
        .Member<&PetViewModel::attackSpeed>("attackSpeed")
        .Member<&PetViewModel::dps>("dps");
    types.Class<PetShopViewModel>("PetShopViewModel")
        .Member<&PetShopViewModel::pets>("pets")
        .Member<&PetShopViewModel::selectedPet>("selectedPet")
        .Member<&PetShopViewModel::selectedPetView>("selectedPetView")
        .Member<&PetShopViewModel::next>("next")
        .Member<&PetShopViewModel::prev>("prev");
    types.Class<PetShopDialogViewModel, IRootDialogViewModel>("PetShopDialogViewModel")
        .Member<&PetShopDialogViewModel::currencyBar>("currencyBar")
        .Member<&PetShopDialogViewModel::petShop>("petShop")
        .Member<&PetShopDialogViewModel::backArrowEnabled>("backArrowEnabled");
    types.Class<CantPayPetPriceDialog, IRootDialogViewModel>("CantPayPetPriceDialog")
        .Member<&CantPayPetPriceDialog::submit>("submit");
}

}  // namespace Tav::Kel
