// The module behind `Time`. It feeds the frame clock that timers, streams and routines run on.
#pragma once

#include <memory>

#include "engine/engine.h"

namespace Tav {

class FrameClock;

class TimeSystem final : public EngineModule {
public:
    TimeSystem();
    ~TimeSystem() override;

    /// Scaled time stands still in a frame that is `frozen`.
    void BeginFrame(double realSeconds, bool frozen);
    void OnPhase(FramePhase phase) override;
    /// Drops every pending timer, stream and routine.
    void StopFrameClock();

    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    float timeScale = 1;
    int32_t frameCount = 0;
    /// Real seconds since this frame began; empty while frames are stepped by hand.
    std::function<double()> secondsIntoFrame;

private:
    std::unique_ptr<FrameClock> frameClock_;
};

}  // namespace Tav
