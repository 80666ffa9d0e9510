// Which vehicles and pets the player may see, owns and takes into a match.
#pragma once

#include <vector>

#include "content/fwd.h"

namespace Tav::Kel {

class PlayRules;

class VehicleRules {
public:
    explicit VehicleRules(PlayRules& playRules) : playRules_(playRules) {}

    const VehicleRef* GetSelectedVehicleRef() const;
    /// Does nothing for a vehicle that is locked.
    void SetSelectedVehicleRef(const VehicleRef* vehicleRef);
    /// By its mission if it names one, else by its level if it names one, else by being owned.
    bool IsVehicleUnlocked(const VehicleRef* vehicleRef) const;
    /// The upgrade of the given vehicle, selected or not, at the player's level.
    const VehicleUpgradeRef* GetSelectedVehicleUpgradeRef(const VehicleRef* vehicleRef) const;
    /// The starting vehicle and those with a price or a condition. The others are for bots only.
    std::vector<const VehicleRef*> GetAllForPlayers() const;
    /// The unlocked one with the highest `order`, or null.
    const VehicleRef* GetLastUnlocked() const;
    /// False, and nothing changes, when the player owns it already or cannot pay.
    bool Buy(const VehicleRef* vehicleRef);

private:
    bool IsOwned(const VehicleRef& vehicle) const;

    PlayRules& playRules_;
};

class PetsRules {
public:
    explicit PetsRules(PlayRules& playRules);

    bool IsOwned(const PetRef* petRef) const;
    bool CanBuy(const PetRef* petRef) const;
    /// Throws unless CanBuy.
    void Buy(const PetRef* petRef);
    /// Null until the first selection.
    const PetRef* GetSelectedPetRef() const;
    /// Throws unless the pet is owned.
    void Select(const PetRef* petRef);

private:
    PlayRules& playRules_;
};

}  // namespace Tav::Kel
