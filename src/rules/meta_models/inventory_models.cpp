/*
 * Answers the menus' questions about currencies, vehicles and pets from the play rules, and
 * carries out selections and purchases. An operation that changes something calls the rules, then
 * commits, and a purchase is logged last. The currency and inventory models only read, so they
 * hold the rules without the means to save or signal.
 */
#include "rules/meta_models/inventory_models.h"

#include "content/combat/pets.h"
#include "content/combat/vehicles.h"
#include "content/meta/currencies.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/saturating.h"

namespace Tav::Kel {
namespace {

// A count too large for ticks stays at the limit of the range instead of wrapping round to the
// other sign.
TimeSpan Seconds(int64_t count) {
    return TimeSpan(SaturatingMul(count, TimeSpan::TicksPerSecond));
}

// Both Buy methods call this after their commit, so a purchase that was refused or failed to save
// is not logged.
void LogPurchase(const PlayRules& rules, const EntityRef& item, const std::string& reasonType,
                 const Amounts& price) {
    rules.LogEcoEvent(item.id.ToString(), reasonType, price, {{item.id, 1}});
}

}  // namespace

int64_t CurrencyMetaModel::GetQuantity(const EntityRefId& id) const {
    return playRules_.currencyRules.GetQuantity(id);
}

TimeSpan CurrencyMetaModel::GetTimeUntilNextRecover(const CurrencyRef* currency) const {
    const PersistentRules& persistent = playRules_.persistent;
    const int interval = persistent.Interval(Require(currency));
    // A quantity above the cap counts as full too.
    if (currency->interval < 1 || persistent.GetCurrentQuantity(currency) >= persistent.Cap(*currency))
        return {};

    const int64_t passed =
        persistent.SecondsPassedSinceStartTime(currency, playRules_.timeContext->utcTime());
    // With the clock before the start nothing is on its way: no countdown, rather than one that runs out
    // with nothing arriving.
    if (passed < 0) return {};
    // With an interval of 300 and 700 seconds passed, 100 belong to the current unit and 200
    // remain. At exactly 600 the result is a whole interval, not 0, which keeps zero free to mean
    // that there is no countdown.
    return Seconds(interval - passed % interval);
}

TimeSpan CurrencyMetaModel::GetTimeUntilFullRecovery(const CurrencyRef* currency) const {
    const PersistentRules& persistent = playRules_.persistent;
    const TimeSpan next = GetTimeUntilNextRecover(currency);
    if (next == TimeSpan()) return next;

    // At least 1 here, since a full currency has returned above. With a cap of 10, a quantity of
    // 7, an interval of 300 and 200 seconds to the next unit, 3 are missing: 200 for the first and
    // 2 * 300 for the others give 800. The saturating steps keep a huge cap from overflowing.
    const int64_t missing = SaturatingSub(persistent.Cap(*currency), persistent.GetCurrentQuantity(currency));
    const TimeSpan rest = Seconds(SaturatingMul(missing - 1, persistent.Interval(*currency)));
    return TimeSpan(SaturatingAdd(next.Ticks(), rest.Ticks()));
}

InventoryTakeReport InventoryModel::DescribeTake(const Amounts& items) const {
    return playRules_.inventory.DescribeTake(items);
}

// The list is taken once, and GetAllForPlayer keeps returning this copy.
VehiclesMetaModel::VehiclesMetaModel(MetaContext context)
    : context_(context), scooters_(context.rules.vehicles.GetAllForPlayers()) {}

bool VehiclesMetaModel::IsVehicleUnlocked(const VehicleRef* vehicle) const {
    return context_.rules.vehicles.IsVehicleUnlocked(vehicle);
}

const VehicleRef* VehiclesMetaModel::GetSelectedVehicle() const {
    return context_.rules.vehicles.GetSelectedVehicleRef();
}

const VehicleUpgradeRef* VehiclesMetaModel::GetVehicleUpgradeRef(const VehicleRef* vehicle) const {
    return context_.rules.vehicles.GetSelectedVehicleUpgradeRef(vehicle);
}

const VehicleRef* VehiclesMetaModel::GetLastUnlocked() const {
    return context_.rules.vehicles.GetLastUnlocked();
}

void VehiclesMetaModel::SelectVehicle(const VehicleRef* vehicle) {
    context_.rules.vehicles.SetSelectedVehicleRef(vehicle);
    context_.Commit();
}

void VehiclesMetaModel::Buy(const VehicleRef* vehicle) {
    // A refused purchase is neither saved, signalled nor logged.
    if (!context_.rules.vehicles.Buy(vehicle)) return;
    context_.Commit();
    LogPurchase(context_.rules, *vehicle, "vehicle", vehicle->price);
}

const std::vector<const PetRef*>& PetsModel::petRefs() const {
    return context_.rules.reference->GetAll<PetRef>();
}

bool PetsModel::IsOwned(const PetRef* pet) const {
    return context_.rules.pets.IsOwned(pet);
}

bool PetsModel::CanBuy(const PetRef* pet) const {
    return context_.rules.pets.CanBuy(pet);
}

const PetRef* PetsModel::GetSelectedPetRef() const {
    return context_.rules.pets.GetSelectedPetRef();
}

void PetsModel::Select(const PetRef* pet) {
    context_.rules.pets.Select(pet);
    context_.Commit();
}

// Unlike the purchase of a vehicle, a refusal here is an exception from the rules, which leaves
// before anything is committed or logged.
void PetsModel::Buy(const PetRef* pet) {
    context_.rules.pets.Buy(pet);
    context_.Commit();
    LogPurchase(context_.rules, *pet, "pet", pet->price);
}

}  // namespace Tav::Kel
