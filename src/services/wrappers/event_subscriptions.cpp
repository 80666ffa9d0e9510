/*
 * Walks the time milestones upwards and reports those reached that have no preference key yet.
 */
#include "services/wrappers/event_subscriptions.h"

#include "engine/system/preferences.h"

namespace Tav {

void ReportNewTimeMilestones(int64_t minutes, const std::string& keyPrefix,
                             const std::function<void(int milestone)>& report) {
    for (const int milestone : {30, 60, 90, 120}) {
        if (minutes < milestone) return;
        const std::string key = keyPrefix + std::to_string(milestone);
        if (Preferences::HasKey(key)) continue;
        report(milestone);
        // Written after the report, so that one which throws is tried again next time.
        Preferences::SetInt(key, 1);
    }
}

}  // namespace Tav
