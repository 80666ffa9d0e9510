/*
 * Plays sounds on a fixed set of reusable engine sources, with fades, tails, pauses and random
 * loops on top. A pool hands out a wrapper reset for its owner; the caller then sets it up and
 * plays it. Fades and random loops advance through pump handlers, and the end of a fade may call a
 * completion that stops or pauses the source. The wrapper tells the sound manager of plays, pauses
 * and stops, and asks it for the ducking and tag volumes.
 */
#include "services/sound/internals/audio_source_pool.h"

#include "engine/scene/transform.h"
#include "runtime/math/mathf.h"
#include "services/sound/internals/sound_manager_implementation.h"

namespace Tav {
namespace {

/// The parent of all pools. Tests false again once its engine has stopped.
Handle<SceneNode> topLevelObject;

}  // namespace

AudioSourceOwner AudioSourceOwner::New(DuckingType duckingType) {
    // Counts from 1, so a new owner never equals a default one, whose id is 0.
    static uint64_t lastId = 0;
    return {++lastId, duckingType};
}

AudioSourceWrapper::AudioSourceWrapper(std::string name, SoundManagerImplementation& soundManager,
                                       SceneNode* parent)
    : source_(&SceneNode::Create(std::move(name), parent).AddComponent<AudioSource>()),
      soundManager_(&soundManager) {}

void AudioSourceWrapper::SetVolume(float value) {
    volume_ = Mathf::Clamp01(value);
    UpdateSourceVolume();
}

void AudioSourceWrapper::SetPosition(Vector3 value) {
    if (source_) source_->transform().SetPosition(value);
}

void AudioSourceWrapper::UpdateSourceVolume() {
    if (!owner_ || !source_) return;
    // The factors multiply: a volume of 0.8 with ducking 0.5, fade 0.5 and one tag at 0.5 gives
    // 0.1.
    float volume = volume_ * soundManager_->GetDuckingVolumeEffectRatio(owner_->duckingType) * fade_;
    for (const std::string& tag : tags.items()) volume *= soundManager_->GetVolume(tag);
    source_->volume = volume;
}

void AudioSourceWrapper::Play(float fadeInTime, int clipIndex) {
    if (!source_) return;
    isPlayingTail_ = false;
    const AudioClipProvider& clips = Require(clipProvider);
    source_->clip = clips.hasMultipleClips ? clips.GetClip(clipIndex) : clips.GetClip();
    UpdateSourceVolume();
    soundManager_->OnPlay(*this);

    // Pause sets its state at once, but the engine source plays on until the fade ends. A resume
    // in that time must not restart the clip; the fade just turns back up from where it is.
    const bool isStillFadingToPause = source_->isPlaying() && state_ == State::Paused;
    if (!isStillFadingToPause) StartSource();
    if (loop && loopType == LoopType::RandomClip) onLoopRandomClip_.Register();
    state_ = State::Playing;
    StartFade(1, fadeInTime);
}

void AudioSourceWrapper::StartSource() {
    // With RandomClip the engine must not loop, because LoopRandomClip waits for the clip to end
    // before it picks another.
    source_->loop = loop && loopType == LoopType::OnlyFirstClip;
    for (const Ptr<ISoundFilter>& filter : filters_) filter->OnSourcePlay();
    // Puts the fade at 0, from where Play fades in. With no fade-in time, StartFade sets it to 1
    // at once.
    ResetFade();
    reservedForDucking_ = false;
    source_->Play();
}

void AudioSourceWrapper::LoopRandomClip() {
    if (state_ != State::Playing || !source_ || source_->isPlaying()) return;
    source_->clip = clipProvider->GetClip();
    source_->Play();
    // In the gap between two clips the manager may have taken it for finished.
    soundManager_->OnPlay(*this);
    UpdateSourceVolume();
}

void AudioSourceWrapper::Stop(float fadeOutTime) {
    if (!source_) return;
    reservedForDucking_ = false;
    // A paused sound, even one still fading to its pause, ends here without a tail or a fade-out.
    if (state_ == State::Paused) {
        CompleteStop();
        return;
    }

    Ptr<AudioClip> tail = source_->isPlaying() ? clipProvider->GetTailClip() : nullptr;
    // A tail that is the clip already playing is not started again.
    const bool startsTail = tail && tail != source_->clip;
    if (startsTail) StartTail(std::move(tail));
    if (fadeOutTime != 0) {
        isPlayingTail_ = true;
        // Replaces the fade that StartTail may have begun, so a tail is also faded out within this
        // time.
        StartFade(0, fadeOutTime, &AudioSourceWrapper::CompleteStop);
    } else if (!startsTail) {
        CompleteStop();
    }
}

void AudioSourceWrapper::StartTail(Ptr<AudioClip> tail) {
    const float length = tail->length();
    source_->clip = std::move(tail);
    source_->loop = false;
    source_->Play();
    isPlayingTail_ = true;
    StartFade(volume_, length, &AudioSourceWrapper::CompleteStop);
}

void AudioSourceWrapper::CompleteStop() {
    isPlayingTail_ = false;
    // Set before the manager and the filters are told, so they meet a sound that already counts as
    // stopped.
    state_ = State::Stopped;
    onLoopRandomClip_.Unregister();
    if (!source_) return;
    soundManager_->OnStop(*this);
    for (const Ptr<ISoundFilter>& filter : filters_) filter->OnSourceStop();
    source_->Stop();
}

void AudioSourceWrapper::Pause(float fadeOutTime) {
    if (state_ == State::Stopped) return;
    // Resuming would bring back a sound that was stopped, and nobody would be left to end its loop.
    if (isPlayingTail_) {
        StartFade(0, fadeOutTime, &AudioSourceWrapper::CompleteStop);
        return;
    }
    soundManager_->OnPause(*this);
    StartFade(0, fadeOutTime, &AudioSourceWrapper::CompletePause);
    state_ = State::Paused;
    onLoopRandomClip_.Unregister();
}

void AudioSourceWrapper::CompletePause() {
    // One that has run out during the fade has nothing left to resume.
    if (!loop && !isPlaying()) {
        CompleteStop();
        return;
    }
    for (const Ptr<ISoundFilter>& filter : filters_) filter->OnSourcePause();
    if (source_) source_->Pause();
}

void AudioSourceWrapper::ResetSource(const AudioSourceOwner& newOwner) {
    // Also drops the pending end of an old fade, which would otherwise stop or pause the new
    // owner's sound.
    ResetFade();
    onLoopRandomClip_.Unregister();
    state_ = State::Stopped;
    source_->Stop();
    owner_ = newOwner;
}

void AudioSourceWrapper::InvokeDucking() {
    // Makes isUsed() true before the sound plays, so the pool's search for a free source passes it
    // over and the ducking keeps it as a sender. StartSource, Stop and Destroy clear the flag.
    reservedForDucking_ = true;
    soundManager_->OnInvokeDucking(*this);
}

void AudioSourceWrapper::StartFade(float target, float time, FadeEnd onEnd) {
    fadeStartTime_ = UpdatePump::Now();
    fadeTime_ = time;
    onFade_ = onEnd;
    // Starts from the present value, so a fade that replaces another one makes no jump.
    fadeStart_ = fade_;
    fadeTarget_ = target;
    if (time > 0) {
        onFadeUpdate_.Register();
    } else {
        // With no time to fade, the completion runs inside this call, before StartFade returns.
        CompleteFade();
    }
}

void AudioSourceWrapper::StepFade() {
    // The pump still calls in the frame in which a fade was ended.
    if (fadeTime_ <= 0) return;
    const float t = (UpdatePump::Now() - fadeStartTime_) / fadeTime_;
    if (t >= 1) {
        CompleteFade();
        return;
    }
    // Linear: from 1 to 0 in 2 seconds, the fade is 0.75 after half a second.
    fade_ = fadeStart_ + t * (fadeTarget_ - fadeStart_);
    UpdateSourceVolume();
}

void AudioSourceWrapper::CompleteFade() {
    // Copied first, because ResetFade clears it. The reset also sets the fade to 0, so the target
    // is assigned after it.
    const FadeEnd onEnd = onFade_;
    ResetFade();
    fade_ = fadeTarget_;
    if (onEnd) (this->*onEnd)();
    UpdateSourceVolume();
}

void AudioSourceWrapper::ResetFade() {
    onFadeUpdate_.Unregister();
    onFade_ = nullptr;
    fadeTime_ = 0;
    fade_ = 0;
}

void AudioSourceWrapper::AttachFilter(Ptr<ISoundFilter> filter) {
    try {
        filter->Attach(source_->sceneNode());
    } catch (const std::exception&) {
        return;
    }
    // Reached only if Attach did not throw, so the list holds attached filters only.
    filters_.push_back(std::move(filter));
}

void AudioSourceWrapper::ClearFilters() {
    // The list is emptied before the first Dispose, so nothing called from there finds a filter
    // that is already disposed.
    for (const Ptr<ISoundFilter>& filter : std::exchange(filters_, {})) filter->Dispose();
}

void AudioSourceWrapper::Destroy() {
    // The manager pointer doubles as the mark of a live wrapper, so a second call does nothing.
    if (!soundManager_) return;
    // CompleteStop tells the manager only while the engine source exists; this call covers a
    // source that is already gone.
    soundManager_->OnStop(*this);
    CompleteStop();
    reservedForDucking_ = false;
    ResetFade();
    ClearFilters();
    if (source_) DestroyImmediate(&source_->sceneNode());
    source_ = nullptr;
    soundManager_ = nullptr;
    owner_.reset();
    tags.Clear();
    clipProvider = nullptr;
}

AudioSourcePool::AudioSourcePool(int size, std::string name, SoundManagerImplementation& soundManager,
                                 bool allowRevoke)
    : allowRevoke_(allowRevoke) {
    // The first pool creates the common parent, and later pools reuse it.
    if (!topLevelObject) {
        topLevelObject = &SceneNode::Create("ZZZ_SoundManagerPools");
        KeepAcrossScenes(*topLevelObject);
    }
    parentObject_ = &SceneNode::Create(std::move(name), &*topLevelObject);
    for (int i = 0; i < size; ++i) {
        sources_.push_back(Make<AudioSourceWrapper>("AudioSource", soundManager, &*parentObject_));
    }
}

const Ptr<AudioSourceWrapper>& AudioSourcePool::GetNextSource() {
    // The index starts at -1, so a pool of three gives 0, 1, 2 and then 0 again. The pool must not
    // be empty, or this divides by zero.
    index_ = (index_ + 1) % static_cast<int>(sources_.size());
    toDispose_ = false;
    return At(sources_, index_);
}

Ptr<AudioSourceWrapper> AudioSourcePool::GetNextAudioSource(const AudioSourceOwner& owner) {
    if (!parentObject_ || sources_.empty()) return nullptr;
    Ptr<AudioSourceWrapper> source;
    for (size_t tried = 0; tried < sources_.size() && !source; ++tried) {
        if (const Ptr<AudioSourceWrapper>& next = GetNextSource(); !next->isUsed()) source = next;
    }
    // A full round without success ends at the index where it began. The next step therefore takes
    // the source passed longest ago: with three sources and index 1, the round tries 2, 0 and 1,
    // and then 2 is revoked.
    if (!source && allowRevoke_) source = GetNextSource();
    if (source) source->ResetSource(owner);
    return source;
}

void AudioSourcePool::Destroy() {
    for (const Ptr<AudioSourceWrapper>& source : std::exchange(sources_, {})) source->Destroy();
    if (!parentObject_) return;
    DestroyImmediate(&*parentObject_);
    // The last pool to go takes the common parent with it. The pool's own node has to be destroyed
    // at once above, or it would still be counted as a child.
    if (topLevelObject && topLevelObject->childCount() == 0) DestroyImmediate(&*topLevelObject);
}

}  // namespace Tav
