/*
 * Shows 3D models as textures that can be dragged, and builds the announcement of a vehicle with
 * its perk. The constructors of the preview differ only in where the model comes from; each hands
 * a stream to `Show`, which keeps the latest model in `model_`, derives the image from it and
 * routes the drag commands to it. The announcement makes a model of its own, uses only its
 * texture, and finds its perk through `FindPerkSupply`.
 */
#include "meta_screens/shell_store_vehicles/rider_view_model.h"

#include "content/combat/pets.h"
#include "content/combat/supplies.h"
#include "content/combat/vehicles.h"
#include "reference/reference.h"
#include "rendering/model_viewer/model_ui.h"
#include "rules/client/observable_extensions.h"
#include "rules/meta_models/inventory_models.h"
#include "runtime/reflection/type_registry.h"
#include "services/resources/game_texture.h"

namespace Tav::Kel {

const SupplyRef* FindPerkSupply(const IReference& reference, const VehicleRef& vehicle) {
    // Without this check a null perk would match a drop whose `effectRef` is null as well.
    if (!vehicle.perkRef) return nullptr;
    for (const SupplyRef* supply : reference.GetAll<SupplyRef>()) {
        // Supplies may have other kinds of drop; for those the cast gives null and the supply is
        // passed over.
        const auto* drop = As<EffectSupplyDropRef>(supply->dropRef);
        if (drop && drop->effectRef == vehicle.perkRef) return supply;
    }
    return nullptr;
}

RiderViewModel::RiderViewModel(const MetaProperty& meta, const Ptr<IModelUICollection>& models) {
    const auto selected =
        meta.Select([](const Ptr<IMetaModel>& model) { return model->vehicles().GetSelectedVehicle(); });
    // The meta property emits on changes that leave the vehicle as it was. `DistinctUntilChanged`
    // keeps those from building a new model and interrupting a drag.
    Show(SwitchDisposable(selected.DistinctUntilChanged(), [models](const VehicleRef* vehicle) {
        return models->CreateBikeUIModel(*vehicle, vehicle->uiModelSettings);
    }));
}

// The stream only carries the model, so `AddTo` is what ties its lifetime to this view model.
RiderViewModel::RiderViewModel(IModelUICollection& models, const VehicleRef* vehicle) {
    Show(Observables::Return(AddTo(models.CreateBikeUIModel(*vehicle, vehicle->uiModelSettings), *this)));
}

// The pet's model goes through the same `Show` as a vehicle's, so image and dragging work alike.
RiderViewModel::RiderViewModel(IModelUICollection& models, const PetRef* petRef) {
    Show(Observables::Return(AddTo(models.CreatePetUIModel(*petRef, petRef->uiModelSettings), *this)));
}

void RiderViewModel::Show(const Observable<Ptr<IVehicleModelUI>>& models) {
    // `model_` starts out null and the image below dereferences it, so this subscription comes
    // first. The source must not deliver a null model.
    models.Subscribe(*this, [this](const Ptr<IVehicleModelUI>& model) { model_.SetValue(model); });
    imageRacer = model_.Select(
        [](const Ptr<IVehicleModelUI>& model) { return GetGameTexture(*model->modelRenderer()); });
    // The handlers read `model_` when they run, so a drag reaches the current model even after the
    // vehicle has changed. Only the horizontal part counts: a delta of (5, 3) drags by 5.
    actionMoveStart.Subscribe(*this, [this] { model_.Value()->StartDrag(); });
    actionMoveEnd.Subscribe(*this, [this] { model_.Value()->StopDrag(); });
    actionMove.Subscribe(*this, [this](const Vector2& delta) { model_.Value()->Drag(delta.x); });
}

// Needs a model in `model_`, which the constructors supply through `Show`.
void RiderViewModel::PlayVehicleAppearance() {
    model_.Value()->StartAppearance();
}

UnlockScooterFanfareViewModel::UnlockScooterFanfareViewModel(const MetaProperty& meta,
                                                             const VehicleRef* vehicleRef,
                                                             IModelUICollection& models)
    : vehicleName(Observables::Return<LocalizedStringId>(vehicleRef->locName)),
      vehicleDescription(Observables::Return<LocalizedStringId>(vehicleRef->locDesc)) {
    // Only the texture is passed on, so without `AddTo` nothing here would hold the model once the
    // constructor returns.
    const auto model = AddTo(models.CreateBikeUIModel(*vehicleRef, vehicleRef->uiModelSettings), *this);
    scooter = Observables::Return(GetGameTexture(*model->modelRenderer()));

    // The lookup is repeated for each meta value. Dropping null keeps the three streams below from
    // dereferencing a missing supply.
    const auto perk = meta.Select([vehicleRef](const Ptr<IMetaModel>& game) {
                              return FindPerkSupply(*game->reference(), *vehicleRef);
                          })
                          .Where([](const SupplyRef* supply) { return supply != nullptr; });
    perkName = perk.Select([](const SupplyRef* supply) { return LocalizedStringId(supply->lidName); });
    perkDescription =
        perk.Select([](const SupplyRef* supply) { return LocalizedStringId(supply->lidDescription); });
    perkIcon = perk.Select([](const SupplyRef* supply) { return supply->icon; });
}

// `PlayVehicleAppearance` is not registered, and the preview has no dialog base, unlike the
// announcement.
void RegisterModelPreviews(TypeRegistry& types) {
    types.Class<RiderViewModel>("RiderViewModel")
        .Member<&RiderViewModel::imageRacer>("imageRacer")
        .Member<&RiderViewModel::actionMoveStart>("actionMoveStart")
        .Member<&RiderViewModel::actionMoveEnd>("actionMoveEnd")
        .Member<&RiderViewModel::actionMove>("actionMove");
    types.Class<UnlockScooterFanfareViewModel, IRootDialogViewModel>("UnlockScooterFanfareViewModel")
        .Member<&UnlockScooterFanfareViewModel::scooter>("scooter")
        .Member<&UnlockScooterFanfareViewModel::vehicleName>("vehicleName")
        .Member<&UnlockScooterFanfareViewModel::vehicleDescription>("vehicleDescription")
        .Member<&UnlockScooterFanfareViewModel::perkName>("perkName")
        .Member<&UnlockScooterFanfareViewModel::perkDescription>("perkDescription")
        .Member<&UnlockScooterFanfareViewModel::perkIcon>("perkIcon")
        .Member<&UnlockScooterFanfareViewModel::skip>("skip");
}

}  // namespace Tav::Kel
