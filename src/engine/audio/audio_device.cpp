/*
 * Wraps OpenAL: a device with its context, buffers of float samples, and sources that play them.
 * Open makes the new context current, and the buffers and voices then work on the current context
 * without naming it. A voice shares ownership of its buffer, while a buffer only watches its
 * device.
 */
#include "engine/audio/audio_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>

#include "engine/system/engine_log.h"
#include "runtime/base/exceptions.h"
#include "runtime/math/mathf.h"

namespace Tav {

struct AudioDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool isLoopback = false;

    // The order matters: a context must not be current when it is destroyed, and a device can be
    // closed only once its contexts are gone.
    ~Handles() {
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

Ptr<AudioDevice> AudioDevice::Open(AudioOutput output) {
    if (output == AudioOutput::None) return nullptr;
    constexpr ALCint kLoopbackFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                          ALC_STEREO_SOFT,
                                          ALC_FORMAT_TYPE_SOFT,
                                          ALC_FLOAT_SOFT,
                                          ALC_FREQUENCY,
                                          kLoopbackFrequency,
                                          0};

    auto handles = std::make_unique<Handles>();
    handles->isLoopback = output == AudioOutput::Loopback;
    handles->device = handles->isLoopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    // After any failure the handles clean up whatever was opened so far as they go out of scope,
    // so each failure can return null in the same place.
    if (handles->device)
        handles->context = alcCreateContext(handles->device, handles->isLoopback ? kLoopbackFormat : nullptr);
    if (!handles->context || !alcMakeContextCurrent(handles->context)) {
        EngineLog::Warning("There is no sound device: the game is silent.");
        return nullptr;
    }
    // Sources work out their own loudness; a position only pans.
    alDistanceModel(AL_NONE);

    auto device = Make<AudioDevice>();
    device->handles_ = std::move(handles);
    return device;
}

AudioDevice::~AudioDevice() = default;

void AudioDevice::Render(std::span<float> samples) {
    if (!handles_->isLoopback)
        throw InvalidOperationException("Only the loopback device hands out its samples.");
    // OpenAL counts frames, not floats: 88200 floats are 44100 frames of left and right, or one
    // second.
    alcRenderSamplesSOFT(handles_->device, samples.data(), static_cast<ALCsizei>(samples.size() / 2));
}

AudioBuffer::AudioBuffer(const Ptr<AudioDevice>& device, std::span<const float> samples, int channels,
                         int frequency)
    : device_(device) {
    alGenBuffers(1, &id_);
    // OpenAL copies the samples, so the span need not live beyond this call.
    alBufferData(id_, channels == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), frequency);
}

AudioBuffer::~AudioBuffer() {
    // With the device gone its context is gone too, and the id means nothing any more.
    if (!device_.expired()) alDeleteBuffers(1, &id_);
}

AudioVoice::AudioVoice(Ptr<AudioBuffer> buffer, float startSeconds, const Settings& settings)
    : buffer_(std::move(buffer)) {
    alGenSources(1, &id_);
    alSourcei(id_, AL_BUFFER, static_cast<ALint>(buffer_->id_));
    // The position is taken relative to the listener, so pan needs no knowledge of where the
    // listener is in the scene.
    alSourcei(id_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(id_, AL_SEC_OFFSET, startSeconds);
    Apply(settings);
    alSourcePlay(id_);
}

AudioVoice::~AudioVoice() {
    // Runs before buffer_ is released, as OpenAL refuses to delete a buffer that a source still
    // uses.
    alDeleteSources(1, &id_);
}

void AudioVoice::Apply(const Settings& settings) {
    const float pan = Mathf::Clamp(settings.pan, -1.0f, 1.0f);
    alSourcef(id_, AL_GAIN, settings.gain);
    alSourcef(id_, AL_PITCH, settings.pitch);
    // Puts the source on a half circle of radius 1 in front of the listener. A pan of 0 gives (0,
    // 0, -1), and 0.6 gives (0.6, 0, -0.8). The clamp above keeps the root's argument from going
    // negative.
    alSource3f(id_, AL_POSITION, pan, 0, -std::sqrt(1 - pan * pan));
    alSourcei(id_, AL_LOOPING, settings.loop);
}

bool AudioVoice::isSounding() const {
    ALint state = AL_STOPPED;
    alGetSourcei(id_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace Tav
