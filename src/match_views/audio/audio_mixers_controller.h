// The master levels of sound and music. A volume of 1 is 0 dB and one of 0 is silence, linear in decibels.
#pragma once

#include <vector>

#include "engine/audio/audio_mixer.h"

namespace Tav::Kel {

struct MixerParamNamePair {
    Ptr<AudioMixer> mixer;
    std::string paramName;
};

/// Which levels follow which of the two volumes.
class AudioMixersConfiguration : public Asset {
public:
    static constexpr std::string_view RESOURCE_PATH = "Conf/SoundManager/AudioMixersConfiguration";
    /// Where the same asset sits among the sources. Nothing reads it at run time.
    static constexpr std::string_view FULL_PATH =
        "Assets/Resources/Conf/SoundManager/AudioMixersConfiguration";

    std::vector<MixerParamNamePair> SoundVolumeMixerParams;
    std::vector<MixerParamNamePair> MusicVolumeMixerParams;
};

/// Without a configuration it only stores the volumes.
class AudioMixersController : public virtual Object {
public:
    AudioMixersController();

    float SoundVolume() const { return soundVolume_; }
    float MusicVolume() const { return musicVolume_; }
    /// Both clamp to 0..1.
    void SetSoundVolume(float value);
    void SetMusicVolume(float value);

    static void SetVolumeToMixerField(AudioMixer& mixer, const std::string& paramName, float value);
    static float GetVolumeFromMixerField(const AudioMixer& mixer, const std::string& paramName);

private:
    Ptr<AudioMixersConfiguration> configuration_;
    float soundVolume_ = 1;
    float musicVolume_ = 1;
};

}  // namespace Tav::Kel
