// Normally distributed numbers by the Box-Muller transform. Every value is finite.
#pragma once

#include <functional>
#include <optional>

#include "runtime/base/random.h"

namespace Tav {

class RngGauss {
public:
    /// Two independent standard normal values.
    struct ValuePair {
        double first = 0;
        double second = 0;
    };

    /// Uses both values of each pair, drawn from a generator of its own.
    double Next(float mean, float dev);

    /// The first value of a fresh pair: two draws of `rng`.
    static double GetValue(RandomGenerator& rng, float mean, float dev);

    /// `nextUniform` yields values in [0, 1).
    static ValuePair GetValuePair_BoxMuller_basic(const std::function<double()>& nextUniform);

private:
    RandomGenerator rng_;
    std::optional<double> second_;
};

}  // namespace Tav
