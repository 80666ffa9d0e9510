// Compares the simulation's vectors in tests.
#pragma once

#include <gtest/gtest.h>

#include "foundation/math/uvector3.h"

namespace Tav::Kel {

inline testing::AssertionResult IsNear(UVector3 actual, UVector3 expected, float tolerance = 1e-3f) {
    if (UVector3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << testing::PrintToString(std::tuple(actual.x, actual.y, actual.z)) << " is not near "
           << testing::PrintToString(std::tuple(expected.x, expected.y, expected.z));
}

}  // namespace Tav::Kel
