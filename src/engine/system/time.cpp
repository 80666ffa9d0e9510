/*
 * Keeps scaled and real time and moves the frame clock on by them. `BeginFrame` has to come before
 * the frame's phases: it sets the values that the `Time` functions read and hands the clock its
 * steps, and `OnPhase` then runs the clock's passes.
 */
#include "engine/system/time.h"

#include "engine/system/time_system.h"
#include "runtime/base/exceptions.h"
#include "runtime/reactive/frame_clock.h"

namespace Tav {
namespace {

// The share of the way to the newest frame: from 0.010 to 0.020 the average moves to 0.012.
constexpr float kSmoothing = 0.2f;

// A tick is a ten-millionth of a second, so 0.5 gives 5,000,000.
TimeSpan ToSpan(double seconds) {
    return TimeSpan(std::llround(seconds * 1e7));
}

TimeSystem& System() {
    return GetModule<TimeSystem>();
}

}  // namespace

TimeSystem::TimeSystem() : frameClock_(std::make_unique<FrameClock>()) {}

// Defined here because the header only declares `FrameClock`, and deleting it needs the whole
// type.
TimeSystem::~TimeSystem() = default;

void TimeSystem::BeginFrame(double realSeconds, bool frozen) {
    // Written so that NaN, which fails the comparison, becomes 0 as negative values do.
    realSeconds = realSeconds > 0 ? realSeconds : 0;
    // A stall of 2 seconds at scale 0.5 adds a sixth of a second here, but the full 2 to real
    // time.
    const double scaledSeconds =
        frozen ? 0 : std::min<double>(realSeconds, Time::MaximumDeltaTime) * timeScale;
    time += scaledSeconds;
    unscaledTime += realSeconds;
    deltaTime = static_cast<float>(scaledSeconds);
    unscaledDeltaTime = static_cast<float>(realSeconds);
    smoothDeltaTime = frameCount == 0 ? deltaTime : std::lerp(smoothDeltaTime, deltaTime, kSmoothing);
    ++frameCount;
    // Taken from the totals, so that rounding to ticks does not add up.
    frameClock_->BeginFrame(ToSpan(time) - frameClock_->time(Timeline::Scaled),
                            ToSpan(unscaledTime) - frameClock_->time(Timeline::Real));
}

void TimeSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Streams) {
        frameClock_->RunUpdate();
    } else if (phase == FramePhase::LateUpdate) {
        frameClock_->RunLateUpdate();
    } else if (phase == FramePhase::EndOfFrame) {
        frameClock_->RunEndOfFrame();
    }
}

// Call this only after the last frame, since `BeginFrame` and `OnPhase` use the clock unchecked.
void TimeSystem::StopFrameClock() {
    frameClock_.reset();
}

float Time::deltaTime() {
    return System().deltaTime;
}

float Time::unscaledDeltaTime() {
    return System().unscaledDeltaTime;
}

float Time::smoothDeltaTime() {
    return System().smoothDeltaTime;
}

float Time::time() {
    return static_cast<float>(System().time);
}

double Time::timeAsDouble() {
    return System().time;
}

float Time::unscaledTime() {
    return static_cast<float>(System().unscaledTime);
}

float Time::timeSinceLevelLoad() {
    return time();
}

double Time::realtimeSinceStartup() {
    const TimeSystem& system = System();
    return system.unscaledTime + (system.secondsIntoFrame ? system.secondsIntoFrame() : 0);
}

int32_t Time::frameCount() {
    return System().frameCount;
}

float Time::timeScale() {
    return System().timeScale;
}

void Time::SetTimeScale(float scale) {
    // NaN is not below 0, so it needs the second test; once added to `time` it would stay there.
    if (scale < 0 || !std::isfinite(scale)) {
        throw ArgumentOutOfRangeException(fmt::format("{} is not a time scale", scale));
    }
    System().timeScale = scale;
}

}  // namespace Tav
