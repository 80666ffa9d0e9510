/*
 * Reads game time in seconds, keeps it as whole milliseconds, and for a replay shifts each reading
 * onto the recorded timeline.
 */
#include "simulation/world/clock.h"

#include "runtime/base/arithmetic.h"

namespace Tav::Kel {

Clock_Offline::Clock_Offline(Ptr<IGameTimeSource> source) : source_(std::move(source)) {
    Clock_Offline::Update();
}

float Clock_Offline::timeScale() const {
    return source_->timeScale();
}

void Clock_Offline::SetTimeScale(float timeScale) {
    source_->SetTimeScale(timeScale);
}

void Clock_Offline::Update() {
    currentTimeMS_ = ToInt(source_->time() * 1000);
}

Clock_Replay::Clock_Replay(Ptr<IGameTimeSource> source, int32_t startTS)
    : Clock_Offline(std::move(source)), startTime_(currentTimeMS()), startTS_(startTS) {
    // The base constructor has already taken the reading kept in `startTime_`.
    SetCurrentTimeMS(startTS);
}

void Clock_Replay::Update() {
    Clock_Offline::Update();
    // With `startTS_` 5000 and `startTime_` 2000, a reading of 2300 shows as 5300.
    SetCurrentTimeMS(WrapAdd(startTS_, currentTimeMS() - startTime_));
}

}  // namespace Tav::Kel
