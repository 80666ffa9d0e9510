// Live 3D previews of a vehicle or a pet. Each owns its model, and frees its camera and texture with itself.
#pragma once

#include "foundation/di/delegate.h"
#include "rules/meta_models/meta_model.h"
#include "runtime/math/vector.h"
#include "services/localization/localized_string_id.h"
#include "shell/screens/dialog_contracts.h"

namespace Tav {
class IGameTexture;
class IModelUICollection;
class IReference;
class IVehicleModelUI;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

/// The first supply that drops the vehicle's perk. Null without a perk, or without such a supply.
const SupplyRef* FindPerkSupply(const IReference& reference, const VehicleRef& vehicle);

/// Its template, "Rider", fills the node it is put in; dragging turns the model.
class RiderViewModel final : public WithCompositeDisposable {
public:
    /// Follows the selected vehicle.
    RiderViewModel(const MetaProperty& meta, const Ptr<IModelUICollection>& models);
    RiderViewModel(IModelUICollection& models, const VehicleRef* vehicle);
    RiderViewModel(IModelUICollection& models, const PetRef* petRef);

    Observable<Ptr<IGameTexture>> imageRacer;
    ReactiveCommand<> actionMoveStart;
    ReactiveCommand<> actionMoveEnd;
    ReactiveCommand<Vector2> actionMove;

    void PlayVehicleAppearance();

private:
    void Show(const Observable<Ptr<IVehicleModelUI>>& models);

    ReactiveProperty<Ptr<IVehicleModelUI>> model_;
};

struct RiderViewModelFactory : Delegate<Ptr<RiderViewModel>()> {
    using Delegate::Delegate;
};

struct RiderViewModelState {
    ReactiveCommand<bool> buttonRaceVisible;
};

/// Announces a vehicle. The perk's streams are silent for a vehicle without one.
class UnlockScooterFanfareViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    UnlockScooterFanfareViewModel(const MetaProperty& meta, const VehicleRef* vehicleRef,
                                  IModelUICollection& models);

    Observable<Ptr<IGameTexture>> scooter;
    Observable<LocalizedStringId> vehicleName;
    Observable<LocalizedStringId> vehicleDescription;
    Observable<LocalizedStringId> perkName;
    Observable<LocalizedStringId> perkDescription;
    Observable<std::string> perkIcon;
    ReactiveCommand<> skip;
};

void RegisterModelPreviews(TypeRegistry& types);

}  // namespace Tav::Kel
