/*
 * Starts an offscreen engine on the given asset roots and runs a fixed series of checks over the
 * content. The checks share one `Inspection`, which carries the loaded sounds and gathers the
 * findings that are returned.
 */
#include "check_assets/asset_checker.h"

#include "app/game.h"
#include "check_assets/inspection.h"
#include "content/registration/serialization_initializer.h"
#include "runtime/base/stream.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

std::vector<std::string> CheckAssets(std::vector<std::filesystem::path> roots,
                                     const std::filesystem::path& scratch) {
    RegisterGameTypes(TypeRegistry::Global());
    SerializationInitializer::Init();
    // Assets may name the document that the build merges from the records. That build needs sound records,
    // so the check cannot wait for it.
    std::filesystem::create_directories(roots.emplace_back(scratch / "derived"));
    WriteAllText(roots.back() / "reference.xml", "<reference/>");

    std::optional<Engine> engine;
    try {
        // The roots are moved into the engine, so the placeholder document has to be written
        // before this. The optional lets the engine outlive the `try` and stay up for the checks.
        engine.emplace(EngineOptions{.display = DisplayMode::Offscreen,
                                     .assetRoots = std::move(roots),
                                     .dataFolder = scratch,
                                     .cacheFolder = scratch});
    } catch (const AssetException& malformedLibrary) {
        // Without an engine no check can run, so this is the only finding.
        return {malformedLibrary.Message()};
    }

    Inspection inspection;
    // The sounds come first, so that they are in the inspection when the checks run.
    inspection.Try({SoundManagerConfiguration::DATA_ASSET_PATH}, [&] {
        ResourceLoader loader;
        inspection.sounds.emplace(SoundManagerConfiguration::DATA_ASSET_PATH, loader);
    });
    CheckStrings(inspection);
    CheckRecords(inspection);
    CheckDefinitions(inspection);
    CheckEffects(inspection);
    CheckTraps(inspection);
    CheckBindings(inspection);
    CheckShaders(inspection);
    return inspection.findings();
}

}  // namespace Tav::Kel
