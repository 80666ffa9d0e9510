// kel-derive-assets FOLDER: writes what follows from the project's assets into FOLDER, which the game
// searches too.
//   reference.xml     all of assets/Reference/, as one document
//   road_graphs.json  the layout of every level scene that a track names
//   tanks.json        the muzzle of every vehicle and pet
#include <cstdio>

#include "app/game.h"
#include "content/combat/missions.h"
#include "content/combat/pets.h"
#include "content/combat/vehicles.h"
#include "content/registration/serialization_initializer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "foundation/json/json.h"
#include "foundation/math/conversions.h"
#include "match_views/units/pet_view.h"
#include "match_views/units/player_view.h"
#include "reference/xml_reference_reader.h"
#include "rules/state/game_state_serialization.h"
#include "runtime/base/format.h"
#include "runtime/base/stream.h"
#include "runtime/reflection/type_registry.h"
#include "services/resources/reference_source.h"
#include "services/resources/resource_manager.h"
#include "simulation/scene/way_points.h"
#include "simulation/world/tanks_data.h"

namespace Tav::Kel {
namespace {

namespace fs = std::filesystem;

OrderedMap<std::string, RoadGraph> DeriveRoadGraphs(const IReference& reference) {
    OrderedMap<std::string, RoadGraph> graphs;
    for (const TrackRef* track : reference.GetAll<TrackRef>()) {
        // Several tracks may name the same scene; it is loaded and derived only for the first of
        // them.
        if (graphs.contains(track->ldSceneName)) {
            continue;
        }
        try {
            const Ptr<Scene> level = Scenes::Load(track->ldSceneName);
            graphs.emplace(track->ldSceneName, DeriveRoadGraph(*level));
            Scenes::Unload(level);
        } catch (const Exception& failure) {
            // Rethrown with the scene's name, which the original failure need not mention. It ends
            // the whole derivation, as nothing up to main catches it.
            throw AssetException(Format("The level '{0}': {1}", track->ldSceneName, failure.Message()));
        }
    }
    return graphs;
}

// The pointer to member lets one function serve both view types, whose muzzle fields have
// different names. An empty model name, a model that yields no such view and an unset muzzle all
// end in the same exception.
template <class ModelView>
TankData MuzzleOf(const EntityRef& record, const std::string& model,
                  Handle<Transform> ModelView::* muzzleField) {
    const ModelView* view = model.empty() ? nullptr : ResourceManager::LoadAsset<ModelView>(model);
    if (view == nullptr || !(view->*muzzleField)) {
        throw AssetException(Format("'{0}' needs a model whose root has a {1} with a muzzle, but names '{2}'",
                                    record.id, ShortTypeName(typeid(ModelView)), model));
    }
    // The root's scale counts: a view keeps it, and is only moved and turned.
    const Transform& root = view->transform();
    const Transform& muzzle = *(view->*muzzleField);
    // Undoing the root's rotation expresses the muzzle in the root's own axes, wherever the model
    // stands. With an unrotated root at (10, 0, 0) and a muzzle at (10, 1, 2), the stored position
    // is (0, 1, 2). Scale is not divided out: at a root scale of 2, a child 1 unit ahead is stored
    // 2 ahead.
    const Quaternion toModel = Quaternion::Inverse(root.rotation());
    return {{ToEngineLess(toModel * (muzzle.position() - root.position())),
             ToEngineLess(toModel * muzzle.rotation())}};
}

TanksData DeriveMuzzles(const IReference& reference) {
    TanksData data;
    for (const VehicleRef* vehicle : reference.GetAll<VehicleRef>()) {
        data.tanks.emplace(vehicle->id.id(), MuzzleOf(*vehicle, vehicle->model, &PlayerView::GunHole));
    }
    // Pets share the vehicles' map and are keyed by id in the same way.
    for (const PetRef* pet : reference.GetAll<PetRef>()) {
        data.tanks.emplace(pet->id.id(), MuzzleOf(*pet, pet->model, &PetView::muzzle));
    }
    return data;
}

void DeriveAssets(const fs::path& folder) {
    fs::create_directories(folder);
    RegisterGameTypes(TypeRegistry::Global());
    SerializationInitializer::Init();
    // Lies beside the output folder rather than in it: for out/assets it is
    // out/derive-assets-scratch.
    const fs::path scratch = folder.parent_path() / "derive-assets-scratch";
    const Engine engine(
        {.assetRoots = {SourceAssetsFolder()}, .dataFolder = scratch, .cacheFolder = scratch});

    // The same text is parsed for the derivations and written out below, so both JSON files match
    // the reference.xml they are written with.
    const std::string document = BuildReferenceXml();
    const Ptr<IReference> reference =
        Reference::CreateFromDictionary(XMLReferenceReader::CreateFromXML(document));
    const Ptr<IJSON> json = CreateSavedGameCodec(reference);
    WriteAllTextAtomically(folder / "reference.xml", document);
    // The derivation runs as an argument, before the write begins, so a level that fails leaves
    // the existing road_graphs.json untouched. The same holds for tanks.json below.
    WriteAllTextAtomically(folder / "road_graphs.json", json->Encode(DeriveRoadGraphs(*reference)));
    WriteAllTextAtomically(folder / "tanks.json", json->Encode(DeriveMuzzles(*reference)));
}

}  // namespace
}  // namespace Tav::Kel

int main(int argc, char** argv) {
    // argc counts the program's name, so 2 means exactly one argument. Exit status 2 marks wrong
    // usage, and 1 a derivation that failed.
    if (argc != 2) {
        std::fputs("usage: kel-derive-assets FOLDER\n", stderr);
        return 2;
    }
    try {
        Tav::Kel::DeriveAssets(argv[1]);
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "kel-derive-assets: %s\n", failure.what());
        return 1;
    }
}
