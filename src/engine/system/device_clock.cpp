/*
 * Gives the time from a replaceable function kept in an engine module, or from the machine's clock
 * while there is no engine or no function is set.
 */
#include "engine/system/device_clock.h"

#include "engine/engine.h"

namespace Tav::DeviceClock {

namespace {

struct ClockSource : EngineModule {
    std::function<DateTime()> utcNow;
};

}  // namespace

DateTime UtcNow() {
    const ClockSource* source = TryGetModule<ClockSource>();
    // The result is marked as universal time, which `Now` relies on when it converts to local
    // time.
    return source && source->utcNow ? source->utcNow().WithKind(DateTimeKind::Utc) : DateTime::UtcNow();
}

DateTime Now() {
    return UtcNow().ToLocalTime();
}

void SetSource(std::function<DateTime()> utcNow) {
    GetModule<ClockSource>().utcNow = std::move(utcNow);
}

}  // namespace Tav::DeviceClock
