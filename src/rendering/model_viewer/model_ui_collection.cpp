/*
 * Turns a content record into a live preview: the model's template is copied under one shared
 * root, drawn by a renderer in a slot of its own, and wrapped in the UI class that suits it. The
 * UI owns the renderer, and the renderer carries a callback that gives its slot back on disposal.
 * The slots still in use then decide whether the shared lights stay on.
 */
#include "rendering/model_viewer/model_ui_collection.h"

#include "content/combat/pets.h"
#include "content/combat/vehicles.h"
#include "content/meta/chests.h"
#include "engine/graphics/light.h"
#include "rendering/model_viewer/model_renderer.h"
#include "rendering/model_viewer/model_uis.h"
#include "services/resources/resource_manager.h"

namespace Tav {
namespace {

// Throws instead of returning null, so callers can instantiate the result unchecked.
const SceneNode& RequireTemplate(const std::string& path) {
    const SceneNode* found = ResourceManager::LoadAsset<SceneNode>(path);
    if (!found) throw KeyNotFoundException("There is no template '" + path + "'");
    return *found;
}

/// Extensions play no part in asset paths, so a template's own properties have the same path as it has.
Ptr<ModelRendererProperties> LoadRenderProperties(const std::string& templatePath,
                                                  const std::string& scheme) {
    return ResourceManager::LoadAsset<ModelRendererProperties>(scheme.empty() ? templatePath : scheme);
}

template <class UI>
Ptr<UI> MakeUI(const Ptr<ModelRenderer>& renderer) {
    return Make<UI>(*renderer->model(), renderer);
}

}  // namespace

ModelUICollection::ModelUICollection(const std::string& rootUrl)
    : root_(&Instantiate(RequireTemplate(rootUrl))) {
    KeepAcrossScenes(*root_);
    std::vector<Light*> lights = root_->GetComponentsInChildren<Light>();
    // Stable, so the directional lights keep their order among themselves, and so do the others.
    std::ranges::stable_partition(lights,
                                  [](const Light* light) { return light->type == LightType::Directional; });
    for (const Light* light : lights) {
        lights_.emplace_back(&light->sceneNode());
        light->sceneNode().SetActive(false);
    }
    // Tested when it runs, because the root may have been destroyed before the collection is
    // disposed.
    Add([root = root_] {
        if (root) Destroy(root);
    });
}

Ptr<IVehicleModelUI> ModelUICollection::CreateBikeUIModel(const Kel::VehicleRef& vehicleRef,
                                                          const std::string& scheme) {
    return MakeUI<VehicleModelUi>(CreateRenderer(vehicleRef.uiModel, scheme));
}

Ptr<IChestModelUI> ModelUICollection::CreateChestUIModel(const Kel::ChestRef& chestRef,
                                                         const std::string& scheme) {
    return MakeUI<ChestModelUI>(CreateRenderer(chestRef.uiModel, scheme));
}

Ptr<IVehicleModelUI> ModelUICollection::CreatePetUIModel(const Kel::PetRef& petRef,
                                                         const std::string& scheme) {
    return MakeUI<VehicleModelUi>(CreateRenderer(petRef.uiModel, scheme));
}

Ptr<ModelRenderer> ModelUICollection::CreateRenderer(const std::string& templatePath,
                                                     const std::string& scheme) {
    const Ptr<ModelRendererProperties> properties = LoadRenderProperties(templatePath, scheme);
    SceneNode& root = *root_;
    const int slot = GetFreeSlot();
    const auto renderer = Make<ModelRenderer>(properties, Instantiate(RequireTemplate(templatePath), &root),
                                              root, lights_, slot);
    // Recorded once the renderer exists: if the template is missing, the throw comes first and the
    // slot stays free.
    slots_.push_back(slot);
    // Held weakly, as a renderer may outlive the collection; there is then no slot left to give
    // back.
    renderer->Add([collection = WeakPtr<ModelUICollection>(Share(this)), slot] {
        if (const Ptr<ModelUICollection> alive = collection.lock()) alive->Remove(slot);
    });
    return renderer;
}

// The lowest number not in use: with slots 0 and 2 taken, the next model gets 1.
int ModelUICollection::GetFreeSlot() {
    int slot = 0;
    while (std::ranges::count(slots_, slot) > 0) ++slot;
    return slot;
}

// The slot is erased before the lights are set, so the last preview to go finds the list empty and
// turns them off.
void ModelUICollection::Remove(int slot) {
    std::erase(slots_, slot);
    for (const Handle<SceneNode>& light : lights_) {
        if (light) light->SetActive(!slots_.empty());
    }
}

}  // namespace Tav
