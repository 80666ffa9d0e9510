/*
 * Holds interleaved samples that are either given or read from a file through libsndfile. The file
 * constructor reads only the format and length and keeps the path; the first call of samples()
 * decodes and clears the path.
 */
#include "engine/audio/audio_clip.h"

#include <sndfile.h>

namespace Tav {
namespace {

using SoundFile = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

SoundFile Open(const std::filesystem::path& location, SF_INFO& info) {
    // 2^28 frames of two channels are 2^29 samples, which still fit the int counts used by the
    // clip.
    constexpr sf_count_t kLongest = 1 << 28;
    SoundFile file(sf_open(location.c_str(), SFM_READ, &info), &sf_close);
    if (!file) throw AssetException(location.string() + ": " + sf_strerror(nullptr));
    if (info.channels > 2 || info.frames > kLongest) {
        throw AssetException(location.string() + ": The sound is too long, or has more than two channels");
    }
    return file;
}

}  // namespace

AudioClip::AudioClip(std::vector<float> samples, int channels, int frequency)
    : samples_(std::move(samples)), channels_(channels), frequency_(frequency) {
    if (channels < 1 || channels > 2 || frequency < 1) {
        throw ArgumentOutOfRangeException("A clip has one or two channels and a positive frequency.");
    }
    // Samples that do not fill a whole frame are dropped: 5 samples in two channels give a count
    // of 2, and 4 are kept.
    sampleCount_ = static_cast<int>(samples_.size()) / channels;
    samples_.resize(static_cast<size_t>(sampleCount_) * channels);
}

AudioClip::AudioClip(const AssetFile& file) : undecodedFile_(file.location) {
    SF_INFO info{};
    // The returned file is closed again at once; opening it is what fills `info` and rejects bad
    // files.
    Open(file.location, info);
    channels_ = info.channels;
    frequency_ = info.samplerate;
    sampleCount_ = static_cast<int>(info.frames);
}

const std::vector<float>& AudioClip::samples() {
    if (!undecodedFile_.empty()) {
        // Sized first: a file that cannot be read any more fails once, and is silence from then on.
        samples_.resize(static_cast<size_t>(sampleCount_) * channels_);
        SF_INFO info{};
        const SoundFile file = Open(std::exchange(undecodedFile_, {}), info);
        // Reads at most the size fixed at loading. If the file yields less, the rest stays at
        // zero.
        sf_read_float(file.get(), samples_.data(), std::ssize(samples_));
    }
    return samples_;
}

}  // namespace Tav
