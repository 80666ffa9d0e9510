/*
 * The scalar functions that need a branch or several steps.
 */
#include "foundation/math/umathf.h"

#include <limits>

#include "runtime/base/exceptions.h"

namespace Tav::UMathf {

float Log(float f, float p) {
    const bool isDegenerateBase = p == 0 || p == std::numeric_limits<float>::infinity();
    if (p == 1 || (f != 1 && isDegenerateBase)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return static_cast<float>(std::log(double{f}) / std::log(double{p}));
}

int Abs(int value) {
    if (value == std::numeric_limits<int>::min()) {
        throw OverflowException("The smallest integer has no absolute value");
    }
    return value < 0 ? -value : value;
}

// From 10 to 350 the turn of 340 becomes -20, so half way is 0.
float LerpAngle(float a, float b, float t) {
    float turn = Repeat(b - a, 360);
    if (turn > 180) {
        turn -= 360;
    }
    return Clamp01(t) * turn + a;
}

// Floor makes negative input wrap upwards: -340 over 360 gives 20. The clamp catches results that
// rounding pushes outside the range.
float Repeat(float t, float length) {
    return Clamp(t - Floor(t / length) * length, 0.0f, length);
}

}  // namespace Tav::UMathf
