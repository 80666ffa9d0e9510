// A sound of one or two channels, from an ".ogg" or ".wav" file or from samples. A file is checked when it is
// loaded, but decoded only when its samples are first wanted.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/resources/asset.h"

namespace Tav {

class AudioBuffer;

class AudioClip : public Asset {
public:
    /// `samples` are interleaved, in -1..1.
    AudioClip(std::vector<float> samples, int channels, int frequency);
    /// Throws AssetException for a file that is no sound, or has more than two channels.
    explicit AudioClip(const AssetFile& file);

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    /// For each channel.
    int sampleCount() const { return sampleCount_; }
    /// Seconds.
    float length() const { return static_cast<float>(sampleCount_) / static_cast<float>(frequency_); }
    const std::vector<float>& samples();

private:
    friend class AudioSystem;

    std::filesystem::path undecodedFile_;
    std::vector<float> samples_;
    int channels_ = 1;
    int frequency_ = 1;
    int sampleCount_ = 0;
    Ptr<AudioBuffer> buffer_;
};

}  // namespace Tav
