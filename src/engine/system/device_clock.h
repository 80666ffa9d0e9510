// The device's wall clock. The user can set it, so it may jump either way. Without an engine it is the
// machine's.
#pragma once

#include <functional>

#include "runtime/base/date_time.h"

namespace Tav::DeviceClock {

DateTime UtcNow();
/// In the device's time zone.
DateTime Now();

/// Replaces the machine's clock for as long as the engine lives. `utcNow` gives universal time.
void SetSource(std::function<DateTime()> utcNow);

}  // namespace Tav::DeviceClock
