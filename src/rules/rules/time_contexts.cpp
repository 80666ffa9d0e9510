/*
 * Samples the device clock for the rules and keeps the sample until the frame number changes. Sync
 * serves both the local and the UTC reads, so the two come from one sample.
 */
#include "rules/rules/time_contexts.h"

#include "engine/system/device_clock.h"
#include "engine/system/time.h"
#include "rules/rules/time_operations.h"

namespace Tav::Kel {

namespace {

// The round trip drops ticks below a millisecond and leaves the kind unspecified, which is why
// TakeSample marks its UTC time again.
DateTime ToWholeMilliseconds(DateTime time) {
    return TimeOperations::FromMillisecondsOfUnixEpoch(TimeOperations::MillisecondsOfUnixEpoch(time));
}

}  // namespace

const FrameSampledTimeContext::Sample& FrameSampledTimeContext::Sync() const {
    if (thisFrameNumber_ != Time::frameCount()) {
        thisFrame_ = TakeSample();
        thisFrameNumber_ = Time::frameCount();
    }
    return thisFrame_;
}

TrustDeviceTimeContext::Sample TrustDeviceTimeContext::TakeSample() const {
    // Local from universal, never the reverse: a local time is ambiguous when daylight saving ends.
    const DateTime utc = TimeOperations::EnsureUTC(ToWholeMilliseconds(DeviceClock::UtcNow()));
    return {.local = utc.ToLocalTime().WithKind(DateTimeKind::Unspecified), .utc = utc};
}

DateTime ClientSideTimeContext::DiscreteDateTimeNow() {
    return ToWholeMilliseconds(DeviceClock::Now());
}

ClientSideTimeContext::Sample ClientSideTimeContext::TakeSample() const {
    const DateTime local = DiscreteDateTimeNow();
    // Built with UTC 12:00 and local 15:00, a device reading of 15:10 gives 12:10 UTC.
    return {.local = local, .utc = atConstruction_.utc + (local - atConstruction_.local)};
}

}  // namespace Tav::Kel
