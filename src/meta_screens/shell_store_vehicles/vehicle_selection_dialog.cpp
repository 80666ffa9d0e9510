/*
 * Drives a carousel in which one index into a sorted vehicle list decides what is on show. The
 * index and the meta model feed one stream, `shown`, from which the texts, status, price, rider
 * and visible balances are derived; the commands move the index or act on the vehicle it points
 * at. The constructor sorts the list, picks the starting index and then sets up the streams, in
 * that order because the index means a place in the sorted list. Buying ends in selecting, or in a
 * shop or a hint when the player cannot pay.
 */
#include "meta_screens/shell_store_vehicles/vehicle_selection_dialog.h"

#include "content/combat/supplies.h"
#include "content/combat/vehicles.h"
#include "content/meta/config.h"
#include "content/meta/currencies.h"
#include "rules/client/observable_extensions.h"
#include "rules/meta_models/badges_model.h"
#include "rules/meta_models/inventory_models.h"
#include "rules/meta_models/matchmaking_models.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"

namespace Tav::Kel {
namespace {

/// A mission or a level unlocks its vehicle whether or not it has been paid for.
bool IsUnlockedByBuying(const VehicleRef& vehicle) {
    // A price of 100 with both fields at 0 gives true, and the same price with unlockLvl at 5
    // gives false. unlockWinCount is not looked at, so a required number of wins does not rule out
    // buying.
    return !vehicle.price.empty() && vehicle.unlockMission <= 0 && vehicle.unlockLvl <= 0;
}

}  // namespace

VehicleSelectionDialogViewModel::VehicleSelectionDialogViewModel(
    const MetaProperty& meta, const Ptr<IModelUICollection>& models, Ptr<ILocalization> localization,
    ShowMainMenu showMainMenu, const Ptr<IItemViewModelFactory>& itemFactory, ShowBuyCurrency showBuyCurrency,
    ShowBuySoftCurrency showBuySoftCurrency, ShowLocalizedTextHint showHint,
    const CurrencyBarViewModelFactory& currencyBarFactory, const TutorialBackArrow& backArrow)
    : currencyBar(AddTo(currencyBarFactory(), *this)),
      meta_(meta),
      localization_(std::move(localization)),
      showBuyCurrency_(std::move(showBuyCurrency)),
      showBuySoftCurrency_(std::move(showBuySoftCurrency)),
      showHint_(std::move(showHint)),
      vehicles_(garage().GetAllForPlayer()) {
    // Stable, so vehicles with equal `order` keep the sequence in which the garage gave them. The
    // list is not changed after this, so an index keeps its meaning.
    std::ranges::stable_sort(vehicles_, {}, &VehicleRef::order);
    index_.SetValue(StartingIndex());

    // The selector ignores what it is sent and reads the index afresh. The model is a source as
    // well, because a purchase changes a vehicle's status without moving the index.
    const Observable<const VehicleRef*> shown = Poll(index_, meta).Select([this] { return VehicleOnShow(); });
    SetUpCurrencyBar(shown);
    SetUpCommands(shown);
    SetUpTexts(shown);
    tankView = SwitchDisposable(
        shown, [models](const VehicleRef* vehicle) { return Make<RiderViewModel>(*models, vehicle); });
    price = AddTo(CreateItemList(itemFactory, shown.Select([](const VehicleRef* vehicle) -> Amounts {
                      return vehicle->price;
                  })),
                  *this);

    meta.Value()->badges().vehiclesBadge->ShowVehicles();
    // The menu is shown before the tutorial hears of the close; showing it leaves this dialog alive.
    if (showMainMenu) close.Subscribe(*this, [showMainMenu] { showMainMenu(); });
    backArrowEnabled = backArrow.Attach(close, "vehicles", *this);
}

const VehicleRef* VehicleSelectionDialogViewModel::VehicleOnShow() const {
    return At(vehicles_, index_.Value());
}

// Asks the inventory whether it would accept the payment. A vehicle without a price counts as not
// payable, so StartingIndex does not pick it on that ground.
bool VehicleSelectionDialogViewModel::CanPay(const VehicleRef& vehicle) const {
    return !vehicle.price.empty() && meta_.Value()->inventory().DescribeTake(vehicle.price).IsAccepted();
}

// Each match overwrites the one before, so the vehicle furthest along the order wins. With A
// selected, B unlocked, C affordable and D neither, the result is 2, the place of C. With no match
// the selected vehicle remains, and it must then be in the list, or the result would be one past
// the end.
int VehicleSelectionDialogViewModel::StartingIndex() const {
    const VehicleRef* start = garage().GetSelectedVehicle();
    for (const VehicleRef* vehicle : vehicles_) {
        if (garage().IsVehicleUnlocked(vehicle) || CanPay(*vehicle)) start = vehicle;
    }
    return static_cast<int>(std::ranges::find(vehicles_, start) - vehicles_.begin());
}

void VehicleSelectionDialogViewModel::SetUpCurrencyBar(const Observable<const VehicleRef*>& shown) {
    currencyBar->scrap->visible.SetValue(false);
    currencyBar->energy->visible.SetValue(false);
    // Shows just the balances that the price uses: a price in "sc" alone hides "hc", and an empty
    // price hides both.
    shown.Subscribe(*this, [this](const VehicleRef* vehicle) {
        currencyBar->sc->visible.SetValue(vehicle->price.contains("sc"));
        currencyBar->hc->visible.SetValue(vehicle->price.contains("hc"));
    });

    const auto softAmount = [](const Ptr<IMetaModel>& model) {
        return model->currencies().GetQuantity(Require(model->initialRef()->currencySc).id);
    };
    // Compares the amounts before making text, so a model change that leaves the balance alone
    // sends nothing.
    currencySoft =
        meta_.Select(softAmount).DistinctUntilChanged().Select([](int64_t amount) { return ToText(amount); });
}

void VehicleSelectionDialogViewModel::SetUpCommands(const Observable<const VehicleRef*>& shown) {
    // For three vehicles this is 2, so `next` is enabled at 0 and 1, and `prev` at 1 and 2.
    const int last = static_cast<int>(vehicles_.size()) - 1;
    const auto isForSale = [this](const VehicleRef* vehicle) {
        return IsUnlockedByBuying(*vehicle) && !garage().IsVehicleUnlocked(vehicle);
    };
    next = AddTo(index_.Select([last](int index) { return index < last; }).ToReactiveCommand(), *this);
    prev = AddTo(index_.Select([](int index) { return index > 0; }).ToReactiveCommand(), *this);
    buy = AddTo(shown.Select(isForSale).ToReactiveCommand(), *this);

    // Must follow the assignments above, which replace the command objects. The handlers check no
    // bounds, as each command is disabled at its own end of the list.
    next.Subscribe(*this, [this] { index_.SetValue(index_.Value() + 1); });
    prev.Subscribe(*this, [this] { index_.SetValue(index_.Value() - 1); });
    buy.Subscribe(*this, [this] { Buy(); });
    select.Subscribe(*this, [this] { garage().SelectVehicle(VehicleOnShow()); });
    perkInfo.Subscribe(*this, [this] { isPerkPanelOpen_.SetValue(!isPerkPanelOpen_.Value()); });
}

void VehicleSelectionDialogViewModel::SetUpTexts(const Observable<const VehicleRef*>& shown) {
    title = shown.Select(
        [this](const VehicleRef* vehicle) { return localization_->GetString(vehicle->locName); });

    const auto upgrade =
        shown.Select([this](const VehicleRef* vehicle) { return garage().GetVehicleUpgradeRef(vehicle); });
    damage = upgrade.Select([](const VehicleUpgradeRef* figures) { return ToText(figures->uiDamage); });
    health = upgrade.Select([](const VehicleUpgradeRef* figures) { return ToText(figures->health); });

    const auto perk = shown.Select(
        [this](const VehicleRef* vehicle) { return FindPerkSupply(*meta_.Value()->reference(), *vehicle); });
    // Takes a pointer to the string field, so that title and description share the case of a
    // vehicle without a perk, whose null supply gives an empty text.
    const auto perkText = [this, perk](std::string SupplyRef::* id) {
        return perk.Select([this, id](const SupplyRef* supply) {
            return supply ? localization_->GetString(supply->*id) : "";
        });
    };
    perkTitle = perkText(&SupplyRef::lidName);
    perkDescription = perkText(&SupplyRef::lidDescription);
    perkImage = perk.Select([](const SupplyRef* supply) { return supply ? supply->icon : ""; });
    // The switch keeps its state when another vehicle comes on show, but a vehicle without a perk
    // hides the panel regardless.
    perkVisible = perk.CombineLatest(isPerkPanelOpen_,
                                     [](const SupplyRef* supply, bool isOpen) { return supply && isOpen; });

    selectText = shown.Select([this](const VehicleRef* vehicle) { return StatusOf(vehicle).text; });
    // Sent as the enumerator's number, from 0 for Select to 5 for Purchase, so reordering
    // VehicleDialogState changes what the view receives.
    vehicleStatus =
        shown.Select([this](const VehicleRef* vehicle) { return static_cast<int>(StatusOf(vehicle).state); });
}

// The first condition that applies wins: a locked vehicle with both a mission and a level reports
// the mission. Price comes last, so Purchase means that no other requirement is set.
VehicleSelectionDialogViewModel::Status VehicleSelectionDialogViewModel::StatusOf(
    const VehicleRef* vehicle) const {
    using enum VehicleDialogState;
    const auto text = [this](const char* id, auto... arguments) {
        return Format(localization_->GetString(id), arguments...);
    };

    if (vehicle == garage().GetSelectedVehicle()) return {Selected, localization_->GetString("LID_SELECTED")};
    if (!garage().IsVehicleUnlocked(vehicle)) {
        if (vehicle->unlockMission > 0)
            return {UnlockAtStage, text("LID_UNLOCK_AT_STAGE", vehicle->unlockMission)};
        if (vehicle->unlockWinCount > 0) {
            // Counts down: with 10 wins required and 7 won, the text says 3.
            const int64_t winsLeft = vehicle->unlockWinCount - meta_.Value()->matchmaking().totalWinCount();
            return {WinMorePvpMatches, text("LID_WIN_MORE_PVP_MATCHES", winsLeft)};
        }
        if (vehicle->unlockLvl > 0) return {ReachLevel, text("LID_REACH_LEVEL", vehicle->unlockLvl)};
        // The text stays empty here; the amounts are given by `price`.
        if (!vehicle->price.empty()) return {Purchase, ""};
    }
    // Reached by an unlocked vehicle that is not selected, and also by a locked one with neither a
    // condition nor a price.
    return {Select, text("LID_SELECT")};
}

void VehicleSelectionDialogViewModel::Buy() {
    const VehicleRef* vehicle = VehicleOnShow();
    if (CanPay(*vehicle)) {
        garage().Buy(vehicle);
        // Goes through the command, so whoever subscribes to `select` reacts as to a press. It
        // acts on the vehicle on show, which is the one just bought as long as the index has not
        // moved.
        select.Execute();
        return;
    }
    // `buy` is enabled only for a vehicle with a price, so there is a first entry. That entry's
    // currency alone decides which shop opens.
    const EntityRefId& currency = vehicle->price.front().first;
    if (currency == "sc") {
        showBuySoftCurrency_({});
    } else if (currency == "hc") {
        showBuyCurrency_({});
    } else {
        showHint_("LID_NOT_ENOUGH_MONEY_FOR_VEHICLE");
    }
}

// The index and the panel's switch are not registered, so a view changes them through `next`,
// `prev` and `perkInfo`.
void RegisterVehicleSelectionDialog(TypeRegistry& types) {
    types.Class<VehicleSelectionDialogViewModel, IRootDialogViewModel>("VehicleSelectionDialogViewModel")
        .Member<&VehicleSelectionDialogViewModel::perkInfo>("perkInfo")
        .Member<&VehicleSelectionDialogViewModel::select>("select")
        .Member<&VehicleSelectionDialogViewModel::next>("next")
        .Member<&VehicleSelectionDialogViewModel::prev>("prev")
        .Member<&VehicleSelectionDialogViewModel::buy>("buy")
        .Member<&VehicleSelectionDialogViewModel::tankView>("tankView")
        .Member<&VehicleSelectionDialogViewModel::title>("title")
        .Member<&VehicleSelectionDialogViewModel::perkTitle>("perkTitle")
        .Member<&VehicleSelectionDialogViewModel::perkDescription>("perkDescription")
        .Member<&VehicleSelectionDialogViewModel::perkImage>("perkImage")
        .Member<&VehicleSelectionDialogViewModel::perkVisible>("perkVisible")
        .Member<&VehicleSelectionDialogViewModel::damage>("damage")
        .Member<&VehicleSelectionDialogViewModel::health>("health")
        .Member<&VehicleSelectionDialogViewModel::selectText>("selectText")
        .Member<&VehicleSelectionDialogViewModel::vehicleStatus>("vehicleStatus")
        .Member<&VehicleSelectionDialogViewModel::price>("price")
        .Member<&VehicleSelectionDialogViewModel::currencySoft>("currencySoft")
        .Member<&VehicleSelectionDialogViewModel::backArrowEnabled>("backArrowEnabled")
        .Member<&VehicleSelectionDialogViewModel::currencyBar>("currencyBar");
}

}  // namespace Tav::Kel
