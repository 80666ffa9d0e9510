// Single-precision helpers for scene and view code. Angles are degrees unless a name says radians.
// The match simulation has its own arithmetic and does not depend on anything here.
#pragma once

#include <cmath>
#include <limits>

namespace Tav::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

/// Unlike std::clamp this is defined for min > max: the lower bound is tested first.
template <class T>
constexpr T Clamp(T value, T min, T max) {
    if (value < min) return min;
    return value > max ? max : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
/// `t` is clamped to 0..1.
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
/// Clamped to 0..1; 0 when a equals b.
constexpr float InverseLerp(float a, float b, float value) {
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}
/// +1 for zero.
constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

/// Halves go to the even neighbour.
float Round(float value);
/// The conversions saturate, and give 0 for NaN.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

/// Equal within a millionth of the larger magnitude.
bool Approximately(float a, float b);
float MoveTowards(float current, float target, float maxDelta);
float SmoothStep(float from, float to, float t);
/// `t` wrapped into 0..length.
float Repeat(float t, float length);
/// `t` folded back and forth between 0 and length.
float PingPong(float t, float length);
/// The shortest signed turn from `current` to `target`, in -180..180.
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);

constexpr bool IsPowerOfTwo(int value) {
    return value > 0 && (value & (value - 1)) == 0;
}
/// The least power of two that is not below `value`, at most 2^30; 0 for 0 and below.
int NextPowerOfTwo(int value);

}  // namespace Tav::Mathf
