// Values that change over time, given by keys. Before the first key and after the last they hold still.
// The text form is "time: value [ease]" keys joined by commas; keys without times are spread over 0..1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/math/color.h"

namespace Tav {

/// How a value arrives at a key from the one before.
enum class Ease { Linear, Step, Smooth, In, Out, Back, Bounce };

/// Maps 0..1 to 0..1; `Back` overshoots on the way.
float ApplyEase(Ease ease, float t);

template <class T>
struct Keyframe {
    float time = 0;
    T value{};
    Ease ease = Ease::Linear;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

template <class T>
struct Curve {
    std::vector<Keyframe<T>> keys;  ///< Ascending by time. With none the value is zero.

    static Curve Constant(T value) { return {{{0, value}, {1, value}}}; }
    static Curve Linear(T from, T to) { return {{{0, from}, {1, to}}}; }
    static Curve EaseInOut(T from, T to) { return {{{0, from}, {1, to, Ease::Smooth}}}; }
    /// Throws FormatException.
    static Curve Parse(std::string_view text);

    T Evaluate(float time) const;
    float endTime() const { return keys.empty() ? 0 : keys.back().time; }
    std::string ToString() const;

    friend bool operator==(const Curve&, const Curve&) = default;
};

/// "0: 0, 0.3: 1.2 out, 1: 1"
using AnimationCurve = Curve<float>;
/// "#fff, #f80, #f800"
using Gradient = Curve<Color>;
/// A value is up to four numbers, a colour, or true or false. A single number stands for all four.
using VectorCurve = Curve<Vector4>;

extern template struct Curve<float>;
extern template struct Curve<Color>;
extern template struct Curve<Vector4>;

}  // namespace Tav
