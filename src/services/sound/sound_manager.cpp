/*
 * Holds the one sound manager in an engine module and hands it out through static functions. The
 * shorter forms of Init fill in the default path or loader and end in the last one, which builds
 * the manager; the overloads for several tags pass them on one at a time.
 */
#include "services/sound/sound_manager.h"

#include "engine/engine.h"
#include "runtime/reflection/type_registry.h"
#include "services/sound/internals/sound_manager_implementation.h"

namespace Tav {
namespace {

struct CurrentSoundManager : EngineModule {
    Ptr<SoundManagerImplementation> instance;

    void OnShutdown() override { instance = nullptr; }
};

}  // namespace

void ISoundManager::SetVolume(float value, std::span<const std::string> tags) {
    // Goes in order, so if a tag is unknown and throws, the ones before it have already changed.
    for (const std::string& tag : tags) SetVolume(value, tag);
}

void ISoundManager::PauseSoundSystem(std::span<const std::string> tags, float fadeOutTime) {
    for (const std::string& tag : tags) PauseSoundSystem(tag, fadeOutTime);
}

void ISoundManager::ResumeSoundSystem(std::span<const std::string> tags, float fadeInTime) {
    for (const std::string& tag : tags) ResumeSoundSystem(tag, fadeInTime);
}

Ptr<ISoundManager> SoundManager::Instance() {
    // Asking does not create the module, so a query before Init leaves nothing behind.
    const CurrentSoundManager* current = TryGetModule<CurrentSoundManager>();
    return current ? current->instance : nullptr;
}

bool SoundManager::IsActive() {
    return Instance() != nullptr;
}

void SoundManager::Init() {
    Init(SoundManagerConfiguration::DATA_ASSET_PATH);
}

void SoundManager::Init(const std::string& configPath) {
    Init(configPath, Make<ResourceLoader>());
}

void SoundManager::Init(Ptr<IResourceLoader> resourceLoader) {
    Init(SoundManagerConfiguration::DATA_ASSET_PATH, std::move(resourceLoader));
}

void SoundManager::Init(const std::string& configPath, Ptr<IResourceLoader> resourceLoader) {
    RegisterSoundTypes(TypeRegistry::Global());
    // Built before the old manager is replaced: if this throws, that one stays in place. It also
    // has to precede the move of the loader below.
    SoundManagerConfiguration config(configPath, Require(resourceLoader));
    GetModule<CurrentSoundManager>().instance =
        Make<SoundManagerImplementation>(std::move(config), std::move(resourceLoader));
}

void SoundManager::Shutdown() {
    // Instance() already returns null while the sounds are being ended.
    if (const auto instance = std::exchange(GetModule<CurrentSoundManager>().instance, nullptr))
        instance->Shutdown();
}

}  // namespace Tav
