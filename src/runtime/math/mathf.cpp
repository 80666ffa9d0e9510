/*
 * Rounds, compares, eases and wraps floats. The periodic helpers build on `Repeat`, so its
 * handling of negative input carries through to `PingPong`, `DeltaAngle` and `LerpAngle`.
 */
#include "runtime/math/mathf.h"

#include <algorithm>
#include <bit>

#include "runtime/base/arithmetic.h"

namespace Tav::Mathf {

float Round(float value) {
    return std::nearbyint(value);
}

int RoundToInt(float value) {
    return Saturate<int>(Round(value));
}

int FloorToInt(float value) {
    return Saturate<int>(std::floor(value));
}

int CeilToInt(float value) {
    return Saturate<int>(std::ceil(value));
}

bool Approximately(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    // The floor of a few denormals lets two zeros compare equal, as the test is strict.
    return std::abs(b - a) < std::max(tolerance, 8 * std::numeric_limits<float>::denorm_min());
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float Repeat(float t, float length) {
    // Flooring wraps negatives upward: -90 in 360 gives 270. The clamp catches rounding past
    // either end.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    return length - std::abs(Repeat(t, length * 2) - length);
}

float DeltaAngle(float current, float target) {
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
    const float delta = Repeat(target - current, 360);
    return delta > 180 ? delta - 360 : delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

int NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    // Capped first, because 2^31 would not fit an `int`.
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::min(value, 1 << 30))));
}

}  // namespace Tav::Mathf
