/*
 * Works out levels in decibels that change over real time, and turns them into gain factors. A
 * change is stored as a ramp and evaluated whenever it is read, so nothing has to be updated each
 * frame. The initial levels in `parameters` are never overwritten.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>

#include "engine/system/time.h"
#include "runtime/math/mathf.h"

namespace Tav {
namespace {

void RequireParameter(const Ptr<AudioMixer>& mixer, const std::string& parameter) {
    if (!mixer || !mixer->parameters.contains(parameter)) {
        throw ArgumentException("The mixer is missing, or has no parameter '" + parameter + "'");
    }
}

}  // namespace

bool AudioMixer::SetFloat(const std::string& parameter, float decibels, float seconds) {
    const std::optional<float> level = GetFloat(parameter);
    // The ramp starts at the level of this moment, so a change made halfway through another goes
    // on without a jump.
    if (level) changes_[parameter] = {*level, decibels, Time::unscaledTime(), Time::unscaledTime() + seconds};
    return level.has_value();
}

std::optional<float> AudioMixer::GetFloat(const std::string& parameter) const {
    if (const Ramp* ramp = FindValue(changes_, parameter)) {
        const float now = Time::unscaledTime();
        // Also covers a change over 0 seconds, which is complete at once and never reaches the
        // interpolation.
        if (now >= ramp->endTime) return ramp->to;
        return Mathf::Lerp(ramp->from, ramp->to, Mathf::InverseLerp(ramp->startTime, ramp->endTime, now));
    }
    const float* initial = FindValue(parameters, parameter);
    return initial ? std::optional(*initial) : std::nullopt;
}

float AudioMixerGroup::gain() const {
    // A group without a mixer, or with an unknown parameter, counts as 0 dB, which is a factor of
    // 1.
    const float decibels = mixer ? mixer->GetFloat(volumeParameter).value_or(0) : 0;
    if (decibels <= kSilentDecibels) return 0;
    // A level of -20 dB gives 0.1; under a parent at -20 dB as well, the result is 0.01. The
    // recursion ends at a group without a parent.
    return std::pow(10.0f, decibels / 20) * (parent ? parent->gain() : 1);
}

void AudioMixerGroup::OnLoaded() {
    RequireParameter(mixer, volumeParameter);
}

void AudioMixerSnapshot::TransitionTo(float seconds) const {
    for (const auto& [parameter, decibels] : parameters)
        Require(mixer).SetFloat(parameter, decibels, seconds);
}

void AudioMixerSnapshot::OnLoaded() {
    for (const auto& entry : parameters) RequireParameter(mixer, entry.first);
}

}  // namespace Tav
