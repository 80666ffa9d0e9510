/*
 * Plays music and interface sounds through the sound manager. The current track sits in an engine
 * module instead of in the player, so each player sees and replaces the same one, while a UI sound
 * holds only its latest instance.
 */
#include "services/sound/music_player.h"

#include "engine/engine.h"

namespace Tav {
namespace {

struct CurrentTrack : EngineModule {
    Ptr<ISoundEffectInstance> music;
    std::string musicId;

    void OnShutdown() override { music = nullptr; }
};

}  // namespace

void MusicPlayerImplementation::Play(const std::string& musicId, bool isInterruptSelf) {
    if (musicId.empty()) return;
    CurrentTrack& current = GetModule<CurrentTrack>();
    if (current.music && musicId == current.musicId) {
        if (isInterruptSelf) {
            current.music->Stop();
            current.music->Play();
        }
        return;
    }

    // Fetched before the old track is stopped, so an unknown id leaves the current music playing.
    Ptr<ISoundEffectInstance> next = soundManager_->GetEffectInstance(musicId);
    if (!next) return;
    Stop();
    current.music = std::move(next);
    current.music->Play();
    // Set after Stop(), which clears the id.
    current.musicId = musicId;
}

void MusicPlayerImplementation::Stop() {
    CurrentTrack& current = GetModule<CurrentTrack>();
    // Empties the shared slot first, so the track is no longer current while it is being stopped.
    if (const Ptr<ISoundEffectInstance> music = std::exchange(current.music, nullptr)) {
        music->Stop();
        music->Dispose();
        current.musicId.clear();
    }
}

void UISoundImplementation::Play() {
    // Gives up the previous instance without stopping it, so quick repeats overlap.
    Dispose();
    if (!soundEffect_) return;
    soundEffectInstance_ = soundEffect_->SpawnInstance();
    soundEffectInstance_->Play();
}

void UISoundImplementation::Stop() {
    if (soundEffectInstance_) soundEffectInstance_->Stop();
}

void UISoundImplementation::Dispose() {
    if (soundEffectInstance_) soundEffectInstance_->Dispose();
}

Ptr<IUISound> UISoundFactoryImplementation::Create(const std::string& soundId) {
    return Make<UISoundImplementation>(soundManager_->GetEffect(soundId));
}

}  // namespace Tav
