/*
 * Decides from the reference data and the game state which vehicles and pets are on offer,
 * unlocked, owned and selected. Selecting a vehicle and finding the last unlocked one both rely on
 * IsVehicleUnlocked, while buying relies on ownership. Vehicle purchases are kept as a list of
 * ids, pets as a map. PetsRules initializes its part of the state in its constructor, before its
 * other methods read it.
 */
#include "rules/rules/vehicle_rules.h"

#include <algorithm>

#include "content/combat/missions.h"
#include "content/combat/pets.h"
#include "content/combat/vehicles.h"
#include "content/meta/config.h"
#include "content/meta/progression.h"
#include "rules/rules/play_rules.h"
#include "rules/state/game_state_initializer.h"

namespace Tav::Kel {

const VehicleRef* VehicleRules::GetSelectedVehicleRef() const {
    return playRules_.reference->Get<VehicleRef>(playRules_.gameState.vehicles->vehicleId);
}

void VehicleRules::SetSelectedVehicleRef(const VehicleRef* vehicleRef) {
    if (IsVehicleUnlocked(vehicleRef)) playRules_.gameState.vehicles->vehicleId = vehicleRef->id;
}

bool VehicleRules::IsVehicleUnlocked(const VehicleRef* vehicleRef) const {
    const VehicleRef& vehicle = Require(vehicleRef);
    if (vehicle.unlockMission > 0) {
        const MissionRef* next = playRules_.missions.GetNextMission(MissionType::Campaign);
        // The mission itself must be behind the player: with unlockMission 5, a next index of 5 is
        // still locked and 6 is unlocked. With no next campaign mission, the vehicle is unlocked.
        return !next || vehicle.unlockMission < next->index;
    }
    if (vehicle.unlockLvl > 0) return playRules_.player.GetCurrentLevelRef()->level >= vehicle.unlockLvl;
    // Reached only without a mission or level condition. For vehicles that have one, a purchase
    // does not change the answer.
    return IsOwned(vehicle);
}

bool VehicleRules::IsOwned(const VehicleRef& vehicle) const {
    // The starting vehicle is owned without an entry in the purchased list, so Buy refuses it.
    return vehicle.id == playRules_.initialRef->scooterId ||
           std::ranges::count(playRules_.gameState.vehicles->purchased, vehicle.id) > 0;
}

const VehicleUpgradeRef* VehicleRules::GetSelectedVehicleUpgradeRef(const VehicleRef* vehicleRef) const {
    // The index counts from zero and levels from one: index 0 asks for the upgrade of level 1.
    return Require(vehicleRef).GetUpgradeRefForLevel(playRules_.player.GetCurrentLevelIndex() + 1);
}

std::vector<const VehicleRef*> VehicleRules::GetAllForPlayers() const {
    const auto isOffered = [this](const VehicleRef* vehicle) {
        // Rating and win count only put a vehicle on offer here; IsVehicleUnlocked does not look
        // at them.
        const bool hasCondition = vehicle->unlockMission > 0 || vehicle->unlockLvl > 0 ||
                                  vehicle->unlockRating > 0 || vehicle->unlockWinCount > 0;
        return hasCondition || !vehicle->price.empty() || vehicle->id == playRules_.initialRef->scooterId;
    };
    return playRules_.orielReferences.GetAll<VehicleRef>().Where(isOffered).ToList();
}

const VehicleRef* VehicleRules::GetLastUnlocked() const {
    std::vector<const VehicleRef*> vehicles = GetAllForPlayers();
    // Ascending and stable, so among unlocked vehicles of equal order the one listed last is
    // returned.
    std::ranges::stable_sort(vehicles, {}, &VehicleRef::order);
    return QueryWrapper::Wrap(vehicles).LastOrDefault(
        [this](const VehicleRef* vehicle) { return IsVehicleUnlocked(vehicle); });
}

bool VehicleRules::Buy(const VehicleRef* vehicleRef) {
    if (IsOwned(Require(vehicleRef))) return false;
    return BuySomething(playRules_, vehicleRef->price, [vehicleRef](PlayRules& rules) {
        rules.gameState.vehicles->purchased.push_back(vehicleRef->id);
    });
}

PetsRules::PetsRules(PlayRules& playRules) : playRules_(playRules) {
    GameStateInitializer::InitializePetsState(playRules.gameState);
}

bool PetsRules::IsOwned(const PetRef* petRef) const {
    // The key alone decides, whatever value it maps to.
    return playRules_.gameState.petsState->ownedPets.contains(Require(petRef).id);
}

bool PetsRules::CanBuy(const PetRef* petRef) const {
    // IsOwned comes first because it passes petRef through Require before the price is read.
    return !IsOwned(petRef) && playRules_.inventory.CanTake(petRef->price);
}

void PetsRules::Buy(const PetRef* petRef) {
    if (!CanBuy(petRef)) throw InvalidOperationException("Can't buy pet " + petRef->id.id());
    playRules_.inventory.Take(petRef->price);
    playRules_.gameState.petsState->ownedPets[petRef->id] = true;
}

const PetRef* PetsRules::GetSelectedPetRef() const {
    const EntityRefId& id = playRules_.gameState.petsState->selectedPetId;
    // A null id means that nothing is selected, so it is not looked up.
    return id.IsNull() ? nullptr : playRules_.reference->Get<PetRef>(id);
}

void PetsRules::Select(const PetRef* petRef) {
    if (!IsOwned(petRef)) {
        throw InvalidOperationException("Can't select pet that is not owned petId=" + petRef->id.id());
    }
    playRules_.gameState.petsState->selectedPetId = petRef->id;
}

}  // namespace Tav::Kel
