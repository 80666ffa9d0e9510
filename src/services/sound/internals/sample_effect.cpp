/*
 * Turns one effect configuration into sounds on pooled sources. An effect plays one-off sounds at
 * a position, or spawns instances that can be moved, retagged and stopped. Both ask the
 * configuration for a source under an owner identity made once per object, start it, and report
 * the start, from which the minimum interval is measured. A source is only lent, so an instance
 * checks that it is still the owner before it touches one. Each effect or instance counts as a
 * reference until it is disposed, and the last release lets the manager reclaim the pool and the
 * clips.
 */
#include "services/sound/internals/sample_effect.h"

#include "runtime/base/random.h"
#include "services/sound/internals/sound_manager_implementation.h"

namespace Tav {

// Position, volume and tags set by the caller are kept here as well as passed to an owned source.
// They therefore outlive the loss of a source and are applied to the next one.
class SampleEffectInstance : public ISoundEffectInstance {
public:
    explicit SampleEffectInstance(Ptr<SampleEffectConfiguration> configuration)
        : configuration_(std::move(configuration)),
          identity_(AudioSourceOwner::New(configuration_->duckingSettings.duckingEffect)) {
        // Dispose gives this reference back. An instance that is never disposed keeps the count
        // above zero, and with it the pool and clips.
        configuration_->AddEffectReference();
    }

    std::vector<std::string> tags() const override {
        // The owned source comes first, then the instance's own tags, then the configured ones.
        return (OwnsSource() ? source_->tags : tags_ ? *tags_ : configuration_->tags).items();
    }

    void AddTag(const std::string& tag) override {
        OwnTags().Add(tag);
        PassTagsOn();
    }

    void RemoveTag(const std::string& tag) override {
        OwnTags().Remove(tag);
        PassTagsOn();
    }

    bool loop() const override { return configuration_->loop; }
    // Without a source and before any SetVolume this is 0, because the configured volume is drawn
    // only when a source is set up.
    float volume() const override { return OwnsSource() ? source_->volume() : volume_.value_or(0); }

    void SetVolume(float value) override {
        volume_ = value;
        if (OwnsSource()) source_->SetVolume(value);
    }

    Vector3 position() const override { return position_; }

    void SetPosition(Vector3 value) override {
        position_ = value;
        if (OwnsSource()) source_->SetPosition(value);
    }

    bool isPlaying() const override {
        // The tail does not count as playing, so Play during a tail goes ahead and asks for a
        // source again.
        return OwnsSource() && source_->isPlaying() && !source_->isPlayingTail();
    }

    void Play() override { Play(0); }

    void Play(int clipIndex) override {
        if (Prepare()) Start(clipIndex);
    }

    void Stop() override {
        // The virtual call also reaches a delayed start, which would otherwise begin after the
        // stop.
        CancelPending();
        if (OwnsSource()) source_->Stop(configuration_->timingSettings.fadeOutTime);
    }

    bool IsDisposed() const override { return disposed_; }

    void Dispose() override {
        // The exchange lets only the first call release the reference. The sound itself plays on,
        // and the weak handle lets the configuration cancel what the instance still waits for.
        if (!std::exchange(disposed_, true)) configuration_->ReleaseEffectReference(self_);
    }

    virtual void CancelPending() { schedulerForDucking_.Cancel(); }

protected:
    // Weak, so that the instance does not keep itself alive.
    void OnConstructed() override { self_ = Share(this); }

    bool OwnsSource() const { return source_ && source_->owner() == identity_; }

    /// Takes a source and raises the ducking. False if it plays already, or the play is refused.
    bool Prepare() {
        if (isPlaying() || !SetupSource()) return false;
        if (identity_.duckingType == DuckingType::Sender) {
            // The action holds a strong pointer, so it can run after the caller has dropped the
            // instance. By then the source may have a new owner, hence the second check.
            schedulerForDucking_.Schedule(configuration_->duckingSettings.DuckingDelay, [self = Share(this)] {
                if (self->OwnsSource()) self->source_->InvokeDucking();
            });
        }
        return true;
    }

    void Start(int clipIndex) {
        source_->Play(configuration_->timingSettings.fadeInTime, clipIndex);
        // Stamped at the real start, so after a delayed play the interval runs from the end of the
        // delay.
        configuration_->OnPlay();
    }

    Ptr<SampleEffectConfiguration> configuration_;

private:
    bool SetupSource() {
        // GetSource writes the configured tags, volume and, for a unique pool, position, so the
        // instance's own values must come after it.
        source_ = configuration_->GetSource(identity_);
        if (!source_) return false;
        source_->SetPosition(position_);
        if (volume_) source_->SetVolume(*volume_);
        if (tags_) source_->tags = *tags_;
        return true;
    }

