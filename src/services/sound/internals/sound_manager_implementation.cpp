/*
 * Runs the sound system: it hands out effects by id, owns the source pools, and keeps the volumes
 * and pauses per tag. Sources report play, pause and stop, which keeps the active and paused lists
 * current. Changes of volume or ducking only set a flag, and Update passes them to the active
 * sources. Configurations hold their pools weakly; unused ones are freed when the scene holding
 * the disposer node goes, or at the last release if that node is already gone.
 */
#include "services/sound/internals/sound_manager_implementation.h"

#include <algorithm>

#include "runtime/base/format.h"
#include "runtime/math/mathf.h"
#include "services/sound/internals/sample_effect.h"

namespace Tav {
namespace {

/// Goes down with the first scene, and so tells the manager when that is replaced.
class AudioPoolDisposer final : public Component {
public:
    // Held weakly, so the node does not keep the manager alive.
    void SetSoundManager(WeakPtr<ISoundManager> soundManager) { soundManager_ = std::move(soundManager); }

private:
    void OnDestroy() override {
        if (const Ptr<ISoundManager> soundManager = soundManager_.lock()) soundManager->UnloadUnusedAssets();
    }

    WeakPtr<ISoundManager> soundManager_;
};

}  // namespace

SoundManagerImplementation::SoundManagerImplementation(SoundManagerConfiguration config,
                                                       Ptr<IResourceLoader> resourceLoader)
    : config_(std::move(config)),
      resourceLoader_(std::move(resourceLoader)),
      ducking_(config_.GetGlobalDuckingSettings(), [this] { isDirty_ = true; }) {
    // Only configured tags get an entry, and GetVolume throws for others.
    for (const std::string& tag : config_.GetAvailableTags().items()) volumes_[tag] = 1;
}

void SoundManagerImplementation::OnConstructed() {
    for (const std::string& id : config_.GetSharedPoolsList()) {
        // With duplicate ids one pool is made, sized by the first entry, as GetSharedPoolSize also
        // takes the first match.
        if (sharedPools_.contains(id)) continue;
        sharedPools_[id] = Make<AudioSourcePool>(config_.GetSharedPoolSize(id), "_" + id, *this);
    }
    update_.Register();
    levelLoaded_.Register();
    CreatePoolDisposer();
}

void SoundManagerImplementation::CreatePoolDisposer() {
    if (poolDisposer_) return;
    poolDisposer_ = &SceneNode::Create("ZZZ_AudioPoolDisposer");
    // The node has to live in the first loaded scene, since its destruction with that scene is the
    // signal to clean up.
    Scenes::MoveNodeToScene(*poolDisposer_, *Scenes::loaded().front());
    poolDisposer_->AddComponent<AudioPoolDisposer>().SetSoundManager(Share(this));
}

Ptr<ISoundEffect> SoundManagerImplementation::GetEffect(const std::string& id) {
    if (!providers_.contains(id)) {
        const std::optional<std::string> path = config_.GetConfigurationAssetPath(id);
        Ptr<SampleEffectConfiguration> loaded =
            path ? resourceLoader_->Load<SampleEffectConfiguration>(*path) : nullptr;
        // A failure is not remembered, so the next request tries to load again. The configuration
        // is kept, while each call makes a new effect from it.
        if (!loaded) return nullptr;
        providers_[id] = std::move(loaded);
    }
    return providers_[id]->GetEffect(*this);
}

Ptr<ISoundEffectInstance> SoundManagerImplementation::GetEffectInstance(const std::string& id) {
    const Ptr<ISoundEffect> effect = GetEffect(id);
    return effect ? effect->SpawnInstance() : nullptr;
}

void SoundManagerImplementation::SetupListener(const std::string&, AudioListener& listener) {
    listener_ = &listener;
    listener.SetEnabled(true);
}

float SoundManagerImplementation::GetVolume(const std::string& tag) const {
    if (const float* volume = FindValue(volumes_, tag)) return *volume;
    throw KeyNotFoundException(Format("SoundManager config does not contain \"{0}\" tag.", tag));
}

void SoundManagerImplementation::SetVolume(float value) {
    SetVolume(value, config_.GetAvailableTags().items());
}

void SoundManagerImplementation::SetVolume(float value, const std::string& tag) {
    const float volume = Mathf::Clamp01(value);
    // GetVolume throws for an unknown tag, which keeps the line below from adding one. A value of
    // 1.5 is clamped to 1, and if 1 is already set no update is asked for.
    if (GetVolume(tag) == volume) return;
    volumes_[tag] = volume;
    isDirty_ = true;
}

float SoundManagerImplementation::GetDuckingVolumeEffectRatio(DuckingType type) const {
    // Other types, senders among them, keep their full volume.
    return type == DuckingType::Enabled ? ducking_.volumeEffectRatio() : 1;
}

void SoundManagerImplementation::Update() {
    // Several changes between two updates cost one pass. The flag is cleared first, so a change
    // made during the pass is handled by the next update.
    if (!std::exchange(isDirty_, false)) return;
    for (AudioSourceWrapper* source : ActiveSources()) source->UpdateSourceVolume();
}

SoundManagerImplementation::Sources SoundManagerImplementation::ActiveSources() {
    // Sources that ended without a report are dropped here. The caller gets a copy, because
    // pausing a source can change the list through OnPause while the caller walks it.
    std::erase_if(activeSources_, [](const AudioSourceWrapper* source) { return !source->isPlaying(); });
    return activeSources_;
}

void SoundManagerImplementation::PauseSoundSystem(float fadeOutTime) {
    for (AudioSourceWrapper* source : ActiveSources()) source->Pause(fadeOutTime);
    // Each tag is marked on its own, so that tags can later be resumed one by one.
    for (const std::string& tag : config_.GetAvailableTags().items()) pausedTags_.insert(tag);
}

void SoundManagerImplementation::PauseSoundSystem(const std::string& tag, float fadeOutTime) {
    for (AudioSourceWrapper* source : ActiveSources()) {
        if (source->tags.Contains(tag)) source->Pause(fadeOutTime);
    }
    pausedTags_.insert(tag);
}

void SoundManagerImplementation::ResumeSoundSystem(float fadeInTime) {
    pausedTags_.clear();
    // Walks a copy, since a source that plays again leaves the paused list through OnPlay.
    for (AudioSourceWrapper* source : Sources(pausedSources_)) source->Play(fadeInTime, 0);
}

void SoundManagerImplementation::ResumeSoundSystem(const std::string& tag, float fadeInTime) {
    pausedTags_.erase(tag);
    const auto isPaused = [this](const std::string& other) { return pausedTags_.contains(other); };
    for (AudioSourceWrapper* source : Sources(pausedSources_)) {
        // A source tagged "sound" and "music", with both paused, stays silent when "music" is
        // resumed and starts once "sound" is resumed too.
        if (source->tags.Contains(tag) && std::ranges::none_of(source->tags.items(), isPaused)) {
            source->Play(fadeInTime, 0);
        }
    }
}

void SoundManagerImplementation::OnPlay(AudioSourceWrapper& source) {
    // Removing it from both lists first keeps a source in one list at most, and there once.
    OnStop(source);
    activeSources_.push_back(&source);
}

void SoundManagerImplementation::OnPause(AudioSourceWrapper& source) {
    OnStop(source);
    pausedSources_.push_back(&source);
}

void SoundManagerImplementation::OnStop(AudioSourceWrapper& source) {
    // The lists hold plain pointers, so a source must be out of them before it is destroyed.
    std::erase(activeSources_, &source);
    std::erase(pausedSources_, &source);
}

Ptr<AudioSourcePool> SoundManagerImplementation::GetSharedAudioSourcePool(const std::string& id) const {
    if (const Ptr<AudioSourcePool>* pool = FindValue(sharedPools_, id)) return *pool;
    throw Exception(Format("Shared Pool {0} does not exist", id));
}

Ptr<AudioSourcePool> SoundManagerImplementation::GetUniqueAudioSourcePool(int size, bool allowInterruption,
                                                                          std::string displayedName) {
    // The list here is the owner. A configuration keeps a weak handle, so the pool lasts until
    // DestroyMarkedPools or DestroyPools drops it.
    return uniquePools_.emplace_back(
        Make<AudioSourcePool>(size, std::move(displayedName), *this, allowInterruption));
}

Ptr<AudioSourcePool> SoundManagerImplementation::GetAudioSourceList(int size, const AudioSourceOwner& owner,
                                                                    std::string displayedName) {
    Ptr<AudioSourcePool> pool = GetUniqueAudioSourcePool(size, true, std::move(displayedName));
    for (const Ptr<AudioSourceWrapper>& source : pool->sources()) source->ResetSource(owner);
    return pool;
}

void SoundManagerImplementation::OnAllConfigurationInstancesDisposed(SampleEffectConfiguration& config) {
    // While the disposer lives, cleanup waits for its scene to end, so an effect that is released
    // and requested again in between finds its clips still loaded.
    if (poolDisposer_) return;
    config.FreeUnusedResources();
    DestroyMarkedPools();
}

void SoundManagerImplementation::UnloadUnusedAssets() {
    // Configurations with references left keep their pools. The others give up theirs, and the
    // destroying pass must follow to remove them.
    for (const auto& [id, config] : providers_) config->FreeUnusedResources();
    DestroyMarkedPools();
}

void SoundManagerImplementation::DestroyMarkedPools() {
    std::erase_if(uniquePools_, [](const Ptr<AudioSourcePool>& pool) {
        // Destroyed while the list still holds it; the entry is erased afterwards.
        if (pool->toDispose()) pool->Destroy();
        return pool->toDispose();
    });
}

void SoundManagerImplementation::DestroyPools() {
    // The members are emptied before the first pool is destroyed, so nothing reached from there
    // finds a half-destroyed list.
    for (const auto& [id, pool] : std::exchange(sharedPools_, {})) pool->Destroy();
    for (const Ptr<AudioSourcePool>& pool : std::exchange(uniquePools_, {})) pool->Destroy();
}

void SoundManagerImplementation::Shutdown() {
    update_.Unregister();
    levelLoaded_.Unregister();
    // Destroying the node runs UnloadUnusedAssets if the manager can still be locked. That walks
    // the unique pools, so it comes before DestroyPools.
    if (poolDisposer_) DestroyImmediate(&*poolDisposer_);
    DestroyPools();
    // The pump goes last, after the handlers above have been unregistered.
    UpdatePump::Destroy();
}

}  // namespace Tav
