// What the player has: currencies, vehicles and pets.
#pragma once

#include <vector>

#include "content/fwd.h"
#include "rules/meta_models/meta_events.h"

namespace Tav::Kel {

class CurrencyMetaModel {
public:
    explicit CurrencyMetaModel(PlayRules& playRules) : playRules_(playRules) {}

    /// Throws unless `id` names a currency.
    int64_t GetQuantity(const EntityRefId& id) const;
    /// Zero when it does not recover, is full, or the clock reads before the start of its recovery.
    TimeSpan GetTimeUntilNextRecover(const CurrencyRef* currency) const;
    /// Assumes one unit per interval. The longest time span for a currency that recovers without a cap.
    TimeSpan GetTimeUntilFullRecovery(const CurrencyRef* currency) const;

private:
    PlayRules& playRules_;
};

class InventoryModel {
public:
    explicit InventoryModel(PlayRules& playRules) : playRules_(playRules) {}

    /// Whether the price could be paid. Takes nothing.
    InventoryTakeReport DescribeTake(const Amounts& items) const;

private:
    PlayRules& playRules_;
};

class VehiclesMetaModel {
public:
    explicit VehiclesMetaModel(MetaContext context);

    const std::vector<const VehicleRef*>& GetAllForPlayer() const { return scooters_; }
    bool IsVehicleUnlocked(const VehicleRef* vehicle) const;
    const VehicleRef* GetSelectedVehicle() const;
    /// At the player's level.
    const VehicleUpgradeRef* GetVehicleUpgradeRef() const {
        return GetVehicleUpgradeRef(GetSelectedVehicle());
    }
    const VehicleUpgradeRef* GetVehicleUpgradeRef(const VehicleRef* vehicle) const;
    const VehicleRef* GetLastUnlocked() const;

    void SelectVehicle(const VehicleRef* vehicle);
    /// Does nothing when the player owns it or cannot pay.
    void Buy(const VehicleRef* vehicle);

private:
    MetaContext context_;
    std::vector<const VehicleRef*> scooters_;
};

class PetsModel {
public:
    explicit PetsModel(MetaContext context) : context_(context) {}

    const std::vector<const PetRef*>& petRefs() const;
    bool IsOwned(const PetRef* pet) const;
    bool CanBuy(const PetRef* pet) const;
    /// Null until the first selection.
    const PetRef* GetSelectedPetRef() const;

    /// Throws unless the pet is owned.
    void Select(const PetRef* pet);
    /// Throws unless CanBuy.
    void Buy(const PetRef* pet);

private:
    MetaContext context_;
};

}  // namespace Tav::Kel
