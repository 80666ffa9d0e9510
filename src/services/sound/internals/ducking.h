// The one factor by which ordinary sounds are lowered while a sender plays.
#pragma once

#include "services/sound/internals/sound_configuration.h"
#include "services/sound/internals/update_pump.h"

namespace Tav {

class AudioSourceWrapper;

/// Moves to a target in pump time, and never past it.
class FadeValue {
public:
    explicit FadeValue(float value = 0) : value_(value) {}

    float value() const { return value_; }
    /// Replaces a running fade. One of no time ends in the next frame.
    void Fade(float target, float timeInSecond, std::function<void(float)> onChangedValue = {});

private:
    void Step();
    void SetValue(float value);

    std::function<void(float)> onChangedValue_;
    float targetValue_ = 0;
    float lastFadeTime_ = 0;
    float remainingTime_ = 0;
    float value_;
    PumpHandler onFadeUpdate_{[this] { Step(); }};
};

class DuckingVolumeEffectImplementation {
public:
    DuckingVolumeEffectImplementation(const GlobalDuckingSettings& config,
                                      std::function<void()> onVolumeEffectRatioChanged)
        : config_(config), onVolumeEffectRatioChanged_(std::move(onVolumeEffectRatioChanged)) {}

    float volumeEffectRatio() const { return fadeValue_.value(); }
    /// The factor stays low for as long as any sender is in use, and for the configured delay after that.
    void AddSender(Ptr<AudioSourceWrapper> source);

private:
    void Update();
    /// `fullTime` is what the whole way between 1 and the ducking ratio would take.
    void FadeTo(float target, float fullTime);

    GlobalDuckingSettings config_;
    std::function<void()> onVolumeEffectRatioChanged_;
    bool isActive_ = false;
    std::vector<Ptr<AudioSourceWrapper>> senders_;
    FadeValue fadeValue_{1};
    float fadeOutDelay_ = 0;
    float lastUpdateTime_ = 0;
    PumpHandler duckingUpdate_{[this] { Update(); }};
};

}  // namespace Tav
