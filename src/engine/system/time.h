// The clock of the frame, in seconds. Every value but `realtimeSinceStartup` is fixed for a whole frame.
#pragma once

#include <cstdint>

namespace Tav::Time {

/// The longest frame that scaled time will admit to, so that a stall does not make the game jump.
constexpr float MaximumDeltaTime = 1.0f / 3.0f;

float deltaTime();
float unscaledDeltaTime();
/// `deltaTime`, averaged over the last few frames.
float smoothDeltaTime();

/// Scaled time since the engine started.
float time();
double timeAsDouble();
float unscaledTime();
/// Scaled time since the first scene was set up: scenes are only ever added, so this is `time`.
float timeSinceLevelLoad();
/// Real time, including what has passed of this frame. On a stepped clock it equals `unscaledTime`.
double realtimeSinceStartup();

/// 0 before the first frame, 1 during it.
int32_t frameCount();

/// At 0 frames still run, but scaled time stands still. A change applies from the next frame.
float timeScale();
/// Throws for a negative scale.
void SetTimeScale(float scale);

}  // namespace Tav::Time
