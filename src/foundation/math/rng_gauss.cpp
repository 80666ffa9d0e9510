/*
 * Turns pairs of uniform draws into pairs of normal values, then scales them by the deviation and
 * shifts them by the mean.
 */
#include "foundation/math/rng_gauss.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Tav {
namespace {

RngGauss::ValuePair DrawPair(RandomGenerator& rng) {
    return RngGauss::GetValuePair_BoxMuller_basic([&] { return rng.NextDouble(); });
}

}  // namespace

double RngGauss::Next(float mean, float dev) {
    // The spare value is kept unscaled, so it takes the mean and deviation of the call that uses
    // it up.
    if (second_) {
        return *std::exchange(second_, std::nullopt) * dev + mean;
    }
    const ValuePair pair = DrawPair(rng_);
    second_ = pair.second;
    return pair.first * dev + mean;
}

double RngGauss::GetValue(RandomGenerator& rng, float mean, float dev) {
    return DrawPair(rng).first * dev + mean;
}

RngGauss::ValuePair RngGauss::GetValuePair_BoxMuller_basic(const std::function<double()>& nextUniform) {
    double u1 = nextUniform();
    while (u1 == 0) {  // Zero has no logarithm.
        u1 = nextUniform();
    }
    const double u2 = nextUniform();
    // `u1` lies between 0 and 1, so its logarithm is negative and the root real.
    const double radius = std::sqrt(std::log(u1) * -2);
    const double angle = u2 * (2 * std::numbers::pi);
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace Tav