    // The first change copies the configured tags, which keeps the edits of one instance out of
    // the shared asset.
    TagSet& OwnTags() { return tags_ ? *tags_ : tags_.emplace(configuration_->tags); }

    void PassTagsOn() {
        if (!OwnsSource()) return;
        // Both callers go through OwnTags first, so there is a value here. The manager keeps a
        // volume per tag, so new tags call for a fresh source volume.
        source_->tags = *tags_;
        source_->UpdateSourceVolume();
    }

    const AudioSourceOwner identity_;
    WeakPtr<SampleEffectInstance> self_;
    ScheduledAction schedulerForDucking_;
    Ptr<AudioSourceWrapper> source_;  ///< The last one it got, which may be another's by now.
    Vector3 position_;
    std::optional<float> volume_;
    std::optional<TagSet> tags_;
    bool disposed_ = false;
};

namespace {

/// Holds its source for the delay, and starts only if nobody has taken that meanwhile.
class SampleEffectInstanceTimed final : public SampleEffectInstance {
public:
    using SampleEffectInstance::Play;
    using SampleEffectInstance::SampleEffectInstance;

    // The source is claimed and set up at once, and only the start waits. With a delay of 0.5 it
    // is taken at 0 and started at 0.5, if it is still owned then.
    void Play() override {
        if (!Prepare()) return;
        scheduler_.Schedule(configuration_->timingSettings.delayBeforePlay, [self = Share(this)] {
            if (self->OwnsSource()) self->Start(0);
        });
    }

    void CancelPending() override {
        SampleEffectInstance::CancelPending();
        scheduler_.Cancel();
    }

private:
    ScheduledAction scheduler_;
};

class SampleEffect : public ISoundEffect {
public:
    explicit SampleEffect(Ptr<SampleEffectConfiguration> configuration)
        : configuration_(std::move(configuration)),
          identity_(AudioSourceOwner::New(configuration_->duckingSettings.duckingEffect)) {
        configuration_->AddEffectReference();
    }

    void Play(Vector3 position) override {
        const Ptr<AudioSourceWrapper> source = configuration_->GetSource(identity_);
        if (!source) return;
        // Set after GetSource, which puts a source of a unique pool back at the origin.
        source->SetPosition(position);
        source->Play(configuration_->timingSettings.fadeInTime, 0);
        configuration_->OnPlay();
    }

    Ptr<ISoundEffectInstance> SpawnInstance() override { return Make<SampleEffectInstance>(configuration_); }

    void Dispose() override {
        if (!std::exchange(disposed_, true)) configuration_->ReleaseEffectReference();
    }

protected:
    Ptr<SampleEffectConfiguration> configuration_;

private:
    const AudioSourceOwner identity_;
    bool disposed_ = false;
};

class SampleEffectTimed final : public SampleEffect {
public:
    using SampleEffect::SampleEffect;

    // The instance is disposed at once, but the pending start holds it until the delay is over.
    // While this effect is undisposed its own reference keeps the count above zero, so the Dispose
    // here does not trigger the cleanup that would cancel that start.
    void Play(Vector3 position) override {
        const Ptr<ISoundEffectInstance> instance = SpawnInstance();
        instance->SetPosition(position);
        instance->Play();
        instance->Dispose();
    }

