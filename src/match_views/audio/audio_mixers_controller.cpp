/*
 * Turns the two master volumes into levels of mixer parameters. A setter clamps and stores its
 * volume, then Apply writes it to every mixer and parameter pair that the configuration lists for
 * it. The two static conversions are inverse and work on a single parameter.
 */
#include "match_views/audio/audio_mixers_controller.h"

#include "engine/resources/resources.h"
#include "runtime/math/mathf.h"

namespace Tav::Kel {
namespace {

void Apply(float volume, const std::vector<MixerParamNamePair>& levels) {
    for (const MixerParamNamePair& level : levels) {
        AudioMixersController::SetVolumeToMixerField(Require(level.mixer), level.paramName, volume);
    }
}

}  // namespace

AudioMixersController::AudioMixersController()
    : configuration_(Resources::Load<AudioMixersConfiguration>(AudioMixersConfiguration::RESOURCE_PATH)) {
    // The empty configuration has empty lists, so the setters can loop over them without a null
    // check.
    if (!configuration_) configuration_ = Make<AudioMixersConfiguration>();
}

void AudioMixersController::SetSoundVolume(float value) {
    soundVolume_ = Mathf::Clamp01(value);
    Apply(soundVolume_, configuration_->SoundVolumeMixerParams);
}

void AudioMixersController::SetMusicVolume(float value) {
    musicVolume_ = Mathf::Clamp01(value);
    Apply(musicVolume_, configuration_->MusicVolumeMixerParams);
}

void AudioMixersController::SetVolumeToMixerField(AudioMixer& mixer, const std::string& paramName,
                                                  float value) {
    mixer.SetFloat(paramName, Mathf::Lerp(kSilentDecibels, 0, value));
}

float AudioMixersController::GetVolumeFromMixerField(const AudioMixer& mixer, const std::string& paramName) {
    // A parameter that the mixer does not report counts as 0 dB, which reads as volume 1.
    return Mathf::InverseLerp(kSilentDecibels, 0, mixer.GetFloat(paramName).value_or(0));
}

}  // namespace Tav::Kel
