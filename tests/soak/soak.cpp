/*
 * Takes the sizes of long checks from the environment, picks their missions, and puts one alarm of
 * the process behind them.
 */
#include "soak/soak.h"

#include <unistd.h>

#include <cstdlib>

#include "content/combat/missions.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/parse.h"
#include "support/app/career.h"

namespace Tav::Kel {

int SizeOf(const char* variable, int shortForm) {
    const char* text = std::getenv(variable);
    return text ? Parse<int32_t>(text) : shortForm;
}

std::vector<const MissionRef*> PlayableMissions(Career& career) {
    std::vector<const MissionRef*> missions = career.rules().reference->GetAll<MissionRef>();
    std::erase_if(missions, [](const MissionRef* mission) { return mission->index < 1; });
    return missions;
}

Watchdog::Watchdog() {
    Feed();
}

Watchdog::~Watchdog() {
    alarm(0);
}

// Setting an alarm replaces the pending one, so each call starts the 600 seconds afresh; two
// watchdogs alive at once would share it.
void Watchdog::Feed() {
    constexpr unsigned patienceSeconds = 600;
    alarm(patienceSeconds);
}

}  // namespace Tav::Kel
