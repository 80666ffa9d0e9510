/*
 * Implements the device-date check and the conversion from milliseconds to ticks.
 */
#include "rules/rules/time_operations.h"

#include "engine/system/device_clock.h"
#include "runtime/base/arithmetic.h"

namespace Tav::Kel::TimeOperations {

bool IsToday(DateTime origin) {
    return origin.Date() == DeviceClock::Now().Date();
}

TimeSpan CreateTimeSpanFromMilliseconds(int64_t milliseconds) {
    // A product too large for 64 bits wraps around.
    return TimeSpan(WrapMul(milliseconds, TimeSpan::TicksPerMillisecond));
}

}  // namespace Tav::Kel::TimeOperations
