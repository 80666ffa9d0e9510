// What the long-running checks share. Their sizes are small unless the environment says otherwise; the full
// ones are in docs/soundness.md.
#pragma once

#include <string>
#include <vector>

#include "content/fwd.h"

namespace Tav::Kel {

class Career;

/// The number in that environment variable, or `shortForm` when it is not set.
int SizeOf(const char* variable, int shortForm);

/// Every mission but the tutorial, which waits for gestures.
std::vector<const MissionRef*> PlayableMissions(Career& career);

/// Ends the process, with a failure, unless it is destroyed or fed in time.
class Watchdog {
public:
    Watchdog();
    ~Watchdog();

    void Feed();
};

}  // namespace Tav::Kel
