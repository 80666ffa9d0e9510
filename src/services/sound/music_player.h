// The sound manager behind the interfaces that views use. An unknown id is silent, never an error.
#pragma once

#include "services/sound/sound_manager.h"
#include "services/sound/ui_sound.h"

namespace Tav {

/// All players share one current track, so that the music goes on through a soft restart.
class MusicPlayerImplementation final : public IMusicPlayer {
public:
    explicit MusicPlayerImplementation(Ptr<ISoundManager> soundManager)
        : soundManager_(std::move(soundManager)) {}

    void Play(const std::string& musicId, bool isInterruptSelf) override;
    void Stop() override;
    /// Only on request: dropping a player leaves the track playing.
    void Dispose() { Stop(); }

private:
    Ptr<ISoundManager> soundManager_;
};

class UISoundImplementation final : public IUISound {
public:
    /// The effect may be null.
    explicit UISoundImplementation(Ptr<ISoundEffect> soundEffect) : soundEffect_(std::move(soundEffect)) {}

    void Play() override;
    void Stop() override;
    void Dispose() override;

private:
    Ptr<ISoundEffect> soundEffect_;
    Ptr<ISoundEffectInstance> soundEffectInstance_;
};

class UISoundFactoryImplementation final : public IUISoundFactory {
public:
    explicit UISoundFactoryImplementation(Ptr<ISoundManager> soundManager)
        : soundManager_(std::move(soundManager)) {}

    Ptr<IUISound> Create(const std::string& soundId) override;

private:
    Ptr<ISoundManager> soundManager_;
};

}  // namespace Tav
