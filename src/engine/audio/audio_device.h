// The sound card, or the loopback that stands in for it: buffers of samples, and voices that play them.
#pragma once

#include <memory>
#include <span>

#include "engine/engine.h"
#include "runtime/base/object.h"

namespace Tav {

class AudioDevice {
public:
    static constexpr int kLoopbackFrequency = 44100;

    /// Null when there is nothing to play on.
    static Ptr<AudioDevice> Open(AudioOutput output);
    ~AudioDevice();

    /// Loopback only: mixes the next samples, left and right interleaved.
    void Render(std::span<float> samples);

private:
    struct Handles;
    std::unique_ptr<Handles> handles_;
};

/// Samples on the device. It may outlive the device, and is useless then.
class AudioBuffer {
public:
    AudioBuffer(const Ptr<AudioDevice>& device, std::span<const float> samples, int channels, int frequency);
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;
    ~AudioBuffer();

    bool isOn(const Ptr<AudioDevice>& device) const { return device_.lock() == device; }

private:
    friend class AudioVoice;

    WeakPtr<AudioDevice> device_;
    unsigned id_ = 0;
};

/// Sounds from its construction until its destruction or the buffer's end. Must not outlive the device.
class AudioVoice {
public:
    struct Settings {
        float gain = 1;
        float pitch = 1;
        float pan = 0;
        bool loop = false;
    };

    AudioVoice(Ptr<AudioBuffer> buffer, float startSeconds, const Settings& settings);
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;
    ~AudioVoice();

    void Apply(const Settings& settings);
    bool isSounding() const;

private:
    Ptr<AudioBuffer> buffer_;
    unsigned id_ = 0;
};

}  // namespace Tav
