// What a phone's own code would provide: facts about the device, its vibrator, and a probe for hangs.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "runtime/base/object.h"

namespace Tav {

/// May be called on any thread.
class IConnectionCallback : public virtual Object {
public:
    /// 1 is Wi-Fi and 6 is WiMAX; the other types are mobile networks.
    virtual void Connect(int networkType) = 0;
    virtual void Disconnect() = 0;
};

class IDeviceSdk : public virtual Object {
public:
    /// Bytes.
    virtual int64_t getTotalSpace() const = 0;
    virtual int64_t getFreeSpace() const = 0;
    virtual double getScreenDiagonalInches() const = 0;
    virtual std::string getAndroidId() const = 0;
    virtual bool checkPermission(const std::string& permissionName) const = 0;
    virtual void WatchConnection(Ptr<IConnectionCallback> callback) = 0;
    /// The logging of the calls between the game and the device's own code.
    virtual void SetBridgeDebugLogging(bool enabled) = 0;
};

/// Durations are milliseconds, amplitudes 0..255, and a repeat index of -1 plays once.
class IVibrator : public virtual Object {
public:
    /// The first API level that knows amplitudes.
    static constexpr int kAmplitudeApiLevel = 26;

    virtual bool hasVibrator() const = 0;
    virtual int apiLevel() const = 0;

    virtual void VibrateOneShot(int64_t duration, int32_t amplitude) = 0;
    /// False if the device cannot make such an effect.
    virtual bool VibrateWaveform(std::span<const int64_t> durations, std::span<const int32_t> amplitudes,
                                 int repeat) = 0;

    virtual void Vibrate(int64_t duration) = 0;
    /// Off and on in turn.
    virtual void Vibrate(std::span<const int64_t> durations, int repeat) = 0;
};

/// The probe for an application that is not responding.
class ANR : public virtual Object {
public:
    /// Names the phase that a hang would be put down to.
    virtual void StartThread(const std::string& name) = 0;
    virtual void FinishThread() = 0;
    virtual void GetANR() = 0;
};

}  // namespace Tav
