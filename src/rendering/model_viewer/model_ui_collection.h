// The stage of all model previews of the menus. Each model stands in a slot of its own, out of the others'
// sight. The lights are on only while some model is shown.
#pragma once

#include <vector>

#include "engine/scene/handle.h"
#include "rendering/model_viewer/model_ui.h"

namespace Tav {

class ModelRenderer;
class SceneNode;

class ModelUICollection : public WithCompositeDisposable, public IModelUICollection {
public:
    /// `rootUrl` names the template that holds the lights. Throws if there is none.
    explicit ModelUICollection(const std::string& rootUrl);

    // These throw, and take no slot, if the record's template is missing.
    Ptr<IVehicleModelUI> CreateBikeUIModel(const Kel::VehicleRef& vehicleRef,
                                           const std::string& scheme) override;
    Ptr<IChestModelUI> CreateChestUIModel(const Kel::ChestRef& chestRef, const std::string& scheme) override;
    Ptr<IVehicleModelUI> CreatePetUIModel(const Kel::PetRef& petRef, const std::string& scheme) override;

private:
    Ptr<ModelRenderer> CreateRenderer(const std::string& templatePath, const std::string& scheme);
    int GetFreeSlot();
    void Remove(int slot);

    Handle<SceneNode> root_;
    std::vector<Handle<SceneNode>> lights_;  ///< The directional ones first.
    std::vector<int> slots_;
};

}  // namespace Tav
