// The sound manager from within: what its effects and sources call back into.
#pragma once

#include <set>

#include "services/sound/internals/audio_source_pool.h"
#include "services/sound/internals/ducking.h"

namespace Tav {

class SampleEffectConfiguration;

class SoundManagerImplementation final : public ISoundManager {
public:
    SoundManagerImplementation(SoundManagerConfiguration config, Ptr<IResourceLoader> resourceLoader);
    ~SoundManagerImplementation() override { DestroyPools(); }

    using ISoundManager::PauseSoundSystem;
    using ISoundManager::ResumeSoundSystem;
    using ISoundManager::SetVolume;

    Ptr<ISoundEffect> GetEffect(const std::string& id) override;
    Ptr<ISoundEffectInstance> GetEffectInstance(const std::string& id) override;
    void SetupListener(const std::string& cfg, AudioListener& listener) override;
    float GetVolume(const std::string& tag) const override;
    void SetVolume(float value) override;
    void SetVolume(float value, const std::string& tag) override;
    void PauseSoundSystem(float fadeOutTime) override;
    void PauseSoundSystem(const std::string& tag, float fadeOutTime) override;
    void ResumeSoundSystem(float fadeInTime) override;
    void ResumeSoundSystem(const std::string& tag, float fadeInTime) override;
    void UnloadUnusedAssets() override;
    std::vector<std::string> GetAvalibleEffects() const override { return config_.GetAvailableEffects(); }

    /// Ends all sound, and the pump with it.
    void Shutdown();

    IResourceLoader& resourceLoader() const { return *resourceLoader_; }
    Ptr<AudioSourcePool> GetSharedAudioSourcePool(const std::string& id) const;
    Ptr<AudioSourcePool> GetUniqueAudioSourcePool(int size, bool allowInterruption,
                                                  std::string displayedName);
    /// A unique pool whose sources all belong to the owner.
    Ptr<AudioSourcePool> GetAudioSourceList(int size, const AudioSourceOwner& owner,
                                            std::string displayedName);
    /// While one scene gives way to the next, the effect is freed at once.
    void OnAllConfigurationInstancesDisposed(SampleEffectConfiguration& config);

    void OnPlay(AudioSourceWrapper& source);
    void OnPause(AudioSourceWrapper& source);
    void OnStop(AudioSourceWrapper& source);
    void OnInvokeDucking(AudioSourceWrapper& source) { ducking_.AddSender(Share(&source)); }
    float GetDuckingVolumeEffectRatio(DuckingType type) const;

private:
    using Sources = std::vector<AudioSourceWrapper*>;

    void OnConstructed() override;
    void Update();
    void CreatePoolDisposer();
    /// A copy, of those that still play.
    Sources ActiveSources();
    void DestroyMarkedPools();
    void DestroyPools();

    Handle<AudioListener> listener_;
    SoundManagerConfiguration config_;
    OrderedMap<std::string, Ptr<SampleEffectConfiguration>> providers_;
    bool isDirty_ = false;  ///< A tag's volume or the ducking changed since the last frame.
    Ptr<IResourceLoader> resourceLoader_;
    DuckingVolumeEffectImplementation ducking_;
    OrderedMap<std::string, float> volumes_;
    std::set<std::string> pausedTags_;
    OrderedMap<std::string, Ptr<AudioSourcePool>> sharedPools_;
    std::vector<Ptr<AudioSourcePool>> uniquePools_;
    Sources activeSources_;
    Sources pausedSources_;
    Handle<SceneNode> poolDisposer_;
    PumpHandler update_{[this] { Update(); }};
    PumpHandler levelLoaded_{[this] { CreatePoolDisposer(); }, &UpdatePumpBehaviour::levelLoadedEvent};
};

}  // namespace Tav
