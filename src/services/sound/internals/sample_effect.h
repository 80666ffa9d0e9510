// One effect: how it is authored, and the pool and clips that it holds while anybody refers to it.
#pragma once

#include <limits>

#include "services/sound/internals/audio_source_pool.h"

namespace Tav {

class SampleEffectInstance;

class SampleEffectConfiguration final : public Asset {
public:
    AudioClipProvider clip;
    Ptr<AudioMixerGroup> output;
    TagSet tags;
    PoolTypePicker concurrencySettings;
    RandomFloatValue volume;
    RandomFloatValue pitch;
    float stereoPan = 0;
    Sound3DSettings sound3DSettings;
    bool ignoreFilters = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;
    bool loop = false;
    LoopType loopType = LoopType::OnlyFirstClip;
    int priority = 128;  ///< No source receives it.
    float playProbability = 1;
    TimingSettings timingSettings;
    std::vector<Ptr<ISoundFilterConfiguration>> filters;
    DuckingSettings duckingSettings;

    /// Loads the clips and takes the pool, if need be. Throws for a shared pool that does not exist.
    Ptr<ISoundEffect> GetEffect(SoundManagerImplementation& soundManager);
    const std::vector<AudioClipWrapper>& GetUsedClipWrappers() const { return clip.clips; }
    /// Cancels what disposed instances still wait for; with no reference left, gives up the pool and the
    /// clips.
    void FreeUnusedResources();

    /// Set up for this effect; null if the play is refused.
    Ptr<AudioSourceWrapper> GetSource(const AudioSourceOwner& owner);
    void OnPlay() { lastPlayedTime_ = UpdatePump::Now(); }

    void AddEffectReference() { ++effectRefCounter_; }
    void ReleaseEffectReference(WeakPtr<SampleEffectInstance> instance = {});

private:
    bool IsPlayAllowed() const;
    bool RandomPlay() const;
    void TakePool(SoundManagerImplementation& soundManager);
    void ConfigureAudioSource(AudioSourceWrapper& source);
    void ReconfigureAudioSource(AudioSourceWrapper& source) const;

    WeakPtr<SoundManagerImplementation> soundManager_;
    WeakPtr<AudioSourcePool> sourcePool_;  ///< The manager owns it.
    float lastPlayedTime_ = std::numeric_limits<float>::lowest();
    int effectRefCounter_ = 0;
    /// Only those that somebody still holds, or that wait for something.
    std::vector<WeakPtr<SampleEffectInstance>> disposedEffectList_;
};

}  // namespace Tav
