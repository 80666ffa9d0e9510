/*
 * Lowers a volume factor while senders are in use and raises it again after a delay. AddSender
 * starts the fade down and registers Update, which drops finished senders and later starts the
 * fade back to 1. FadeValue moves the factor in pump time and reports each change through the
 * callback given to it.
 */
#include "services/sound/internals/ducking.h"

#include <algorithm>

#include "services/sound/internals/audio_source_pool.h"

namespace Tav {

void FadeValue::Fade(float target, float timeInSecond, std::function<void(float)> onChangedValue) {
    targetValue_ = target;
    remainingTime_ = timeInSecond;
    onChangedValue_ = std::move(onChangedValue);
    // The first step then counts only the time since this call, not since an earlier fade.
    lastFadeTime_ = UpdatePump::Now();
    onFadeUpdate_.Register();
}

void FadeValue::Step() {
    const float now = UpdatePump::Now();
    const float elapsed = now - std::exchange(lastFadeTime_, now);
    remainingTime_ -= elapsed;
    if (remainingTime_ <= 0) {
        remainingTime_ = 0;
        onFadeUpdate_.Unregister();
    }
    const bool arrives = elapsed >= remainingTime_;
    SetValue(arrives ? targetValue_ : value_ + elapsed / remainingTime_ * (targetValue_ - value_));
}

void FadeValue::SetValue(float value) {
    // The new value is stored before the callback runs, so a listener that reads
    // volumeEffectRatio() gets it.
    if (std::exchange(value_, value) != value && onChangedValue_) onChangedValue_(value);
}

void DuckingVolumeEffectImplementation::AddSender(Ptr<AudioSourceWrapper> source) {
    if (!config_.enabled) return;
    senders_.push_back(std::move(source));
    // Each new sender renews the full delay, even while the factor is already low.
    fadeOutDelay_ = config_.fadeOutDelay;
    if (std::exchange(isActive_, true)) return;
    FadeTo(config_.volumeRatio, config_.fadeInTime);
    duckingUpdate_.Register();
}

void DuckingVolumeEffectImplementation::Update() {
    std::erase_if(senders_, [](const Ptr<AudioSourceWrapper>& sender) { return !sender->isUsed(); });
    const float now = UpdatePump::Now();
    const float elapsed = now - std::exchange(lastUpdateTime_, now);
    if (!senders_.empty()) return;

    fadeOutDelay_ -= elapsed;
    if (fadeOutDelay_ >= 0) return;
    FadeTo(1, config_.fadeOutTime);
    duckingUpdate_.Unregister();
    isActive_ = false;
}

void DuckingVolumeEffectImplementation::FadeTo(float target, float fullTime) {
    const float wholeWay = 1 - config_.volumeRatio;
    // Only the part of the way still ahead takes time: with a ratio of 0.25 and a factor of 0.625,
    // the return to 1 takes half of fullTime. A ratio of 1 leaves no way to go and would divide by
    // zero.
    const float time = wholeWay == 0 ? 0 : fullTime * std::abs((volumeEffectRatio() - target) / wholeWay);
    fadeValue_.Fade(target, time, [this](float) { onVolumeEffectRatioChanged_(); });
}

}  // namespace Tav
