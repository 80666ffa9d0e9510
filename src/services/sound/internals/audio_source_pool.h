// The sources that sounds play on. They are made with their pool and then only reused.
#pragma once

#include "services/sound/internals/sound_filters.h"
#include "services/sound/internals/update_pump.h"

namespace Tav {

class SoundManagerImplementation;

/// Whose sound a source plays. It is a value, because a sound may outlast the object that started it.
struct AudioSourceOwner {
    /// Unlike every other one.
    static AudioSourceOwner New(DuckingType duckingType);

    uint64_t id = 0;
    DuckingType duckingType = DuckingType::Enabled;

    bool operator==(const AudioSourceOwner&) const = default;
};

/// An engine source with what that lacks: an owner, tags, fades, a tail and filters. The engine's volume is
/// always own volume x ducking x fade x the volumes of all tags. Once destroyed, it is inert.
class AudioSourceWrapper final : public virtual Object {
public:
    AudioSourceWrapper(std::string name, SoundManagerImplementation& soundManager, SceneNode* parent);

    TagSet tags;
    Ptr<const AudioClipProvider> clipProvider;
    bool loop = false;
    LoopType loopType = LoopType::OnlyFirstClip;

    /// For the settings that the wrapper has no say in: pitch, pan, routing and space.
    AudioSource& source() const { return *source_; }
    const std::optional<AudioSourceOwner>& owner() const { return owner_; }
    float volume() const { return volume_; }
    void SetVolume(float value);
    void SetPosition(Vector3 value);

    bool isPlaying() const { return source_ && source_->isPlaying(); }
    /// It is ending, with its tail clip or a fade-out.
    bool isPlayingTail() const { return isPlayingTail_; }
    bool isUsed() const { return isPlaying() || reservedForDucking_ || state_ == State::Paused; }

    /// Also resumes.
    void Play(float fadeInTime, int clipIndex);
    void Stop(float fadeOutTime);
    void Pause(float fadeOutTime);
    /// Cuts what it plays.
    void ResetSource(const AudioSourceOwner& newOwner);
    void InvokeDucking();
    void UpdateSourceVolume();

    const std::vector<Ptr<ISoundFilter>>& GetAttachedFilters() const { return filters_; }
    /// A filter that fails to attach is left out.
    void AttachFilter(Ptr<ISoundFilter> filter);
    void ClearFilters();

    void Destroy();

private:
    enum class State { Stopped, Playing, Paused };
    using FadeEnd = void (AudioSourceWrapper::*)();

    void StartSource();
    void StartTail(Ptr<AudioClip> tail);
    void LoopRandomClip();
    void CompleteStop();
    void CompletePause();

    void StartFade(float target, float time, FadeEnd onEnd = nullptr);
    void StepFade();
    void CompleteFade();
    void ResetFade();

    Handle<AudioSource> source_;
    SoundManagerImplementation* soundManager_;  ///< Null once destroyed.
    std::optional<AudioSourceOwner> owner_;
    float volume_ = 1;
    bool isPlayingTail_ = false;
    bool reservedForDucking_ = false;
    State state_ = State::Stopped;
    std::vector<Ptr<ISoundFilter>> filters_;

    FadeEnd onFade_ = nullptr;
    float fadeStartTime_ = 0;
    float fadeTime_ = 0;
    float fadeStart_ = 0;
    float fadeTarget_ = 0;
    float fade_ = 0;

    PumpHandler onFadeUpdate_{[this] { StepFade(); }};
    PumpHandler onLoopRandomClip_{[this] { LoopRandomClip(); }};
};

/// Hands its sources out in a ring, free ones first.
class AudioSourcePool {
public:
    /// With `allowRevoke` it takes a busy source when all are busy.
    AudioSourcePool(int size, std::string name, SoundManagerImplementation& soundManager,
                    bool allowRevoke = true);

    /// Reset for the owner; null if there is none to be had.
    Ptr<AudioSourceWrapper> GetNextAudioSource(const AudioSourceOwner& owner);
    const std::vector<Ptr<AudioSourceWrapper>>& sources() const { return sources_; }

    /// Marks it to be destroyed at the next unloading, unless it hands out a source before that.
    void Dispose() { toDispose_ = true; }
    bool toDispose() const { return toDispose_; }
    void Destroy();

private:
    const Ptr<AudioSourceWrapper>& GetNextSource();

    std::vector<Ptr<AudioSourceWrapper>> sources_;
    int index_ = -1;
    bool allowRevoke_;
    Handle<SceneNode> parentObject_;
    bool toDispose_ = false;
};

}  // namespace Tav
