// Scalar math of the match simulation. Every result is reproducible bit for bit: transcendental functions are
// computed in double and rounded once, and each comparison keeps its sense when an operand is NaN.
#pragma once

#include <cmath>

#include "runtime/base/arithmetic.h"

namespace Tav::UMathf {

// PI and Deg2Rad are one unit in the last place off the nearest float. Simulation results depend on it.
inline constexpr float PI = 3.141593f;
inline constexpr float Deg2Rad = 0.01745329f;
inline constexpr float Rad2Deg = 57.29578f;

inline float Sin(float radians) {
    return static_cast<float>(std::sin(double{radians}));
}
inline float Cos(float radians) {
    return static_cast<float>(std::cos(double{radians}));
}
inline float Tan(float radians) {
    return static_cast<float>(std::tan(double{radians}));
}
inline float Asin(float f) {
    return static_cast<float>(std::asin(double{f}));
}
inline float Acos(float f) {
    return static_cast<float>(std::acos(double{f}));
}
inline float Atan(float f) {
    return static_cast<float>(std::atan(double{f}));
}
inline float Atan2(float y, float x) {
    return static_cast<float>(std::atan2(double{y}, double{x}));
}
inline float Sqrt(float f) {
    return std::sqrt(f);
}
inline float Pow(float f, float p) {
    return static_cast<float>(std::pow(double{f}, double{p}));
}
inline float Exp(float power) {
    return static_cast<float>(std::exp(double{power}));
}
inline float Log(float f) {
    return static_cast<float>(std::log(double{f}));
}
inline float Log10(float f) {
    return static_cast<float>(std::log10(double{f}));
}

/// The logarithm to base `p`. NaN for base 1, and for the bases 0 and infinity unless `f` is 1.
float Log(float f, float p);

inline float Abs(float f) {
    return std::fabs(f);
}

/// Throws OverflowException for the smallest int, which has no opposite.
int Abs(int value);

constexpr float Min(float a, float b) {
    return a >= b ? b : a;
}
constexpr float Max(float a, float b) {
    return a <= b ? b : a;
}
constexpr int Min(int a, int b) {
    return a < b ? a : b;
}
constexpr int Max(int a, int b) {
    return b < a ? a : b;
}

inline float Ceil(float f) {
    return std::ceil(f);
}
inline float Floor(float f) {
    return std::floor(f);
}

/// Halves go to the even neighbour.
inline float Round(float f) {
    return std::nearbyint(f);
}

// The conversions to int saturate, and give 0 for NaN.
inline int CeilToInt(float f) {
    return ToInt(Ceil(f));
}
inline int FloorToInt(float f) {
    return ToInt(Floor(f));
}
inline int RoundToInt(float f) {
    return ToInt(Round(f));
}

/// 1 for zero too.
constexpr float Sign(float f) {
    return f < 0 ? -1.0f : 1.0f;
}

/// `min` is tested first, so bounds in the wrong order are allowed.
constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float a, float b, float t) {
    return (b - a) * t + a;
}
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

/// Interpolates degrees the short way round. The result is not wrapped.
float LerpAngle(float a, float b, float t);

/// `t` wrapped into [0, length].
float Repeat(float t, float length);

}  // namespace Tav::UMathf
