// The clocks of the rules. Those that follow the device are sampled once a frame, to whole milliseconds, so
// every rule of one frame sees the same time.
#pragma once

#include "foundation/portable_core/time_context.h"

namespace Tav::Kel {

/// Takes its sample at the first read of each frame.
class FrameSampledTimeContext : public ITimeContext {
public:
    DateTime localTime() const final { return Sync().local; }
    DateTime utcTime() const final { return Sync().utc; }

protected:
    struct Sample {
        DateTime local;
        DateTime utc;
    };

    virtual Sample TakeSample() const = 0;

private:
    const Sample& Sync() const;

    mutable int thisFrameNumber_ = -1;
    mutable Sample thisFrame_;
};

/// The game's clock: the device's, whatever it says.
class TrustDeviceTimeContext final : public FrameSampledTimeContext {
private:
    Sample TakeSample() const override;
};

/// Starts from a given UTC time and advances it with the device's local clock.
class ClientSideTimeContext final : public FrameSampledTimeContext {
public:
    ClientSideTimeContext(DateTime utcTime, DateTime localTime) : atConstruction_{localTime, utcTime} {}

    /// The device's local time in whole milliseconds, of unspecified kind.
    static DateTime DiscreteDateTimeNow();

private:
    Sample TakeSample() const override;

    Sample atConstruction_;
};

/// Stands still.
class OfflineRequestTimeContext final : public ITimeContext {
public:
    OfflineRequestTimeContext(DateTime utcTime, DateTime localTime)
        : utcTime_(utcTime), localTime_(localTime) {}

    DateTime localTime() const override { return localTime_; }
    DateTime utcTime() const override { return utcTime_; }

private:
    DateTime utcTime_;
    DateTime localTime_;
};

}  // namespace Tav::Kel
