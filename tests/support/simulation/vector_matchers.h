// Compares the simulation's vectors in tests.
#pragma once

#include <gmock/gmock.h>

#include "foundation/math/uvector3.h"

namespace Tav::Kel {

inline testing::AssertionResult IsNear(UVector3 actual, UVector3 expected, float tolerance = 1e-3f) {
    if (UVector3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << testing::PrintToString(std::tuple(actual.x, actual.y, actual.z)) << " is not near "
           << testing::PrintToString(std::tuple(expected.x, expected.y, expected.z));
}

/// The same as a matcher, for use inside others.
inline testing::Matcher<UVector3> IsAt(UVector3 expected) {
    return testing::Truly([=](UVector3 actual) { return IsNear(actual, expected); });
}

}  // namespace Tav::Kel