    Ptr<ISoundEffectInstance> SpawnInstance() override {
        return Make<SampleEffectInstanceTimed>(configuration_);
    }
};

}  // namespace

Ptr<ISoundEffect> SampleEffectConfiguration::GetEffect(SoundManagerImplementation& soundManager) {
    // A pool belongs to one manager, so a different manager means dropping the handle and taking a
    // new pool below.
    if (soundManager_.lock().get() != &soundManager) {
        soundManager_ = Share(&soundManager);
        sourcePool_.reset();
    }
    clip.LoadClips(soundManager.resourceLoader());
    // The handle is empty or expired at first use, after FreeUnusedResources, and once the manager
    // has let the pool go.
    if (sourcePool_.expired()) TakePool(soundManager);
    if (timingSettings.delayBeforePlay != 0) return Make<SampleEffectTimed>(Share(this));
    return Make<SampleEffect>(Share(this));
}

void SampleEffectConfiguration::TakePool(SoundManagerImplementation& soundManager) {
    const PoolTypePicker& settings = concurrencySettings;
    if (!settings.useUniquePool) {
        sourcePool_ = soundManager.GetSharedAudioSourcePool(settings.sharedPoolID);
        return;
    }
    const Ptr<AudioSourcePool> pool =
        soundManager.GetUniqueAudioSourcePool(settings.uniquePoolSize, settings.isInterruptable, name);
    // Sources of a unique pool serve this effect alone, so the full setup, filters included, is
    // done once here. Those of a shared pool get it at each GetSource.
    for (const Ptr<AudioSourceWrapper>& source : pool->sources()) ConfigureAudioSource(*source);
    sourcePool_ = pool;
}

Ptr<AudioSourceWrapper> SampleEffectConfiguration::GetSource(const AudioSourceOwner& owner) {
    const Ptr<AudioSourcePool> pool = sourcePool_.lock();
    // Permission is checked before the pool is asked, so a refused play does not take a source
    // away from a sound that is running.
    Ptr<AudioSourceWrapper> source = pool && IsPlayAllowed() ? pool->GetNextAudioSource(owner) : nullptr;
    if (!source) return nullptr;
    if (concurrencySettings.useUniquePool) {
        ReconfigureAudioSource(*source);
    } else {
        // ConfigureAudioSource attaches filters without removing old ones, so those of the
        // previous user must go first.
        source->ClearFilters();
        ConfigureAudioSource(*source);
    }
    return source;
}

bool SampleEffectConfiguration::IsPlayAllowed() const {
    // With an interval of 0.2 and a last play at 10.0, a play at 10.1 is refused and one at 10.25
    // goes on to the random test. The initial time is the lowest float, so the first play passes.
    return timingSettings.minInterval <= UpdatePump::Now() - lastPlayedTime_ && RandomPlay();
}

bool SampleEffectConfiguration::RandomPlay() const {
    return playProbability >= 1 || RandomGenerator::Shared().Range(0, 1) <= playProbability;
}

void SampleEffectConfiguration::ConfigureAudioSource(AudioSourceWrapper& source) {
    // This pointer addresses the clip member but shares ownership of the whole configuration, so
    // the provider stays valid while a source holds it.
    source.clipProvider = Ptr<const AudioClipProvider>(Share(this), &clip);
    source.tags = tags;
    source.loop = loop;
    // A loop draws new clips only if the clips are random too; otherwise the authored loop type is
    // overridden.
    if (loop) source.loopType = clip.isRandom ? loopType : LoopType::OnlyFirstClip;
    source.SetVolume(volume.Draw());

    AudioSource& engineSource = source.source();
    engineSource.outputAudioMixerGroup = output;
    engineSource.pitch = pitch.Draw();
    engineSource.panStereo = stereoPan;
    engineSource.bypassEffects = ignoreFilters;
    engineSource.bypassListenerEffects = bypassListenerEffects;
    engineSource.bypassReverbZones = bypassReverbZones;
    sound3DSettings.ApplyToAudioSource(engineSource);

    for (const Ptr<ISoundFilterConfiguration>& filter : filters)
        source.AttachFilter(Require(filter).GetFilter());
}

// Restores only what differs from play to play. A setting that plays begin to change must be added
// here, or it leaks into the next play on a unique pool.
void SampleEffectConfiguration::ReconfigureAudioSource(AudioSourceWrapper& source) const {
    source.tags = tags;
    source.source().pitch = pitch.Draw();
    source.SetVolume(volume.Draw());
    source.SetPosition({});
}

void SampleEffectConfiguration::ReleaseEffectReference(WeakPtr<SampleEffectInstance> instance) {
    disposedEffectList_.push_back(std::move(instance));
    // This also drops the empty handle that an effect passes for itself.
    std::erase_if(disposedEffectList_,
                  [](const WeakPtr<SampleEffectInstance>& held) { return held.expired(); });
    if (--effectRefCounter_ > 0) return;
    if (const Ptr<SoundManagerImplementation> soundManager = soundManager_.lock()) {
        soundManager->OnAllConfigurationInstancesDisposed(*this);
    }
}

void SampleEffectConfiguration::FreeUnusedResources() {
    // Waiting actions of disposed instances are cancelled even while other references remain; the
    // pool and clips go only at zero.
    for (const WeakPtr<SampleEffectInstance>& held : std::exchange(disposedEffectList_, {})) {
        if (const Ptr<SampleEffectInstance> instance = held.lock()) instance->CancelPending();
    }
    if (effectRefCounter_ != 0) return;
    const Ptr<AudioSourcePool> pool = std::exchange(sourcePool_, {}).lock();
    // A shared pool serves other effects too, so only a unique one is disposed. The manager then
    // destroys it in DestroyMarkedPools.
    if (pool && concurrencySettings.useUniquePool) pool->Dispose();
    clip.ReleaseResources();
}

}  // namespace Tav
