// Levels that many sources share. A mixer holds named levels in decibels; a source's group says which apply
// to it.
#pragma once

#include <optional>

#include "engine/resources/asset.h"
#include "runtime/base/ordered_map.h"

namespace Tav {

/// At this level and below there is no sound.
inline constexpr float kSilentDecibels = -80;

class AudioMixer : public Asset {
public:
    /// The parameters that exist, with the levels they start at.
    OrderedMap<std::string, float> parameters;

    /// Reaches the level in `seconds` of real time. False when there is no such parameter.
    bool SetFloat(const std::string& parameter, float decibels, float seconds = 0);
    std::optional<float> GetFloat(const std::string& parameter) const;

private:
    struct Ramp {
        float from = 0;
        float to = 0;
        float startTime = 0;
        float endTime = 0;
    };

    OrderedMap<std::string, Ramp> changes_;
};

class AudioMixerGroup : public Asset {
public:
    Ptr<AudioMixer> mixer;
    std::string volumeParameter;
    Ptr<AudioMixerGroup> parent;

    /// The factor of its own level and of all its parents'.
    float gain() const;

    void OnLoaded() override;
};

/// Levels to go to together.
class AudioMixerSnapshot : public Asset {
public:
    Ptr<AudioMixer> mixer;
    OrderedMap<std::string, float> parameters;

    void TransitionTo(float seconds) const;

    void OnLoaded() override;
};

}  // namespace Tav
