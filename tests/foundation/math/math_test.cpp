/*
 * Checks the math layer on plain values, without an engine running. Comparisons are exact where a
 * result must match to the bit and use a tolerance where float steps add up. Edge inputs such as
 * NaN, infinity, INT_MIN and zero vectors sit beside ordinary ones. The gaussian tests first feed
 * scripted draws through a callback, then judge a real generator by its statistics.
 */
#include <gtest/gtest.h>

#include <climits>
#include <numbers>

#include "foundation/math/conversions.h"
#include "foundation/math/rng_gauss.h"
#include "foundation/math/ubounds.h"

namespace Tav {
namespace {

TEST(UMathf, KeepsItsOwnConstants) {
    // Expects the float one step above the one nearest to pi, so swapping in the standard constant
    // would fail here.
    EXPECT_EQ(UMathf::PI, std::nextafter(std::numbers::pi_v<float>, 4.0f));
    EXPECT_EQ(double{UMathf::Deg2Rad}, 0.01745329052209854);
    EXPECT_EQ(double{UMathf::Rad2Deg}, 57.295780181884766);
}

TEST(UMathf, RoundsHalvesToEvenAndSaturates) {
    for (const auto& [value, rounded] :
         {std::pair{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-2.5f, -2}, {-3.5f, -4}, {2.6f, 3}}) {
        // Ties go to the even neighbour: 2.5 gives 2 and -3.5 gives -4, while 2.6 is no tie.
        EXPECT_EQ(UMathf::RoundToInt(value), rounded) << value;
    }
    EXPECT_EQ(UMathf::FloorToInt(-2.1f), -3);
    EXPECT_EQ(UMathf::FloorToInt(INFINITY), INT_MAX);
    EXPECT_EQ(UMathf::CeilToInt(-1e20f), INT_MIN);
    EXPECT_EQ(UMathf::CeilToInt(NAN), 0);
    // The negation of INT_MIN does not fit in an int.
    EXPECT_THROW(UMathf::Abs(INT_MIN), OverflowException);
}

TEST(UMathf, WrapsAndClamps) {
    // The short way from 350 to 10 is +20, so halfway is 360, which is not wrapped to 0.
    EXPECT_EQ(UMathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_EQ(UMathf::Repeat(-1, 360), 359);
    EXPECT_EQ(UMathf::Sign(0), 1);
    // With crossed bounds the lower one wins, as 3 is below 5.
    EXPECT_EQ(UMathf::Clamp(3, 5, 1), 5);
    EXPECT_TRUE(std::isnan(UMathf::Clamp01(NAN)));
    EXPECT_EQ(UMathf::Log(8, 2), 3);
    EXPECT_TRUE(std::isnan(UMathf::Log(8, 1)));
}

TEST(UVector3, SumsProductsInDouble) {
    // In float the first addition would lose the 1.
    EXPECT_EQ(UVector3::Dot({1e8f, 1, -1e8f}, UVector3::one), 1);
}

TEST(UVector3, NormalisesAndMeasuresAngles) {
    EXPECT_EQ(UVector3(3, 4, 0).normalized(), UVector3(0.6f, 0.8f, 0));
    EXPECT_EQ(UVector3(1e-5f, 0, 0).normalized(), UVector3::zero);
    EXPECT_FLOAT_EQ(UVector3::Angle(UVector3::right, UVector3::zero), 90);
    // Right cross forward points down, against the given up axis, hence the minus.
    EXPECT_FLOAT_EQ(UVector3::SignedAngle(UVector3::right, UVector3::forward, UVector3::up), -90);
    EXPECT_EQ(UVector3::Reflect({1, -1, 0}, UVector3::up), UVector3(1, 1, 0));
    // -0.0 and 0 compare equal but differ in their bits, so the hash must not depend on the sign
    // of zero.
    EXPECT_EQ(UVector3(-0.0f, 1, 2).GetHashCode(), UVector3(0, 1, 2).GetHashCode());
    EXPECT_EQ(UVector3(1, 2.26f, -3).ToString(), "(1.0, 2.3, -3.0)");
}

TEST(UQuaternion, LooksAlongAnyDirection) {
    // The zero vector and the two vertical directions expect quaternions that are not of unit
    // length: (0.5, 0, 0, -0.5) has length 0.707.
    const std::pair<UVector3, UQuaternion> cases[] = {
        {{0, 0, 1}, {0, 0, 0, 1}},        {{1, 0, 0}, {0, 0.70710677f, 0, 0.70710677f}},
        {{0, 0, -1}, {0, 1, 0, 0}},       {{0, 0, 0}, {0.5f, 0, 0, 0}},
        {{0, 1, 0}, {0.5f, 0, 0, -0.5f}}, {{0, -1, 0}, {0.5f, 0, 0, 0.5f}},
    };
    for (const auto& [forward, rotation] : cases) {
        EXPECT_EQ(UQuaternion::LookRotation(forward), rotation) << forward.ToString();
    }
    for (const UVector3 forward : {UVector3(1, 2, 3), UVector3(-1, 5, -3), UVector3(0.1f, -9, -1)}) {
        const UVector3 turned = UQuaternion::LookRotation(forward) * UVector3::forward;
        EXPECT_LT(UVector3::Distance(turned, forward.normalized()), 1e-5f);
    }
}

TEST(UQuaternion, AppliesTheRightFactorFirst) {
    const UQuaternion both =
        UQuaternion::AngleAxis(90, UVector3::up) * UQuaternion::AngleAxis(90, UVector3::right);
    // The right factor tips up to forward, then the left one turns forward to right. Applied the
    // other way round, up would end at forward.
    EXPECT_LT(UVector3::Distance(both * UVector3::up, UVector3::right), 1e-5f);
    // The axis is not normalised: 2 * sin(45°) is the square root of 2.
    EXPECT_FLOAT_EQ(UQuaternion::AngleAxis(90, {0, 2, 0}).y, std::numbers::sqrt2_v<float>);
    EXPECT_EQ(ToEngineLess(ToEngine(both)), both);
}

TEST(UBounds, GrowsToHoldOthers) {
    UBounds bounds(UVector3::zero, {2, 2, 2});
    // The boxes span -1 to 1 and 3 to 5 in x, so the union runs from -1 to 5: centre 2, size 6.
    bounds.Encapsulate(UBounds({4, 0, 0}, {2, 4, 2}));
    EXPECT_TRUE(bounds.Equals(UBounds({2, 0, 0}, {6, 4, 2})));
    EXPECT_NE(bounds, UBounds({std::nextafter(2.0f, 3.0f), 0, 0}, {6, 4, 2}));
}

TEST(Point, Wraps) {
    using EngineLess::Point;
    EXPECT_EQ((Point{INT_MAX, 1} + Point{1, 1}), (Point{INT_MIN, 2}));
    EXPECT_EQ((Point{1, 2}.GetHashCode()), 399);
}

TEST(RngGauss, DrawsAgainAfterAZero) {
    // Zero has no finite logarithm, so it is skipped. The next two draws give a radius of sqrt(-2
    // * -2) = 2 and a quarter turn, hence 0 and 2.
    const std::vector<double> draws{0, std::exp(-2.0), 0.25};
    size_t next = 0;
    const auto pair = RngGauss::GetValuePair_BoxMuller_basic([&] { return draws.at(next++); });
    EXPECT_NEAR(pair.first, 0, 1e-12);
    EXPECT_NEAR(pair.second, 2, 1e-12);
}

TEST(RngGauss, HasTheAskedMeanAndDeviation) {
    constexpr int count = 20000;
    RngGauss gauss;
    double sum = 0;
    double squares = 0;
    for (int i = 0; i < count; ++i) {
        const double offset = gauss.Next(10, 3) - 10;
        sum += offset;
        squares += offset * offset;
    }
    // The mean of 20000 draws strays by about 3 / sqrt(20000) = 0.02, so 0.2 leaves ample room for
    // chance.
    EXPECT_NEAR(sum / count, 0, 0.2);
    EXPECT_NEAR(std::sqrt(squares / count), 3, 0.2);
}

}  // namespace
}  // namespace Tav
